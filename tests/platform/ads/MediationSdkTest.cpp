#include <cmath>

#include "AdsFixture.h"

namespace {

using platform::AdFormat;
using platform::AdsStandInSettings;
using platform::LoadOutcome;
using platform::MediationSdk;
namespace AdErrorCode = platform::AdErrorCode;

constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";

class MediationSdkTest : public AdsTest {};

TEST_F(MediationSdkTest, ALoadCallsBackOnALaterFrameAfterItsLatencyOnTheMonotonicClock) {
    AdsStandInSettings settings;
    // The key here is the format's name; other tests key the same table by unit id or set the
    // defaults for all units.
    settings.ads.units["interstitial"].latencySeconds = 0.75;
    Start(settings);
    StartSdk();
    Record(MediationSdk::Interstitial(), "inter");
    // A negative time means not loaded yet, which is what the StepUntil condition below tests.
    double loadedAt = -1;
    MediationSdk::Interstitial().OnAdLoadedEvent.AddListener(
        [&](const std::string&, const platform::AdInfo& info) {
            loadedAt = engine::Clock::Monotonic();
            EXPECT_EQ(info.format, "INTER");
            EXPECT_EQ(info.networkName, "Sandbox Network");
        });
    const double askedAt = engine::Clock::Monotonic();
    MediationSdk::LoadAd(AdFormat::Interstitial, kInter);
    EXPECT_TRUE(journal.empty());  // never from inside the request
    EXPECT_FALSE(MediationSdk::IsAdReady(AdFormat::Interstitial, kInter));
    // The 600-frame limit makes a lost callback fail the test instead of hanging it. It has to
    // cover more than the 0.75 s latency.
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return loadedAt >= 0; }, 600));
    // The load may not come early, apart from rounding slack, and may come at most two frames
    // late, since callbacks are delivered on frame boundaries.
    EXPECT_GE(loadedAt - askedAt, 0.75 - 1e-6);
    EXPECT_LT(loadedAt - askedAt, 0.75 + 2 * engine::Runtime::kHeadlessFrame);
    EXPECT_TRUE(MediationSdk::IsAdReady(AdFormat::Interstitial, kInter));
    EXPECT_FALSE(MediationSdk::IsAdReady(AdFormat::Rewarded, kInter));  // the unit is an interstitial's
}

TEST_F(MediationSdkTest, LoadsFollowTheScriptedOutcomesThenTheFillRate) {
    struct Case {
        std::vector<LoadOutcome> outcomes;
        double fillRate;
        std::vector<bool> expected;  // filled, load after load
    };
    // Scripted outcomes are consumed one per load, and the fill rate decides after that. In the
    // first row loads 1 to 3 follow Fail, Fail, Fill, then rate 0 fails loads 4 and 5. In the last
    // row the scripted Fail beats rate 1 once, then the rate fills the rest.
    const Case cases[] = {
        {{LoadOutcome::Fail, LoadOutcome::Fail, LoadOutcome::Fill}, 0, {false, false, true, false, false}},
        {{LoadOutcome::Fill}, 0, {true, false, false}},
        {{}, 1, {true, true, true}},
        {{}, 0, {false, false, false}},
        {{LoadOutcome::Fail}, 1, {false, true, true}},
    };
    for (const auto& c : cases) {
        // Each row starts over with new settings, so outcomes left from the previous row cannot
        // leak into this one.
        AdsStandInSettings settings;
        settings.ads.units[kInter].outcomes = c.outcomes;
        settings.ads.units[kInter].fillRate = c.fillRate;
        settings.ads.units[kInter].latencySeconds = 0;
        Start(settings);
        StartSdk();
        std::vector<bool> filled;
        MediationSdk::Interstitial().OnAdLoadedEvent.AddListener(
            [&](const std::string&, const platform::AdInfo&) { filled.push_back(true); });
        MediationSdk::Interstitial().OnAdLoadFailedEvent.AddListener(
            [&](const std::string&, const platform::AdError& e) {
                EXPECT_EQ(e.code, AdErrorCode::kNoFill);
                filled.push_back(false);
            });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            MediationSdk::LoadAd(AdFormat::Interstitial, kInter);
            // Even with zero latency the callback does not come from inside LoadAd, so frames must
            // run before the result is looked at.
            engine::Runtime::StepFrames(2);
            // A filled unit is used up by a show; here it is taken away by loading only once it failed.
            if (MediationSdk::IsAdReady(AdFormat::Interstitial, kInter)) {
                // A unit that is still ready ignores LoadAd. Without this show and close, the load
                // after a fill would report nothing and the results would come up short of the
                // expected list.
                MediationSdk::ShowAd(AdFormat::Interstitial, kInter, "p");
                ASSERT_TRUE(StepUntilShowing());
                MediationSdk::CloseShowingAd();
                // The callbacks of the closed ad are delivered on this frame, before the next load
                // begins.
                engine::Runtime::StepFrames(1);
            }
        }
        EXPECT_EQ(filled, c.expected);
    }
}

TEST_F(MediationSdkTest, ALoadFailsWithoutTheSdkOrTheNetworkAndABusyUnitIsNotLoadedTwice) {
    AdsStandInSettings settings;
    settings.ads.defaults.latencySeconds = 0;
    Start(settings);
    // Listening starts before StartSdk(), because the first failure expected is the one for a load
    // made without the SDK.
    Record(MediationSdk::Interstitial(), "inter");
    MediationSdk::LoadAd(AdFormat::Interstitial, kInter);
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(Journaled("inter load failed " + std::to_string(AdErrorCode::kNotInitialized)));

    StartSdk();
    platform::Network::SetReachable(false);
    MediationSdk::LoadAd(AdFormat::Interstitial, kInter);
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(Journaled("inter load failed " + std::to_string(AdErrorCode::kNoNetwork)));

    platform::Network::SetReachable(true);
    MediationSdk::LoadAd(AdFormat::Interstitial, kInter);
    MediationSdk::LoadAd(AdFormat::Interstitial, kInter);  // still loading: nothing new begins
    engine::Runtime::StepFrames(2);
    MediationSdk::LoadAd(AdFormat::Interstitial, kInter);  // ready: nothing new either
    // Five LoadAd calls leave three requests: the one before start-up, the one without a network,
    // and the first after the network returned. Failed loads count as requests; calls on a loading
    // or ready unit do not.
    EXPECT_EQ(MediationSdk::LoadRequestsOf(kInter).size(), 3u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "inter loaded"), 1);
}

TEST_F(MediationSdkTest, AShownAdSuspendsTheAppUntilClosedThenResumesBeforeItsHiddenCallback) {
    StartSdk();
    Record(MediationSdk::Interstitial(), "inter");
    LoadReady(AdFormat::Interstitial, kInter);
    // Drops the load's entry so that the exact journal comparisons below begin with the show.
    journal.clear();

    MediationSdk::ShowAd(AdFormat::Interstitial, kInter, "inter_level_next");
    EXPECT_FALSE(engine::Runtime::IsSuspended());  // on screen from the next frame
    // Presenting starts with the ShowAd call itself, a little before the app is suspended.
    EXPECT_TRUE(MediationSdk::IsPresenting());
    ASSERT_TRUE(StepUntilShowing());
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
    auto showing = MediationSdk::Showing();
    EXPECT_EQ(showing->unit, kInter);
    EXPECT_EQ(showing->info.placement, "inter_level_next");

    // Held: no game updates, game and unscaled time stand still, the app clock runs on.
    const int updates = listener->updates;
    const double gameTime = engine::Time::time, unscaled = engine::Time::unscaledTime;
    const double monotonic = engine::Clock::Monotonic();
    engine::Runtime::StepSeconds(3);
    EXPECT_EQ(listener->updates, updates);
    // Exact equality is intended: game time must not advance at all, while the monotonic clock
    // gains the full 3 s.
    EXPECT_EQ(engine::Time::time, gameTime);
    EXPECT_EQ(engine::Time::unscaledTime, unscaled);
    EXPECT_NEAR(engine::Clock::Monotonic() - monotonic, 3, 1e-6);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));  // callbacks wait for the app to run

    ASSERT_TRUE(MediationSdk::CloseShowingAd());
    EXPECT_FALSE(engine::Runtime::IsSuspended());
    engine::Runtime::StepFrames(1);
    // The whole order matters: the app resumes first, then the held callbacks arrive as displayed,
    // revenue, hidden. The displayed callback therefore reaches the game only after the ad has
    // gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "inter displayed",
                                                 "inter revenue inter_level_next", "inter hidden"}));
    EXPECT_GT(listener->updates, updates);
    EXPECT_FALSE(MediationSdk::IsAdReady(AdFormat::Interstitial, kInter));  // used up
    // With nothing on screen a close reports false, so a repeated close is harmless.
    EXPECT_FALSE(MediationSdk::CloseShowingAd());
}

TEST_F(MediationSdkTest, ARewardedVideoPaysOnlyWhenItStayedUpItsRewardTime) {
    struct Case {
        double closeAfter;
        bool paid;
    };
    // The default reward time is 5 s and the limit is inclusive: 4.9 s pays nothing, 5.0 s pays.
    for (const Case c : {Case{1.0, false}, Case{4.9, false}, Case{5.0, true}, Case{12, true}}) {
        Start(AdsStandInSettings{});
        StartSdk();
        Record(MediationSdk::Rewarded(), "video");
        LoadReady(AdFormat::Rewarded, kReward);
        MediationSdk::ShowAd(AdFormat::Rewarded, kReward, "video_keep_going");
        ASSERT_TRUE(StepUntilShowing());
        // The app is suspended during this wait, so the reward has to be timed by a clock that
        // keeps running.
        engine::Runtime::StepSeconds(c.closeAfter);
        EXPECT_EQ(MediationSdk::Showing()->rewardEarned, c.paid) << c.closeAfter;  // the mark on the overlay
        MediationSdk::CloseShowingAd();
        engine::Runtime::StepFrames(1);
        EXPECT_EQ(Journaled("video reward"), c.paid) << c.closeAfter;
        ASSERT_TRUE(Journaled("video hidden"));
        if (c.paid) {
            // The reward must come before the hidden callback, so a game that settles the result
            // on hidden already knows about it.
            EXPECT_LT(IndexOf("video reward"), IndexOf("video hidden"));
        }
    }
}

TEST_F(MediationSdkTest, TheOverlayTakesTheCloseButtonAndTheClickAreaFromThePointer) {
    StartSdk();
    Record(MediationSdk::Interstitial(), "inter");
    LoadReady(AdFormat::Interstitial, kInter);
    MediationSdk::ShowAd(AdFormat::Interstitial, kInter, "p");
    ASSERT_TRUE(StepUntilShowing());
    // The screen is the reference 1080 x 1920 with no renderer.
    auto tap = [](engine::Vector2 at) {
        engine::Input::InjectPointer(at, true);
        engine::Runtime::StepFrames(1);
        engine::Input::InjectPointer(at, false);
        engine::Runtime::StepFrames(1);
    };
    tap({540, 900});  // the click area
    tap({540, 900});
    EXPECT_EQ(MediationSdk::Showing()->clicks, 2);
    tap({300, 1850});  // nothing there
    ASSERT_TRUE(MediationSdk::Showing());
    tap({985, 1815});  // the close button
    EXPECT_FALSE(MediationSdk::Showing());
    // The clicks were counted on the overlay at once, but their callbacks waited for the app to
    // run again, so this frame delivers them together with the hidden callback.
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "inter clicked"), 2);
    EXPECT_LT(IndexOf("inter clicked"), IndexOf("inter hidden"));
}

TEST_F(MediationSdkTest, AnAutoCloseSettingClosesTheAdAfterItsMonotonicTime) {
    AdsStandInSettings settings;
    settings.ads.autoCloseSeconds = 2;
    Start(settings);
    StartSdk();
    LoadReady(AdFormat::Rewarded, kReward);
    Record(MediationSdk::Rewarded(), "video");
    MediationSdk::ShowAd(AdFormat::Rewarded, kReward, "p");
    ASSERT_TRUE(StepUntilShowing());
    const double shownAt = engine::Clock::Monotonic();
    // Nothing here calls CloseShowingAd(), so the app resuming shows that the setting closed the
    // ad.
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return !engine::Runtime::IsSuspended(); }, 600));
    EXPECT_NEAR(engine::Clock::Monotonic() - shownAt, 2, 2 * engine::Runtime::kHeadlessFrame);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Journaled("video hidden"));
    EXPECT_FALSE(Journaled("video reward"));  // 2 s is short of the 5 s reward time
}

TEST_F(MediationSdkTest, ShowsThatCannotRunFailToDisplayWithoutCoveringTheApp) {
    AdsStandInSettings settings;
    settings.ads.units["app_open"].displayFails = true;
    settings.ads.defaults.latencySeconds = 0;
    Start(settings);
    StartSdk();
    Record(MediationSdk::Interstitial(), "inter");
    Record(MediationSdk::AppOpen(), "aoa");

    MediationSdk::ShowAd(AdFormat::Interstitial, kInter, "p");  // never loaded
    LoadReady(AdFormat::AppOpen, "aoa-unit");
    MediationSdk::ShowAd(AdFormat::AppOpen, "aoa-unit");  // set to fail
    // No ad covers the app here, so the failure callbacks arrive on ordinary frames without any
    // close.
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(Journaled("inter display failed " + std::to_string(AdErrorCode::kNotReady)));
    EXPECT_TRUE(Journaled("aoa display failed " + std::to_string(AdErrorCode::kDisplayFailed)));
    EXPECT_FALSE(MediationSdk::IsAdReady(AdFormat::AppOpen, "aoa-unit"));  // used up all the same
    EXPECT_FALSE(engine::Runtime::IsSuspended());

    LoadReady(AdFormat::Interstitial, kInter);
    LoadReady(AdFormat::Rewarded, kReward);
    MediationSdk::ShowAd(AdFormat::Interstitial, kInter, "first");
    MediationSdk::ShowAd(AdFormat::Rewarded, kReward, "second");  // one full-screen ad at a time
    // Listening begins after the refused show and still catches its failure, because that callback
    // is not raised from inside ShowAd.
    Record(MediationSdk::Rewarded(), "video");
    ASSERT_TRUE(StepUntilShowing());
    MediationSdk::CloseShowingAd();
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Journaled("video display failed " + std::to_string(AdErrorCode::kAnotherAdShowing)));
    // A show refused because another ad is up leaves its ad loaded, unlike the display failure
    // above, which used the ad up.
    EXPECT_TRUE(MediationSdk::IsAdReady(AdFormat::Rewarded, kReward));  // kept for a later show
}

TEST_F(MediationSdkTest, BannersAndMrecsLoadHiddenAndPayOneImpressionPerLoadWhenShown) {
    StartSdk();
    int bannerRevenue = 0, mrecRevenue = 0;
    MediationSdk::Banner().OnAdRevenuePaidEvent.AddListener(
        [&](const std::string&, const platform::AdInfo&) { ++bannerRevenue; });
    MediationSdk::MRec().OnAdRevenuePaidEvent.AddListener(
        [&](const std::string&, const platform::AdInfo&) { ++mrecRevenue; });
    MediationSdk::CreateBanner("banner-unit", platform::BannerPosition::BottomCenter);
    MediationSdk::CreateMRec("mrec-unit", 20, 300);
    // Gives both views time to load while hidden; an impression is paid on being shown, not on
    // loading.
    engine::Runtime::StepSeconds(1);
    ASSERT_TRUE(MediationSdk::AdView("banner-unit")->loaded);
    EXPECT_FALSE(MediationSdk::AdView("banner-unit")->visible);
    EXPECT_EQ(bannerRevenue + mrecRevenue, 0);

    MediationSdk::ShowBanner("banner-unit");
    MediationSdk::ShowMRec("mrec-unit");
    // Hiding and showing again must not pay a second time for the same load, so the count below
    // stays at 1.
    MediationSdk::HideMRec("mrec-unit");
    MediationSdk::ShowMRec("mrec-unit");
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(bannerRevenue, 1);
    EXPECT_EQ(mrecRevenue, 1);

    const float d = 2.625f;  // the default density
    const auto banner = MediationSdk::AdView("banner-unit")->rect;
    // Sizes are given in density-independent units and the rect is in pixels: 50 * 2.625 = 131.25.
    // The rect's y runs down from the top, so y plus height reaches 1920 at the bottom edge.
    EXPECT_FLOAT_EQ(banner.height, 50 * d);
    EXPECT_FLOAT_EQ(banner.y + banner.height, 1920);  // at the bottom
    const auto mrec = MediationSdk::AdView("mrec-unit")->rect;
    // The position passed to CreateMRec is scaled too: 20 becomes 52.5 pixels and 300 becomes
    // 787.5.
    EXPECT_FLOAT_EQ(mrec.x, 20 * d);
    EXPECT_FLOAT_EQ(mrec.y, 300 * d);
    EXPECT_FLOAT_EQ(mrec.width, 300 * d);
    EXPECT_FLOAT_EQ(mrec.height, 250 * d);

    MediationSdk::CreateMRec("mrec-unit", 20, 300);  // a new view: a new load and a new impression
    // Shown before the new load has had a frame to finish, so the second impression is paid once
    // that load arrives.
    MediationSdk::ShowMRec("mrec-unit");
    engine::Runtime::StepSeconds(1);
    EXPECT_EQ(mrecRevenue, 2);
    // This height is in density-independent units, unlike the rect above, where the same 50 is
    // 131.25 pixels.
    EXPECT_EQ(MediationSdk::GetAdaptiveBannerHeight(), 50.f);
}

}  // namespace
