/*
 * Plays the countdown overlay that comes before an interstitial, frame by frame, and checks what
 * it shows, when the ad is asked for and who owns the time scale meanwhile. A test calls
 * ShowTeaBreak, steps the runtime, then reads the panel, the digit, the progress image and the
 * recorded shows. The overlay and the tests share two globals, engine::Time::timeScale and
 * TalmorAdManager::cappedTimeNormalMode, so the order of setting, stepping and reading them
 * matters.
 */
#include <cmath>

#include "AdsServiceFixture.h"
#include "services/ads/UiTeaBreak.h"
#include "ui/ads/AdViews.h"

namespace {

using platform::AdFormat;
using platform::MediationSdk;

class UiTeaBreakTest : public AdsServiceTest {
protected:
    void SetUp() override {
        AdsServiceTest::SetUp();
        StartAds();
        teaBreak = BuildUiTeaBreak();
        engine::Runtime::StepFrames(1);
    }
    bool PanelShown() const { return teaBreak->teaBreakPanel->activeInHierarchy(); }
    std::string Digit() const { return teaBreak->txtTeaBreakCountDown->text; }
    UiTeaBreak* teaBreak = nullptr;
};

TEST_F(UiTeaBreakTest, ItCountsThreeTwoOneOverTwoAndAHalfSecondsFrozenThenShowsTheAdAndResumes) {
    engine::Time::timeScale = 0.5f;  // whatever the game had set
    const double askedAt = engine::Clock::Monotonic();
    teaBreak->ShowTeaBreak("inter_ingame");
    // The interval is stamped when the break is asked for, not 2.5 s later when the ad is shown.
    EXPECT_EQ(TalmorAdManager::cappedTimeNormalMode, askedAt);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(Digit(), "3");
    EXPECT_FLOAT_EQ(teaBreak->imgProgress->fillAmount, 1);

    const double gameTime = engine::Time::time;
    int frames = 0;
    // The limit of 600 frames ends the loop if no ad ever comes; the count of shows below then
    // fails the test.
    while (!MediationSdk::IsPresenting() && frames++ < 600) {
        engine::Runtime::StepFrames(1);
        const float elapsed = teaBreak->Elapsed();
        // The first digit lasts half a second and the other two a full second each: 0.5 + 1 + 1 =
        // 2.5.
        const char* expected = elapsed <= 0.5f ? "3" : elapsed <= 1.5f ? "2" : "1";
        // Within a millisecond of a change, rounding in the summed frame times decides which digit
        // is up, so those frames are left out.
        if (std::abs(elapsed - 0.5f) > 1e-3f && std::abs(elapsed - 1.5f) > 1e-3f) {
            EXPECT_EQ(Digit(), expected) << elapsed;
        }
        EXPECT_EQ(engine::Time::timeScale, 0) << elapsed;
        // The bar empties evenly: at 1 s it stands at 1 - 1 / 2.5 = 0.6. From 2.5 s on the formula
        // would give zero or less, so it is not compared there.
        if (elapsed < 2.5f) {
            EXPECT_NEAR(teaBreak->imgProgress->fillAmount, 1 - elapsed / 2.5f, 1e-4);
        }
    }
    ASSERT_EQ(Shows().size(), 1u);
    // The countdown can end only on a frame, so the show may come slightly after 2.5 s; one and a
    // half frames of slack allow for that.
    EXPECT_NEAR(Shows()[0].time - askedAt, 2.5, 1.5 * engine::Runtime::kHeadlessFrame);
    EXPECT_EQ(Shows()[0].placement, "inter_ingame");
    EXPECT_EQ(engine::Time::time, gameTime);  // the game stood still
    EXPECT_EQ(CountEvents("inter_ingame"), 1);

    ASSERT_TRUE(StepUntilAdOnScreen());
    engine::Runtime::StepSeconds(4);  // the ad holds real time: the break does not end under it
    EXPECT_TRUE(teaBreak->IsOnBreak());
    CloseAd();
    // The game stays frozen for a moment after the ad closes: still at 0.4 s, no longer at 0.55 s.
    engine::Runtime::StepSeconds(0.4);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(PanelShown());
    engine::Runtime::StepSeconds(0.15);
    // The break ends at 1, not at the 0.5 set at the start: the earlier scale is not restored.
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(teaBreak->IsOnBreak());
}

TEST_F(UiTeaBreakTest, WithoutALoadedInterstitialThereIsNoBreakAndTheIntervalIsUntouched) {
    BackEnd().ShowInterstitial("burn");  // uses the loaded one up
    ASSERT_TRUE(StepUntilAdOnScreen());
    // Set while the first ad is still on screen, so that a load started after it closes finds no
    // fill.
    platform::UseAdsStandInSettings([] {
        auto settings = Quick();
        Unit(settings, "interstitial").fillRate = 0;
        return settings;
    }());
    CloseAd();
    // Clears what the first show left behind, so that kNever below proves the refused break wrote
    // no stamp.
    TalmorAdManager::ResetLaunchState();
    engine::Time::timeScale = 0.75f;
    // Counted just before the call: a refused break must still send exactly one new load request.
    const size_t loads = MediationSdk::LoadRequestsOf(BackEnd().interstitialAdUnitId).size();
    teaBreak->ShowTeaBreak("inter_ingame");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(teaBreak->IsOnBreak());
    EXPECT_EQ(engine::Time::timeScale, 0.75f);
    EXPECT_EQ(TalmorAdManager::cappedTimeNormalMode, TalmorAdManager::kNever);
    EXPECT_FALSE(TalmorAdManager::IsCappingNormal());  // the next request a moment later may break
    EXPECT_EQ(MediationSdk::LoadRequestsOf(BackEnd().interstitialAdUnitId).size(), loads + 1);
}

TEST_F(UiTeaBreakTest, ALongFrameMovesTheDigitAsTheTruncationGivesAndTheAdStillShows) {
    teaBreak->ShowTeaBreak("inter_keyboard");
    std::vector<std::string> digits{Digit()};
    for (int i = 0; i < 4; ++i) {
        // Elapsed time goes 0.7, 1.4, 2.1, 2.8. With 1.8, 1.1 and 0.4 s left the digit is 2, 2 and
        // 1, and the last step passes the end with the digit still at 1.
        engine::Runtime::Step(0.7);
        digits.push_back(Digit());
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "2", "1", "1"}));
    EXPECT_EQ(Shows().size(), 1u);  // at 2.8 s
}

TEST_F(UiTeaBreakTest, HidingOrDestroyingTheOverlayMidCountdownGivesTheTimeScaleBack) {
    struct Case {
        const char* name;
        void (*interrupt)(UiTeaBreak*);
    };
    const Case cases[] = {
        {"panel hidden", [](UiTeaBreak* t) { t->teaBreakPanel->SetActive(false); }},
        {"overlay hidden", [](UiTeaBreak* t) { t->gameObject()->SetActive(false); }},
        {"overlay destroyed", [](UiTeaBreak* t) { engine::Destroy(t->gameObject()); }},
    };
    for (const auto& c : cases) {
        // A destroyed overlay leaves teaBreak dangling, so Instance decides whether a new one is
        // needed. This lets the cases stand in any order.
        if (!UiTeaBreak::Instance) teaBreak = BuildUiTeaBreak();
        // An earlier case may have left the overlay inactive.
        teaBreak->gameObject()->SetActive(true);
        engine::Runtime::StepFrames(1);
        teaBreak->ShowTeaBreak("inter_ingame");
        engine::Runtime::StepSeconds(1);
        ASSERT_EQ(engine::Time::timeScale, 0) << c.name;
        c.interrupt(teaBreak);
        engine::Runtime::StepFrames(2);
        EXPECT_EQ(engine::Time::timeScale, 1) << c.name;
        // With the second before the interruption this makes over 4 s, well past 2.5 s, so a
        // countdown still running would have shown its ad by now.
        engine::Runtime::StepSeconds(3);
        EXPECT_TRUE(Shows().empty()) << c.name;  // the break ended without its ad
        EXPECT_EQ(engine::Time::timeScale, 1) << c.name;
    }
}

TEST_F(UiTeaBreakTest, ARequestDuringABreakIsIgnored) {
    teaBreak->ShowTeaBreak("first");
    const double stamp = TalmorAdManager::cappedTimeNormalMode;
    engine::Runtime::StepSeconds(1);
    teaBreak->ShowTeaBreak("second");
    EXPECT_EQ(TalmorAdManager::cappedTimeNormalMode, stamp);
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    // Long enough for the resume delay and for a whole second countdown, had the ignored request
    // been queued.
    engine::Runtime::StepSeconds(3);
    ASSERT_EQ(Shows().size(), 1u);
    EXPECT_EQ(Shows()[0].placement, "first");
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
