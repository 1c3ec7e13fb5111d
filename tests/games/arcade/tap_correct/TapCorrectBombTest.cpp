// The bomb: a chain of defuse points hit in order, the explosion, and the fresh bomb of normal mode.
#include "TapCorrectFixture.h"
#include "engine/driver/CoreSteps.h"

namespace {

// Plays the bomb game by putting a point's pointer on or off its mark with HoldPointer and then
// pressing, so no test depends on timing a swinging pointer. A hit lights the point, raises
// numTapBomb and hands the turn to the next point in the chain; a miss hides the bomb. In
// challenge mode the end of the chain or a miss leads to a result screen, while normal mode stops
// briefly and brings a fresh bomb. The points exist only once the level is loaded, so each test
// launches the master scene and starts a mode first.
class BombTest : public TapCorrectTest {
protected:
    // The index is not checked, so it has to be below PointCount().
    static TapBomb* Point(int index) { return Bomb()->tapBombs[static_cast<size_t>(index)].get(); }
    static bool Defused(int index) { return Point(index)->objTurnOn->activeSelf(); }
    // Both conditions count: a pointer that is visible but stands still is not live.
    static bool PointerLive(int index) {
        return Point(index)->Pointer()->activeSelf() && Point(index)->doMovePointer->IsPlaying();
    }
    static int PointCount() { return static_cast<int>(Bomb()->tapBombs.size()); }
    // Hits every point in order, each the frame after the last one's release.
    static void DefuseAll() {
        for (int i = 0; i < PointCount(); ++i) {
            HoldPointer(i);
            Tap();
        }
    }
    // Read from the hidden bomb object, so it turns false again once a fresh bomb is shown.
    static bool Exploded() { return !Bomb()->objBomb->activeSelf(); }
};

TEST_F(BombTest, TheNextPointAnswersAtOnce) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOMB);
    ASSERT_GE(PointCount(), 2);
    EXPECT_TRUE(PointerLive(0));
    EXPECT_FALSE(Point(1)->Pointer()->activeSelf());
    HoldPointer(0);
    // Pressed without a release, so the checks below see the state in the very frame of the hit.
    Press();
    EXPECT_TRUE(Defused(0));
    EXPECT_FALSE(Point(0)->Pointer()->activeSelf());
    EXPECT_FALSE(Point(0)->pointCheck->gameObject()->activeSelf());
    EXPECT_EQ(Bomb()->numTapBomb, 1);
    EXPECT_FALSE(Bomb()->isStopGame);
    EXPECT_TRUE(PointerLive(1));  // in the same frame as the hit
    Release();
    HoldPointer(1);
    Press();  // the very next press
    EXPECT_TRUE(Defused(1));
    EXPECT_EQ(Bomb()->numTapBomb, 2);
    // One buzz of 40 for each hit, in order.
    EXPECT_EQ(platform::Device::Vibration().Lengths(), (std::vector<int>{40, 40}));
}

class BombRadiusTest : public BombTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BombRadiusTest, APointerExactlyTheRadiusAwayHitsAndOneStepFurtherBlowsUp) {
    const bool beyond = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOMB);
    // On the check mark's x = 0 a float offset is its own distance.
    TapBomb* point = Point(0);
    // A copy taken before the mark moves; only x is replaced, and y and z are used again for the
    // pointer so that the distance lies along x alone.
    engine::Vector3 check = point->pointCheck->position();
    point->pointCheck->SetPosition({0, check.y, check.z});
    // nextafter gives the closest larger float, so a radius of 0.5 would be tested at about
    // 0.50000006. A pointer exactly at the radius must hit, so the limit itself belongs to the
    // hit.
    const float offset = beyond ? std::nextafter(point->numCheck, 10.f) : point->numCheck;
    // A running tween would move the pointer off the chosen place before the press is judged.
    point->doMovePointer->Pause();
    point->Pointer()->transform()->SetPosition({offset, check.y, check.z});
    // Compared exactly on purpose: a rounding error here would put the pointer on the wrong side
    // of the limit.
    ASSERT_EQ(tap_correct::PlanarDistance(*point->Pointer()->transform(), *point->pointCheck), offset);
    Press();
    EXPECT_EQ(Defused(0), !beyond);
    EXPECT_EQ(Exploded(), beyond);
}

INSTANTIATE_TEST_SUITE_P(AtAndBeyond, BombRadiusTest, ::testing::Bool());

// ---------------- challenge mode ----------------

TEST_F(BombTest, TheWholeChainWinsAtOnceAndTheScreenOpensOneAndAHalfSecondsLater) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_BOMB);
    ASSERT_TRUE(Bomb()->isChallenge);
    // Stops one point short. With three points, 0 and 1 are tapped, and point 2 is then only
    // pressed so that the win is seen in the same frame.
    for (int i = 0; i + 1 < PointCount(); ++i) {
        HoldPointer(i);
        Tap();
    }
    HoldPointer(PointCount() - 1);
    Press();
    EXPECT_TRUE(Bomb()->isGameDone);
    EXPECT_TRUE(Bomb()->isStopGame);
    EXPECT_TRUE(Ui()->UIEmoji->IsShow());
    EXPECT_TRUE(Bomb()->missionTime->isGameLose);                  // stopped
    EXPECT_TRUE(Bomb()->missionTime->gameObject()->activeSelf());  // and still shown
    EXPECT_NEAR(FramesUntil([] { return Bomb()->uIGameWin->IsShow(); }),
                FramesOf(TapCorrectBombManager::kWinScreenSeconds), 1);
    EXPECT_EQ(Events("level_win").size(), 1u);
    EXPECT_FALSE(engine::Prefs::HasKey("WinLvlBomb"));
}

TEST_F(BombTest, AChallengeMissBlowsTheBombUpAndTheLoseScreenFollowsHalfASecondLater) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_BOMB);
    HoldPointer(0);
    Tap();
    HoldPointer(1, 1.0f);  // far off its mark
    Press();
    EXPECT_TRUE(Exploded());
    // Point 0 goes too, although it was already defused.
    for (int i = 0; i < PointCount(); ++i) EXPECT_FALSE(Point(i)->gameObject()->activeSelf()) << i;
    EXPECT_FALSE(Point(1)->doMovePointer->IsPlaying());
    EXPECT_GT(Bomb()->vfxBomb->aliveCount(), 0);
    EXPECT_NEAR(FramesUntil([] { return Bomb()->uIGameLose->IsShown(); }),
                FramesOf(TapCorrectBombManager::kLoseScreenSeconds), 1);
    // The explosion's buzz of 70 comes last, after the 40 of the hit.
    EXPECT_EQ(platform::Device::Vibration().Lengths().back(), 70);
    Tap();
    EXPECT_EQ(Bomb()->numTapBomb, 1);  // no point answers any more
}

// ---------------- normal mode ----------------

TEST_F(BombTest, ADefusedBombIsFollowedByAFreshOneAndNothingIsCounted) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOMB);
    // Without this wait the countdown check below would pass even if the countdown were not
    // started over.
    Seconds(2);  // some of the countdown gone
    DefuseAll();
    EXPECT_TRUE(Bomb()->isStopGame);
    EXPECT_FALSE(Bomb()->isGameDone);
    // The release frame of the last tap has already run when the counting begins, hence one frame
    // less.
    EXPECT_NEAR(FramesUntil([] { return !Bomb()->isStopGame; }),
                FramesOf(TapCorrectBombManager::kFreshBombSeconds) - 1, 1);
    EXPECT_EQ(Bomb()->numTapBomb, 0);
    for (int i = 0; i < PointCount(); ++i) {
        EXPECT_FALSE(Defused(i)) << i;
        EXPECT_TRUE(Point(i)->pointCheck->gameObject()->activeSelf()) << i;
        // The chain starts over, so only the first point shows its pointer.
        EXPECT_EQ(Point(i)->Pointer()->activeSelf(), i == 0) << i;
    }
    EXPECT_NEAR(Bomb()->missionTime->numTimeNow, Bomb()->missionTime->numTime, 0.05);  // started over
    EXPECT_EQ(Bomb()->objBomb->transform()->localScale().x, 0.f);                      // about to pop in
    Seconds(TapCorrectBombManager::kBombPopSeconds + 0.1);
    EXPECT_NEAR(Bomb()->objBomb->transform()->localScale().x, 1, 1e-4);
    EXPECT_EQ(AdCalls("ShowInterstitialInGame", "inter_ingame"), 1);
    EXPECT_TRUE(Data()->IsFireEventPlayedMinigames(LEVEL_NAME::LVL_TAP_BOMB));
    EXPECT_FALSE(engine::FindByPathSuffix("MissionCount"));  // the bomb keeps no count
}

TEST_F(BombTest, ANormalExplosionBringsAFreshBombWithoutALoseScreen) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOMB);
    HoldPointer(0, 1.0f);
    Press();
    EXPECT_TRUE(Exploded());
    // More than 0 frames means that the game did stop after the explosion before the fresh bomb
    // came.
    ASSERT_GT(FramesUntil([] { return !Bomb()->isStopGame; }), 0);
    EXPECT_FALSE(Exploded());
    EXPECT_FALSE(Bomb()->isGameDone);
    EXPECT_TRUE(PointerLive(0));
    Seconds(2);
    EXPECT_FALSE(Bomb()->uIGameLose->IsShown());
    EXPECT_TRUE(Events("level_lose").empty());
}

TEST_F(BombTest, InNormalModeTheCountdownRunningOutDoesNothing) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOMB);
    EXPECT_TRUE(Bomb()->missionTime->gameObject()->activeSelf());
    // At 60 frames a second 0.05 is used up in about three frames; the rest of the wait gives a
    // late reaction time to show.
    Bomb()->missionTime->numTimeNow = 0.05f;
    Seconds(2.5);
    // The flag says that the countdown has stopped, not that the game is lost: it is also set
    // after a challenge win.
    EXPECT_TRUE(Bomb()->missionTime->isGameLose);
    EXPECT_FALSE(Exploded());
    EXPECT_FALSE(Bomb()->isGameDone);
    EXPECT_FALSE(Bomb()->uIGameLose->IsShown());
    EXPECT_FALSE(Game()->uiController->UIEmoji->IsShow());
    HoldPointer(0);
    Tap();
    EXPECT_TRUE(Defused(0));  // still playable
}

}  // namespace
