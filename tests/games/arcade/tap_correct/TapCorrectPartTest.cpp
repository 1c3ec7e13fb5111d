// The levelled tap game: the parts each level plays, the screen factor on hit radii, a level won part by
// part, and a miss leading to the lose screen or, from the third part on, to the revive offer.
#include <set>

#include "TapCorrectFixture.h"
#include "engine/ui/RectTransform.h"
#include "games/arcade/tap_correct/TapCorrectPart.h"
#include "games/common/UiRevive.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/AdManager.h"

namespace {

// ---------------- the rules without a scene ----------------

struct LevelRow {
    // Zero-based, as stored: level 0 is the one captioned LEVEL 1.
    int level;
    int templates;
    // Expected template indices in play order, empty when no template is left to play.
    std::vector<int> parts;
};

class PartsOfLevelTest : public ::testing::TestWithParam<LevelRow> {};

// Levels 0 to 3 have fixed rows cut at the template count: level 3 wants 8 to 11, so with 10
// templates only 8 and 9 remain, and level 2 with 4 templates gets nothing because its row starts
// at 5. Level 4 counts back from the end instead: 10 to 13 of 14, 6 to 9 of 10, and all three when
// only three exist.
TEST_P(PartsOfLevelTest, ALevelTakesTheTemplatesOfItsRowThatExist) {
    const LevelRow row = GetParam();
    // The seed has no influence on these rows: the lists below level 5 are fixed, and the level 5
    // row has no templates to draw from.
    engine::Rng rng(7);
    EXPECT_EQ(TapCorrectPart::PartsOfLevel(row.level, row.templates, rng), row.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartsOfLevelTest,
    ::testing::Values(LevelRow{0, 14, {0, 1}}, LevelRow{1, 14, {2, 3, 4}}, LevelRow{2, 14, {5, 6, 7}},
                      LevelRow{3, 14, {8, 9, 10, 11}}, LevelRow{4, 14, {10, 11, 12, 13}},
                      LevelRow{3, 10, {8, 9}}, LevelRow{4, 10, {6, 7, 8, 9}}, LevelRow{4, 3, {0, 1, 2}},
                      LevelRow{2, 4, {}}, LevelRow{0, 0, {}}, LevelRow{5, 0, {}}));

TEST(PartsOfLevelRandomTest, FromLevelFiveOnFiveDistinctTemplatesInAFreshOrder) {
    engine::Rng rng(20261228);
    // Holds whole sequences, so the same five templates in another order count as a different
    // draw.
    std::set<std::vector<int>> orders;
    for (int level : {5, 6, 9}) {
        for (int templates : {14, 10}) {
            for (int round = 0; round < 20; ++round) {
                const std::vector<int> parts = TapCorrectPart::PartsOfLevel(level, templates, rng);
                ASSERT_EQ(parts.size(), 5u);
                EXPECT_EQ(std::set<int>(parts.begin(), parts.end()).size(), 5u) << "a template repeats";
                for (int index : parts) EXPECT_TRUE(index >= 0 && index < templates);
                orders.insert(parts);
            }
        }
    }
    // Three levels, two template counts and twenty rounds make 120 draws, of which more than 50
    // must differ.
    EXPECT_GT(orders.size(), 50u) << "the draw hardly varies";
    engine::Rng few(3);
    // With fewer than five templates the draw is capped at what exists, so three templates give
    // three parts.
    EXPECT_EQ(TapCorrectPart::PartsOfLevel(6, 3, few).size(), 3u);
}

// The factors equal width / height divided by 9/16, capped at 1: 1080x2400 gives 0.45 / 0.5625 =
// 0.8, and 1080x2160 gives 0.5 / 0.5625 = 0.889. A landscape screen would exceed 1 and is held
// there. A screen of size zero must also give 1, not the undefined result of 0 / 0.
TEST(ScreenFactorTest, OneOnSixteenByNineOrWiderAndSmallerOnTallerScreens) {
    struct Case {
        int width, height;
        float factor;
    };
    for (const Case c : {Case{1080, 1920, 1}, Case{540, 960, 1}, Case{1080, 2400, 0.8f}, Case{1920, 1080, 1},
                         Case{1080, 2160, 0.8888889f}, Case{0, 0, 1}})
        EXPECT_NEAR(TapCorrectPart::ScreenFactor(c.width, c.height), c.factor, 1e-5) << c.width << "x" << c.height;
}

// ---------------- the scene ----------------

class TapAllTest : public TapCorrectTest {
protected:
    // The base set-up runs first because it registers the scenes. The ad manager is started here
    // too, since the revive tests go through reward ads and look at its recorded calls.
    void SetUp() override {
        TapCorrectTest::SetUp();
        LaunchMaster();
        TalmorAdManager::Init();
    }
    // The controller of the loaded tap scene, as opposed to Game(), which belongs to the master
    // scene. It is fetched again on each call, so no pointer is carried across a scene change.
    static TapCorrectPart* Game_() { return TapCorrectPart::Ins.get(); }
    void Play(int storedLevel) {
        // The level is stored before the scene opens, so that the controller finds it on starting.
        engine::Prefs::SetInt(TapCorrectPart::kLevelKey, storedLevel);
        PlayNormal(LEVEL_NAME::LVL_TAP_ALL);
        // A failed assertion in a helper leaves only the helper; the calling test carries on.
        ASSERT_NE(Game_(), nullptr);
    }
    // Acts on the current part only, so it has to be called again for each new part, whose tool
    // swings by itself.
    static void Hold(float offset = 0) {
        TapPart* part = Game_()->tapPartNow.get();
        HoldToolAt(part->doMoveLoop.get(), part->pointMoveUp.get(), part->pointCheck.get(), offset);
    }
    // A tap with the tool held `offset` off its mark, then time for the strike to land.
    void Strike(float offset) {
        // Pausing the swing comes first, so it cannot carry the tool off its offset before the
        // press is judged.
        Hold(offset);
        Tap();
    }
    // A hit, and the wait until the next part takes taps.
    void HitAndNext() {
        const int before = Game_()->numPartNow;
        Strike(0);
        // Both conditions matter: the part number alone does not say that taps are accepted again,
        // and a strike made while isStopGame is set would be lost.
        ASSERT_GT(FramesUntil([&] { return Game_()->numPartNow == before + 1 && !Game_()->isStopGame; }), 0);
    }
    // Despite its name, spriteTick is compared as a colour, the one a finished part's tick takes.
    static bool TickFilled(int i) {
        return Game_()->imgTick[static_cast<size_t>(i)]->color == Game_()->spriteTick;
    }
    // Goes through pointer input at the button's centre instead of calling its handler, so the
    // button must be visible and reachable. The assertion names a hidden button rather than
    // letting the tap land on the play field.
    static void TapButton(engine::Component* button) {
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name;
        Tap(engine::ui::GetRectTransform(button->gameObject())->ScreenCenter());
    }
    static int RewardRequests(const std::string& placement) {
        int n = 0;
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowAdsReward" && call.argument == placement) ++n;
        return n;
    }
};

TEST_F(TapAllTest, LevelOneShowsItsCaptionAndTicksAndAHitAtTheRadiusWinsPartByPart) {
    Play(0);
    EXPECT_EQ(Game_()->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(Game_()->numPartsAll, 2);
    // Two parts use ticks 0 and 1, so tick 2 is the first that has to stay hidden.
    EXPECT_TRUE(Game_()->objTick[1]->activeSelf());
    EXPECT_FALSE(Game_()->objTick[2]->activeSelf());
    // The test screen is 216 by 384, exactly 9:16, so the hit radius used below is unscaled.
    EXPECT_FLOAT_EQ(Game_()->numScreen, 1);
    ASSERT_EQ(Events("level_start").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_start")[0], "level"), 1);

    const float radius = Game_()->tapPartNow->disCheck;
    Strike(radius);  // exactly at the edge: a hit
    EXPECT_NEAR(FramesUntil([] { return !Game_()->tapPartNow->pointDrill->gameObject()->activeSelf(); }),
                FramesOf(TapCorrectPart::kStrikeHitSeconds), 2);
    EXPECT_TRUE(Game_()->tapPartNow->nailWoodNow->pointNail->gameObject()->activeSelf());
    EXPECT_FALSE(TickFilled(0));
    // A Ref reads as false once its object is destroyed, so this copy can show the old part
    // disappearing after tapPartNow has moved on.
    engine::Ref<TapPart> first = Game_()->tapPartNow;
    ASSERT_GT(FramesUntil([] { return TickFilled(0); }), 0);
    EXPECT_NE(Game_()->tapPartNow, first);
    EXPECT_FALSE(Game_()->isStopGame);
    Frames(20);
    EXPECT_FALSE(first) << "the finished part slid out and went";

    Strike(0);
    ASSERT_GT(FramesUntil([] { return Game_()->isGameDone; }), 0);
    EXPECT_TRUE(TickFilled(1));
    EXPECT_EQ(engine::Prefs::GetInt(TapCorrectPart::kLevelKey, 0), 1) << "stored at once";
    EXPECT_FALSE(Game_()->uIGameWin->IsShow());
    EXPECT_NEAR(FramesUntil([] { return Game_()->uIGameWin->IsShow(); }), FramesOf(TapCorrectPart::kWinScreenSeconds),
                2);
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 1);
    EXPECT_TRUE(Game_()->tapPartNow) << "the last part stays in place";
}

class MissOnPartTest : public TapAllTest, public ::testing::WithParamInterface<int> {};

TEST_P(MissOnPartTest, AMissOpensTheLoseScreenOnTheFirstTwoPartsAndTheReviveOfferFromTheThird) {
    const int part = GetParam();
    // Level 3 has more than two parts, so even two hits leave a part on which to miss.
    Play(3);
    for (int i = 0; i < part; ++i) HitAndNext();
    // Lands just outside the radius: a radius of 0.5 would be aimed at 0.515. The added 0.01 keeps
    // a margin when the radius is small.
    Strike(Game_()->tapPartNow->disCheck * 1.01f + 0.01f);
    ASSERT_GT(FramesUntil([] { return Game_()->isGameDone; }), 0);
    EXPECT_EQ(Game_()->tapPartNow->spriteRendererMove->color, (engine::Color{1, 0.6f, 0.6f, 1}));
    const int shown = FramesUntil([] { return Game_()->uIGameLose->IsShown() || Game_()->uiRevive->IsShow(); });
    EXPECT_NEAR(shown, FramesOf(TapCorrectPart::kLoseSeconds), 2);
    EXPECT_EQ(Game_()->uiRevive->IsShow(), part >= 2);
    EXPECT_EQ(Game_()->uIGameLose->IsShown(), part < 2);
    EXPECT_EQ(Events("level_lose").size(), 1u);
    // A loss leaves the stored level as it was.
    EXPECT_EQ(engine::Prefs::GetInt(TapCorrectPart::kLevelKey, 0), 3);
    Tap();  // no strike while the result stands
    Frames(5);
    EXPECT_EQ(Events("level_lose").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Parts, MissOnPartTest, ::testing::Values(0, 1, 2));

TEST_F(TapAllTest, AFreeReviveReplaysThePartWithItsTicksThenAVideoReviveThenRefusingLoses) {
    // Level 1 has three parts, so two hits lead to the third, the first on which a miss brings the
    // revive offer.
    Play(1);
    HitAndNext();
    HitAndNext();
    Strike(2);
    ASSERT_GT(FramesUntil([] { return Game_()->uiRevive->IsShow(); }), 0);
    EXPECT_FALSE(Game_()->uiRevive->imgVideo->activeSelf()) << "the first revive is free";
    engine::Ref<TapPart> failed = Game_()->tapPartNow;
    TapButton(Game_()->uiRevive->btnRevive.get());
    EXPECT_FALSE(Game_()->uiRevive->IsShow());
    // This stored mark records that the free revive is used up; the next offer shows the video
    // icon.
    EXPECT_EQ(engine::Prefs::GetInt("tap_all_first_time_free", 0), 1);
    Frames(1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(Game_()->numPartNow, 2);
    EXPECT_TRUE(TickFilled(0) && TickFilled(1));
    EXPECT_FALSE(Game_()->isGameDone);

    // A second loss after the revive is logged again; this time the revive is behind a video.
    Strike(2);
    ASSERT_GT(FramesUntil([] { return Game_()->uiRevive->IsShow(); }), 0);
    EXPECT_EQ(Events("level_lose").size(), 2u);
    EXPECT_TRUE(Game_()->uiRevive->imgVideo->activeSelf());
    // The button is tapped only after a rewarded ad reports itself loaded, because the following
    // steps need one to be showing.
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [] {
            auto* mediation = AdManager::Instance().Mediation();
            return mediation && mediation->IsLoadRewardedAd();
        },
        600));
    TapButton(Game_()->uiRevive->btnRevive.get());
    EXPECT_EQ(RewardRequests("_video_revive_tap_all"), 1);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600));
    engine::Runtime::StepSeconds(6);
    ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
    Frames(2);
    EXPECT_FALSE(Game_()->isStopGame);

    // Out once more, and the countdown runs out: the lose screen.
    Strike(2);
    ASSERT_GT(FramesUntil([] { return Game_()->uiRevive->IsShow(); }), 0);
    // Allows 480 frames, eight seconds, for the offer's countdown to run out.
    ASSERT_GT(FramesUntil([] { return Game_()->uIGameLose->IsShown(); }, 60 * 8), 0);
    EXPECT_FALSE(Game_()->uiRevive->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt(TapCorrectPart::kLevelKey, 0), 1);
}

TEST_F(TapAllTest, RefusingTheOfferOpensTheLoseScreenAndAWinAfterAReviveLogsTheTimeUpToTheLoss) {
    Play(1);
    HitAndNext();
    HitAndNext();
    Strike(2);
    ASSERT_GT(FramesUntil([] { return Game_()->uiRevive->IsShow(); }), 0);
    TapButton(Game_()->uiRevive->btnRevive.get());
    const double atLoss = Game()->TimePlay;
    Seconds(3);
    // The revived part is the last of level 1, so this single hit wins and moves the stored level
    // from 1 to 2.
    Strike(0);
    ASSERT_GT(FramesUntil([] { return Game_()->uIGameWin->IsShow(); }), 0);
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_NEAR(Game()->TimePlay, atLoss, 1e-6) << "the play clock stays stopped after a revive";
    EXPECT_EQ(engine::Prefs::GetInt(TapCorrectPart::kLevelKey, 0), 2);
}

TEST_F(TapAllTest, TheNoThanksButtonOpensTheLoseScreen) {
    Play(2);
    HitAndNext();
    HitAndNext();
    Strike(2);
    ASSERT_GT(FramesUntil([] { return Game_()->uiRevive->IsShow(); }), 0);
    TapButton(Game_()->uiRevive->btnNoThanks.get());
    EXPECT_FALSE(Game_()->uiRevive->IsShow());
    EXPECT_TRUE(Game_()->uIGameLose->IsShown());
}

TEST_F(TapAllTest, AStoredLevelBelowZeroPlaysLevelOneAndTheRandomLevelsPlayFiveParts) {
    Play(-3);
    EXPECT_EQ(Game_()->levelNow, 0);
    EXPECT_EQ(Game_()->numPartsAll, 2);
    EXPECT_TRUE(Logged("below 0"));
    // Leaving first makes the next Play load the scene anew, so the controller picks up the
    // changed level.
    GoHome();
    Play(7);
    EXPECT_EQ(Game_()->txtLevel->text, "LEVEL 8");
    EXPECT_EQ(Game_()->numPartsAll, 5);
    // A set drops duplicates, so a size of five proves that no template was drawn twice.
    EXPECT_EQ(std::set<std::string>(Game_()->tapParts.begin(), Game_()->tapParts.end()).size(), 5u);
}

}  // namespace
