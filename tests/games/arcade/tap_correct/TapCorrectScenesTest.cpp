// The family's seven scenes in the game's flow: registration under their ids, the camera each sets and
// gives back, the logs of a normal-mode visit, every challenge lose path, and a scene run on its own.
#include "TapCorrectFixture.h"
#include "core/level/CameraController.h"

namespace {

// What each scene does to the main camera while it is loaded.
struct SceneCase {
    LEVEL_NAME level;
    engine::CameraProjection projection;
    float cameraSize;  // orthographic scenes only
};

// Feeds both the visit tests and the stand-alone test, so a new row adds a case to three tests at
// once. The bomb row's size of 0 is not compared with anything, because the size check is skipped
// for a perspective camera.
const SceneCase kScenes[] = {
    {LEVEL_NAME::LVL_TAP_BOBA, engine::CameraProjection::Orthographic, 14},
    {LEVEL_NAME::LVL_TAP_NEEDLE, engine::CameraProjection::Orthographic, 10},
    {LEVEL_NAME::LVL_TAP_PENCIL, engine::CameraProjection::Orthographic, 12},
    {LEVEL_NAME::LVL_TAP_COOKIE, engine::CameraProjection::Orthographic, 11},
    {LEVEL_NAME::LVL_TAP_RING, engine::CameraProjection::Orthographic, 13},
    {LEVEL_NAME::LVL_TAP_DRILl, engine::CameraProjection::Orthographic, 6.21f},
    {LEVEL_NAME::LVL_TAP_BOMB, engine::CameraProjection::Perspective, 0},
};

class SceneFlowTest : public TapCorrectTest, public ::testing::WithParamInterface<SceneCase> {
protected:
    // The master scene's own camera, which the loaded games reconfigure. Reading it during a visit
    // and again at home shows whether its settings were given back.
    engine::Camera* LobbyCamera() const { return Game()->mainCamera->GetCamera(); }
};

// In normal mode, going home is itself what logs the win; no hit is made during this visit.
TEST_P(SceneFlowTest, ANormalVisitSetsTheCameraLogsItsStartAndLeavingLogsAWinWithThePlayTime) {
    const SceneCase c = GetParam();
    EXPECT_TRUE(engine::SceneManager::HasScene(SceneKeyOf(c.level)));
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(c.level);
    EXPECT_EQ(LobbyCamera()->projection, c.projection);
    if (c.projection == engine::CameraProjection::Orthographic) {
        EXPECT_FLOAT_EQ(LobbyCamera()->orthographicSize, c.cameraSize);
    }
    EXPECT_TRUE(Ui()->UIInGameNormal->IsShow());
    EXPECT_TRUE(Game()->isStartCount);

    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    // Normal mode reports level 0 and identifies the game through mode_play, whereas a challenge
    // reports the campaign level.
    EXPECT_EQ(IntParameter(starts[0], "level"), 0);
    EXPECT_EQ(TextParameter(starts[0], "mode_play"), ToString(c.level));

    Seconds(3);
    const double played = Game()->TimePlay;
    GoHome();
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), ToString(c.level));
    // The clock still runs between the reading above and the moment the win is logged, so the
    // logged time may be slightly larger but never smaller.
    EXPECT_GE(DoubleParameter(wins[0], "time"), played);
    EXPECT_NEAR(DoubleParameter(wins[0], "time"), Game()->TimePlay, 1e-9);  // the clock stopped there
    EXPECT_FALSE(Game()->isStartCount);
    EXPECT_TRUE(Events("level_lose").empty());
    EXPECT_EQ(LobbyCamera()->projection, engine::CameraProjection::Orthographic);
    // 14 is the lobby's size. The boba scene uses the same number, so it is the other rows that
    // show the size being restored.
    EXPECT_FLOAT_EQ(LobbyCamera()->orthographicSize, 14);
}

TEST_P(SceneFlowTest, AChallengeVisitLeavesTheClockAndItsEventsToTheCore) {
    const SceneCase c = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(c.level);
    const auto starts = Events("level_start");
    // Exactly one start event: if the game logged its own as well as the core's, there would be
    // two.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(TextParameter(starts[0], "mode_play"), "CHALLENGE");  // the core's, not the game's
    EXPECT_TRUE(Ui()->UIInGameChallenge->IsShow());
    GoHome();
    // Unlike a normal visit, leaving a challenge unfinished does not count as a win.
    EXPECT_TRUE(Events("level_win").empty());
    EXPECT_FLOAT_EQ(LobbyCamera()->orthographicSize, 14);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneFlowTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return ToString(info.param.level); });

// ---------------- every lose path of challenge mode ----------------

enum class LosePath { MISS, COUNTDOWN };

struct LoseCase {
    LEVEL_NAME level;
    LosePath path;
};

class LosePathTest : public TapCorrectTest, public ::testing::WithParamInterface<LoseCase> {
protected:
    // Finds the loaded game by asking for the star controller, then the drill's, and otherwise
    // takes the bomb's without checking it. One of these scenes must therefore be loaded before
    // the call. LoseScreen() follows the same order.
    static MissionTime* Countdown() {
        if (Star()) return Star()->missionTime.get();
        if (Drill()) return Drill()->missionTime.get();
        return Bomb()->missionTime.get();
    }
    static UIGameLose* LoseScreen() {
        if (Star()) return Star()->uIGameLose.get();
        if (Drill()) return Drill()->uIGameLose.get();
        return Bomb()->uIGameLose.get();
    }
    // Puts the tool (or the live pointer) far from its mark.
    static void AimOff() {
        // These are separate checks and not an else chain, so they rely on a single controller
        // being loaded. Each offset suits its own game: the drill's 1.5, for instance, is far
        // beyond its radius of 0.34.
        if (Star()) HoldStarTool(2.f);
        if (Drill()) HoldDrill(1.5f);
        if (Bomb()) HoldPointer(0, 1.f);
    }
};

TEST_P(LosePathTest, LogsLevelLoseOnceWithTheCampaignLevel) {
    const LoseCase c = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    // Level 5 differs from PlayChallenge's default of 3, so the level found in the event must have
    // come from the stored campaign level.
    PlayChallenge(c.level, 5);
    if (c.path == LosePath::MISS) {
        AimOff();
        Tap();
    } else {
        // Shortens the countdown to 0.05 s, about three frames, so that it expires without any
        // tap.
        Countdown()->numTimeNow = 0.05f;
    }
    Seconds(3);  // past every reopening the countdown may make
    EXPECT_TRUE(LoseScreen()->IsShown());
    const auto loses = Events("level_lose");
    // Stops the test unless there is exactly one event, which also protects the indexing that
    // follows. A lose screen that opens again must not log a second loss.
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(IntParameter(loses[0], "level"), 5);
    EXPECT_EQ(TextParameter(loses[0], "mode_play"), "CHALLENGE");
    EXPECT_TRUE(Events("level_win").empty());
    // A loss does not advance the campaign.
    EXPECT_EQ(Data()->GetDisplayLevel(), 5);
}

// The needle and ring rows take one path each; the boba rows run both paths through the star
// controller they share.
INSTANTIATE_TEST_SUITE_P(EveryGame, LosePathTest,
                         ::testing::Values(LoseCase{LEVEL_NAME::LVL_TAP_BOBA, LosePath::MISS},
                                           LoseCase{LEVEL_NAME::LVL_TAP_BOBA, LosePath::COUNTDOWN},
                                           LoseCase{LEVEL_NAME::LVL_TAP_NEEDLE, LosePath::MISS},
                                           LoseCase{LEVEL_NAME::LVL_TAP_RING, LosePath::COUNTDOWN},
                                           LoseCase{LEVEL_NAME::LVL_TAP_DRILl, LosePath::MISS},
                                           LoseCase{LEVEL_NAME::LVL_TAP_DRILl, LosePath::COUNTDOWN},
                                           LoseCase{LEVEL_NAME::LVL_TAP_BOMB, LosePath::MISS},
                                           LoseCase{LEVEL_NAME::LVL_TAP_BOMB, LosePath::COUNTDOWN}),
                         [](const auto& info) {
                             // The level alone would not be unique, since several games appear
                             // once per path, and the test framework requires distinct names.
                             return ToString(info.param.level) +
                                    (info.param.path == LosePath::MISS ? "_miss" : "_countdown");
                         });

// ---------------- a scene on its own ----------------

class AloneTest : public TapCorrectTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(AloneTest, PlaysAsNormalModeWithItsOwnCameraAndNoEvents) {
    const SceneCase c = GetParam();
    // The master scene is not launched here, so no game controller exists and the camera checked
    // next has to come from the scene itself.
    RunAlone(c.level);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);  // the scene brought one
    EXPECT_EQ(camera->projection, c.projection);
    if (Star()) {
        EXPECT_FALSE(Star()->missionTime->gameObject()->activeSelf());
        EXPECT_FALSE(Star()->isChallenge);
        HoldStarTool();
        Tap();
        // The 2.5 s, or 150 frames, must cover the strike and whatever follows it up to the moment
        // the hit is counted.
        Seconds(2.5);
        EXPECT_EQ(Star()->missionCount->numNow, 1);
    } else if (Drill()) {
        EXPECT_FALSE(Drill()->missionTime->gameObject()->activeSelf());
        HoldDrill();
        Tap();
        Seconds(2.5);
        EXPECT_EQ(Drill()->missionCount->numNow, 1);
    } else {
        ASSERT_NE(Bomb(), nullptr);
        // The bomb scene marks normal play with isOnlyCount on its countdown, where the other two
        // controllers switch the countdown object off.
        EXPECT_TRUE(Bomb()->missionTime->isOnlyCount);
        HoldPointer(0);
        Tap();
        // Read straight after the tap, so the point has to light within the two frames that Tap
        // steps.
        EXPECT_TRUE(Bomb()->tapBombs[0]->objTurnOn->activeSelf());
    }
    // Asked without a name, the recorder returns every event, so this rules out start events as
    // well as results.
    EXPECT_TRUE(back.analytics->Events().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryScene, AloneTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return ToString(info.param.level); });

}  // namespace
