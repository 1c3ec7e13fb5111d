// The drill: a fixed radius, the drilling phase after a hit, and its own win timing and first-win key.
#include "TapCorrectFixture.h"

namespace {

// Plays the drill scene inside the master scene: a test freezes the tool at a chosen offset from
// its mark, presses once and steps frames until some state flips. The frames counted are then
// compared with the controller's own timing constants. A hit is recognised by fxKhoan playing, and
// that effect stopping marks the end of the drilling. Each test launches the master scene and
// enters the level before it touches Drill(), because that pointer comes from the loaded scene.
class DrillTest : public TapCorrectTest {
protected:
    static bool Drilling() { return Drill()->fxKhoan->IsPlaying(); }
};

class DrillRadiusTest : public DrillTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DrillRadiusTest, TheRadiusIsAlwaysPointThreeFourAndItsEdgeHits) {
    const bool beyond = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_DRILl);
    // nextafter gives the smallest float above 0.34, so the two runs differ by one representable
    // step and pin the comparison as inclusive: 0.34 still drills, the very next value does not.
    HoldDrill(beyond ? std::nextafter(0.34f, 1.f) : 0.34f);
    Tap();
    // Half a second, 30 frames, has to fall after the strike lands and before the drilling ends.
    // With other phase lengths this sample could read a hit as a miss.
    Seconds(0.5);
    EXPECT_EQ(Drilling(), !beyond);
}

INSTANTIATE_TEST_SUITE_P(AtAndBeyond, DrillRadiusTest, ::testing::Bool());

TEST_F(DrillTest, AChallengeHitDrillsThenWinsAtOnceAndShowsTheScreenOneAndAHalfSecondsLater) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_DRILl);
    const float nailBefore = Drill()->pointNail->position().y;
    HoldDrill();
    Press();
    EXPECT_NEAR(FramesUntil(Drilling), FramesOf(TapCorrectManagerDrill::kStrikeHitSeconds), 1);
    // Each count starts where the previous one stopped, so this measures the drilling phase alone
    // and not the time since the press.
    EXPECT_NEAR(FramesUntil([] { return Drill()->isGameDone; }),
                FramesOf(TapCorrectManagerDrill::kDrillingSeconds), 1);
    EXPECT_FALSE(Drilling());
    EXPECT_TRUE(Ui()->UIEmoji->IsShow());
    EXPECT_FALSE(Drill()->missionTime->gameObject()->activeSelf());
    EXPECT_NEAR(Drill()->pointNail->position().y, nailBefore - 1, 1e-4);
    EXPECT_NEAR(FramesUntil([] { return Drill()->uIGameWin->IsShow(); }),
                FramesOf(TapCorrectManagerDrill::kWinScreenSeconds), 1);
    EXPECT_EQ(engine::Prefs::GetInt("WinLvlDrill", 0), 1);
    EXPECT_FALSE(Drill()->missionCount->gameObject()->activeSelf());  // hidden since the start
    EXPECT_EQ(Events("level_win").size(), 1u);
    // The drill went back up after drilling.
    EXPECT_NEAR(Drill()->pointDrill->position().y, Drill()->pointMoveUp->position().y, 1e-4);
}

TEST_F(DrillTest, TheCountdownEndingOpensTheLoseScreenAtOnceAndTheSecondOpeningChangesNothing) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_DRILl);
    // Leaves 0.05 s, three frames at 60 a second, so the expiry comes almost at once.
    Drill()->missionTime->numTimeNow = 0.05f;
    const int expiry = FramesUntil([] { return Drill()->missionTime->isGameLose; });
    ASSERT_GT(expiry, 0);
    EXPECT_TRUE(Drill()->uIGameLose->IsShown());  // in the frame the time ran out
    EXPECT_TRUE(Drill()->isGameDone);
    EXPECT_TRUE(Drill()->isStopGame);
    Seconds(1.5);  // the countdown opens it again
    EXPECT_TRUE(Drill()->uIGameLose->IsShown());
    EXPECT_EQ(Events("level_lose").size(), 1u);
    Tap();
    Seconds(1);
    EXPECT_FALSE(Drilling());
}

TEST_F(DrillTest, ANormalHitCountsWhenDrilledAndReopensTapsWhenTheDrillIsBackUp) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_DRILl);
    ASSERT_FALSE(Drill()->missionTime->gameObject()->activeSelf());
    HoldDrill();
    Press();
    ASSERT_GT(FramesUntil(Drilling), 0);
    // The count must not move when the strike lands. It goes up only once the drilling has
    // stopped, as the next wait shows.
    EXPECT_EQ(Drill()->missionCount->numNow, 0);
    ASSERT_GT(FramesUntil([] { return !Drilling(); }), 0);
    EXPECT_EQ(Drill()->missionCount->numNow, 1);
    EXPECT_EQ(Drill()->missionCount->txtNumNowNormal->text, "1");
    EXPECT_NEAR(FramesUntil([] { return !Drill()->isStopGame; }),
                FramesOf(TapCorrectManagerDrill::kDrillBackSeconds), 1);
    EXPECT_TRUE(Drill()->doMoveLoop->IsPlaying());
    Frames(1);
    // The fresh board is in, with its own nail sticking out, and the first play was counted.
    ASSERT_NE(Drill()->nailWoodNow.get(), nullptr);
    EXPECT_NEAR(Drill()->nailWoodNow->transform()->position().x, 0, 1e-4);
    EXPECT_NEAR(Drill()->nailWoodNow->transform()->position().y, -1.6, 1e-4);
    // The controller has to switch its own nail reference to the fresh board, or it would still
    // point at the one that was replaced.
    EXPECT_EQ(Drill()->pointNail.get(), Drill()->nailWoodNow->pointNail.get());
    EXPECT_NEAR(Drill()->pointNail->position().y, 0.2, 1e-4);
    EXPECT_EQ(AdCalls("ShowInterstitialInGame", "inter_ingame"), 1);
    EXPECT_TRUE(Data()->IsFireEventPlayedMinigames(LEVEL_NAME::LVL_TAP_DRILl));
}

TEST_F(DrillTest, ANormalMissGoesBackUpInHalfASecondAndCountsNothing) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_DRILl);
    HoldDrill(1.5f);
    Press();
    const auto atBottom = [] {
        return std::fabs(Drill()->pointDrill->position().y - Drill()->pointMoveDownFalse->position().y) <
               1e-4f;
    };
    EXPECT_NEAR(FramesUntil(atBottom), FramesOf(TapCorrectManagerDrill::kStrikeMissSeconds), 1);
    EXPECT_NEAR(FramesUntil([] { return !Drill()->isStopGame; }),
                FramesOf(TapCorrectManagerDrill::kDrillBackSeconds), 1);
    EXPECT_EQ(Drill()->missionCount->numNow, 0);
    EXPECT_FALSE(Drilling());
    EXPECT_TRUE(Events("level_lose").empty());
}

}  // namespace
