// Loading mini-game scenes beside the master scene and going home: the order of unloads and loads, the
// cover, requests that come while another change is under way, and loads that cannot finish.
#include "GameFlowFixture.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

// Drives the controller through loads, replays and trips home, and checks the exact order of what
// the probe scenes report. A test makes one or more requests, steps frames until the controller is
// idle, then compares FlowEvents() and LoadedGames() with full lists. Requests made during a
// change wait their turn and run in order, so one test can stack several. Idle means three things
// together: no change pending, no level loading and the cover closed. Ids 14 and 43 are registered
// for every test, while 20 stays absent and serves as the game that cannot load.
constexpr int kGameA = 14;
constexpr int kGameB = 43;

class SceneLoadingTest : public GameFlowTest {
protected:
    // The base SetUp() goes first: it resets the runtime and makes the key prefix from which
    // RegisterGame() builds its scene keys. If the launch fails, the fatal assertion keeps
    // GoogleTest from running the test body.
    void SetUp() override {
        GameFlowTest::SetUp();
        RegisterGame(kGameA);
        RegisterGame(kGameB);
        ASSERT_NE(LaunchMaster(), nullptr);
    }

    // Plays a game from the lobby to its registration, and forgets what that reported.
    void EnterGame(int id) {
        Game()->LoadAddressbleLevel(id);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(LoadedGames(), std::vector<int>{id});
        // Cleared only after settling, so the load and start of this game are gone and later lists
        // hold just what the test itself causes.
        FlowEvents().clear();
    }

    // Steps one frame at a time, failing as soon as two mini-game scenes are loaded together.
    void StepNeverTwoAtOnce(int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            engine::Runtime::StepFrames(1);
            // LoadedGames() leaves out levels already marked for destruction, so a scene on its
            // way out does not count as a second one. Two copies of the same id would count as
            // two, which matters for replays.
            ASSERT_LE(LoadedGames().size(), 1u) << "frame " << frame;
            // The same idle condition as Settle(), tested after the size check so that the last
            // frame is checked as well.
            if (!Game()->IsSceneChangePending() && !Game()->IsLevelLoading() && !CoverShown()) return;
        }
        FAIL() << "the controller never settled";
    }
    void CountLobbyEntries() {
        // Counts entries from this call on. Called before a request it includes that game's own
        // entry; called after EnterGame() it starts from zero.
        Game()->GameStateController->lobbyGameAction()->Entered.AddListener([this] { ++lobbyEnters; });
    }
    int lobbyEnters = 0;
};

TEST_F(SceneLoadingTest, FromTheLobbyTheSceneLoadsDirectlyBehindTheCover) {
    CountLobbyEntries();
    // Taken from the unscaled clock, so the time scale has no part in the measured delay.
    const double requested = engine::Time::unscaledTime;
    Game()->LoadAddressbleLevel(kGameA);
    // Both hold as soon as the request returns, before any frame is stepped.
    EXPECT_TRUE(Game()->IsLevelLoading());
    EXPECT_TRUE(CoverShown());

    // Nothing loads before the cover is fully in, 0.45 s after the request.
    engine::Runtime::StepUntil([] { return !FlowEvents().empty(); }, 120);
    // Accepts 0.40 to 0.50 s; at 60 frames a second the margin is three frames, enough for the
    // wait ending on a whole frame.
    EXPECT_NEAR(engine::Time::unscaledTime - requested, 0.45, 0.05);
    // The wait stops after the first frame with any event, yet both are present: the scene starts
    // in the same frame in which it loads.
    EXPECT_EQ(FlowEvents(), (std::vector<std::string>{"load 14", "start 14"}));
    EXPECT_EQ(Game()->levelNow, kGameA);
    // Loading ends when the game registers, earlier than the cover goes away. That is why Settle()
    // waits for both.
    EXPECT_FALSE(Game()->IsLevelLoading());
    EXPECT_EQ(Game()->currentLevelManager.get(), LevelManager::Instance());
    EXPECT_EQ(lobbyEnters, 1);
    EXPECT_EQ(Game()->GameStateController->CurrentGameState, GameState::LOBBY);
    // This handle is held while a game scene is loaded and is empty again once that scene has been
    // unloaded.
    ASSERT_TRUE(Game()->previousSceneOp);
    // The master scene stays loaded and the game is added beside it, so one game makes two scenes.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);

    // The cover may close only 0.5 s after it opened, and is gone 0.5 s after that.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(CoverShown());
}

TEST_F(SceneLoadingTest, FromInsideAGameTheOldSceneIsGoneBeforeTheNextLoads) {
    EnterGame(kGameA);
    Game()->LoadAddressbleLevel(kGameB);

    // From the moment the cover is in, levelNow names the next game while its scene still loads.
    engine::Runtime::StepUntil([this] { return Game()->levelNow == kGameB; }, 120);
    EXPECT_TRUE(FlowEvents().empty());
    // At this moment levelNow is 43 while the loaded scene is still 14, so levelNow must not be
    // used to tell which scene is present.
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameA});
    StepNeverTwoAtOnce();
    // Frame sampling alone could miss an overlap inside a single frame; the event list settles it,
    // because the unload has to be reported before the load.
    EXPECT_EQ(FlowEvents(), (std::vector<std::string>{"unload 14", "load 43", "start 43"}));
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameB});
}

TEST_F(SceneLoadingTest, AReplayAskedWhileTheNextGameLoadsReloadsTheNextGame) {
    EnterGame(kGameA);
    Game()->LoadAddressbleLevel(kGameB);
    engine::Runtime::StepUntil([this] { return Game()->levelNow == kGameB; }, 120);
    // The replay takes its game from levelNow, which is already 43 here. Asked before the cover
    // was in, it would have found 14.
    Game()->LoadLevelReplay();
    StepNeverTwoAtOnce();
    // The pending load is not cancelled: 43 loads and starts once, is unloaded, then loads and
    // starts again.
    EXPECT_EQ(FlowEvents(), (std::vector<std::string>{"unload 14", "load 43", "start 43", "unload 43",
                                                      "load 43", "start 43"}));
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameB});
    EXPECT_EQ(Game()->levelNow, kGameB);
}

TEST_F(SceneLoadingTest, ADoubleRequestLoadsOneSceneAfterTheOther) {
    CountLobbyEntries();
    Game()->LoadAddressbleLevel(kGameA);
    // The second request arrives while the first still waits for the cover. It does not replace
    // the first, so game 14 loads, starts and is unloaded before 43 gets its turn.
    Game()->LoadAddressbleLevel(kGameB);
    StepNeverTwoAtOnce();
    EXPECT_EQ(FlowEvents(),
              (std::vector<std::string>{"load 14", "start 14", "unload 14", "load 43", "start 43"}));
    // The first game was on its way out when it started: only the second one entered the lobby state.
    EXPECT_EQ(lobbyEnters, 1);
    EXPECT_EQ(Game()->levelNow, kGameB);
    EXPECT_FALSE(Game()->IsLevelLoading());
    EXPECT_FALSE(CoverShown());
}

TEST_F(SceneLoadingTest, HomeWithNoGameLoadedShowsTheLobbyWithoutTheCover) {
    Game()->LoadHome();
    // With nothing to unload the request is finished on return, so nothing is left to wait for.
    EXPECT_FALSE(Game()->IsSceneChangePending());
    // Sixty frames outlast the cover's fade-in of 0.45 s at 60 frames a second, so a cover opened
    // late would be caught too.
    for (int frame = 0; frame < 60; ++frame) {
        engine::Runtime::StepFrames(1);
        ASSERT_FALSE(CoverShown()) << "frame " << frame;
    }
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_TRUE(Ui()->NavigationBar->gameObject()->activeSelf());
    EXPECT_EQ(Ui()->NavigationBar->currentMenu, TypeMenu::LIST_LEVEL);
}

TEST_F(SceneLoadingTest, HomeFromAGameUnloadsBehindTheCoverThenReleasesTheAssets) {
    EnterGame(kGameA);
    Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
    ASSERT_TRUE(Ui()->UIInGameNormal->IsShow());
    Game()->LoadHome();
    // The lobby is there at once, under the cover; the HUD of the mode leaves.
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_TRUE(CoverShown());
    // At 0.1 s the cover, which needs 0.45 s, is still coming in: late enough for the HUD to have
    // left, too early for the unload.
    engine::Runtime::StepSeconds(0.1);
    // Either sign counts as hidden, an inactive object or IsShow() being false, so the check does
    // not depend on how the HUD leaves.
    EXPECT_FALSE(Ui()->UIInGameNormal->gameObject()->activeSelf() && Ui()->UIInGameNormal->IsShow());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameA});  // not before the cover is in
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FlowEvents(), std::vector<std::string>{"unload 14"});
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_FALSE(Game()->previousSceneOp);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoadingTest, AGameAskedForOnTheWayHomeLoadsOnceTheUnloadIsDone) {
    EnterGame(kGameA);
    Game()->LoadHome();
    // Asked while the way home is still under way, this neither cancels the unload nor gets lost:
    // the player ends in game 43, not in the lobby.
    Game()->LoadAddressbleLevel(kGameB);
    StepNeverTwoAtOnce();
    EXPECT_EQ(FlowEvents(), (std::vector<std::string>{"unload 14", "load 43", "start 43"}));
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameB});
}

// A load that cannot finish takes the player back to the lobby, whatever stood in its way.
struct FailedLoadCase {
    const char* name;
    int id;
    // When true, game 14 is loaded first, so the failure must also deal with an old scene that is
    // already there.
    bool fromInsideAGame;
};
class FailedLoadTest : public SceneLoadingTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, LogsClearsTheLoadingStateAndReturnsToTheLobby) {
    const FailedLoadCase& c = GetParam();
    if (c.fromInsideAGame) EnterGame(kGameA);
    // Hiding the list first gives the later IsShow() check its meaning: only the failed load can
    // have brought the list back.
    Ui()->UIChooseLevel->Show(false, false);
    // Drops the lines from the launch and from EnterGame(), so the message found below belongs to
    // this load.
    logs.clear();

    Game()->LoadAddressbleLevel(c.id);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Logged("back to the lobby"));
    EXPECT_FALSE(Game()->IsLevelLoading());
    EXPECT_FALSE(Game()->previousSceneOp);
    // In the cases begun from game 14, that game is not kept to fall back on; it is unloaded as
    // well.
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());

    // Nothing is stuck: the next load works.
    Game()->LoadAddressbleLevel(kGameB);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameB});
}
INSTANTIATE_TEST_SUITE_P(Cases, FailedLoadTest,
                         ::testing::Values(FailedLoadCase{"AbsentGame", 20, false},
                                           FailedLoadCase{"AbsentGameFromAGame", 20, true},
                                           FailedLoadCase{"IdOutsideTheList", 99, false},
                                           FailedLoadCase{"NegativeId", -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadingTest, RequestsQueuedBehindAFailedLoadStillRunInOrder) {
    Game()->LoadAddressbleLevel(20);  // absent
    Game()->LoadHome();
    Game()->LoadAddressbleLevel(kGameB);
    StepNeverTwoAtOnce();
    // The absent game reports nothing because no scene was ever built for it, and going home has
    // nothing to unload. Only the third request leaves events.
    EXPECT_EQ(FlowEvents(), (std::vector<std::string>{"load 43", "start 43"}));
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameB});
}

TEST_F(SceneLoadingTest, ASceneWithoutALevelManagerKeepsTheCoverButHomeStillWorks) {
    // Without a ProbeLevel nothing registers with the controller, and registration is what ends
    // the loading state.
    RegisterGame(30, false);
    Game()->LoadAddressbleLevel(30);
    engine::Runtime::StepSeconds(3);
    EXPECT_TRUE(Game()->IsLevelLoading());
    EXPECT_TRUE(CoverShown());
    // The scene change itself is over although the level still counts as loading. Keeping the two
    // apart lets the request to go home run instead of waiting for a registration that never
    // comes.
    EXPECT_FALSE(Game()->IsSceneChangePending());

    Game()->LoadHome();
    // Unlike Settle(), this wait leaves out IsLevelLoading() and rests on the change and the cover
    // alone.
    ASSERT_TRUE(
        engine::Runtime::StepUntil([this] { return !Game()->IsSceneChangePending() && !CoverShown(); }, 600));
    // Scenes are counted directly because LoadedGames() finds only probes and would be empty here
    // even with the scene still loaded.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
}

TEST_F(SceneLoadingTest, TheMachineIsNotTickedWhileALevelLoads) {
    struct Counting : FSMAction {
        using FSMAction::FSMAction;
        int updates = 0;
        int updatesWhileLoading = 0;
        void OnUpdate() override {
            ++updates;
            // The flag is read at the moment of each tick, so even a single update during a load
            // is recorded, which comparing totals afterwards could not show.
            if (GameManager::Instance->IsLevelLoading()) ++updatesWhileLoading;
        }
    };
    EnterGame(kGameA);
    auto counting = std::make_shared<Counting>(Game()->GameStateController->LobbyGameState());
    // The lobby state is already current after EnterGame(), so the new action starts receiving
    // updates without the state being entered again.
    Game()->GameStateController->LobbyGameState()->AddAction(counting);
    engine::Runtime::StepFrames(10);
    // Ten frames give exactly ten updates: the machine ticks once a frame when no level is
    // loading.
    EXPECT_EQ(counting->updates, 10);

    Game()->LoadAddressbleLevel(kGameB);
    // Reset after the request, so the final count covers only frames from the load onwards;
    // without this the first ten updates would satisfy the last check on their own.
    counting->updates = 0;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(counting->updatesWhileLoading, 0);
    EXPECT_GT(counting->updates, 0);  // ticked again once the next game registered
}

TEST_F(SceneLoadingTest, ASecondRegistrationReEntersTheLobbyState) {
    EnterGame(kGameA);
    CountLobbyEntries();
    int exits = 0;
    Game()->GameStateController->lobbyGameAction()->Exited.AddListener([&exits] { ++exits; });
    // Registers the manager that is already current. It is not ignored as a duplicate: the state
    // is left once and entered once.
    Game()->RegisterLevelManager(LevelManager::Instance());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(lobbyEnters, 1);
}

TEST_F(SceneLoadingTest, TheLobbyActionOpensTheHudOfTheMode) {
    struct HudCase {
        int id;
        TypeLevelPlay mode;
        bool normalHud, challengeHud;
    };
    // In normal mode game 43 gets the normal HUD while 42, 44, 46, 47 and 48 get none. Game 47
    // appears twice to show that challenge mode opens its own HUD even for a game without a normal
    // one.
    for (const HudCase& c :
         {HudCase{43, TypeLevelPlay::NORMAL, true, false}, HudCase{47, TypeLevelPlay::NORMAL, false, false},
          HudCase{42, TypeLevelPlay::NORMAL, false, false}, HudCase{44, TypeLevelPlay::NORMAL, false, false},
          HudCase{46, TypeLevelPlay::NORMAL, false, false}, HudCase{48, TypeLevelPlay::NORMAL, false, false},
          HudCase{47, TypeLevelPlay::CHALLENGE, false, true}}) {
        SCOPED_TRACE("game " + std::to_string(c.id) + " " + ToString(c.mode));
        RegisterGame(c.id);
        // All rows share one controller, so both HUDs and the clock flag are put back before each
        // load; otherwise a row could pass on what the previous one left.
        Ui()->UIInGameNormal->Show(false, false);
        Ui()->UIInGameChallenge->Show(false, false);
        Game()->typeLevelPlay = c.mode;
        Game()->isStartCount = false;
        Game()->LoadAddressbleLevel(c.id);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Ui()->UIInGameNormal->IsShow(), c.normalHud);
        EXPECT_EQ(Ui()->UIInGameChallenge->IsShow(), c.challengeHud);
        // Entering a game starts the clock by itself only in challenge mode.
        EXPECT_EQ(Game()->isStartCount, c.mode == TypeLevelPlay::CHALLENGE);
    }
}

TEST_F(SceneLoadingTest, AChallengeGameStartsTheClockAndLogsItsStart) {
    StartAnalytics();
    // Written after the launch, so the 7 in the event shows that the number stored at the time of
    // the load is used, not one remembered from the start.
    engine::Prefs::SetInt("LevelDisplay", 7);
    Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
    Game()->LoadAddressbleLevel(kGameA);
    ASSERT_TRUE(Settle());
    auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    // The level parameter is the campaign number 7, not the game id 14. Comparing whole vectors
    // also fixes the order, the integer type and the absence of further parameters.
    EXPECT_EQ(starts[0].parameters,
              (std::vector<platform::Parameter>{{"level", int32_t{7}}, {"mode_play", "CHALLENGE"}}));
    EXPECT_TRUE(Game()->isStartCount);
}

TEST_F(SceneLoadingTest, TimePlayFollowsTheScaledClock) {
    Game()->SetupStartCountTime();
    engine::Runtime::StepSeconds(1);
    const double afterOneSecond = Game()->TimePlay;
    EXPECT_NEAR(afterOneSecond, 1.0, 0.02);

    Game()->Pause();
    engine::Runtime::StepSeconds(2);
    // Exact equality is right here: at time scale 0 each frame adds nothing, so two paused seconds
    // leave the value unchanged.
    EXPECT_DOUBLE_EQ(Game()->TimePlay, afterOneSecond);

    Game()->Resume();
    engine::Runtime::StepSeconds(0.5);
    // One second before the pause, none during it and half a second after make 1.5. The tolerance
    // is twice the earlier one because two running stretches add up.
    EXPECT_NEAR(Game()->TimePlay, 1.5, 0.04);
    Game()->StopStartCountTime();
    const double stopped = Game()->TimePlay;
    engine::Runtime::StepSeconds(1);
    EXPECT_DOUBLE_EQ(Game()->TimePlay, stopped);
    Game()->SetupStartCountTime();
    // Stopping keeps the last value readable; setting up again starts from zero instead of
    // continuing.
    EXPECT_DOUBLE_EQ(Game()->TimePlay, 0);
}

TEST_F(SceneLoadingTest, PauseAndResumeSetTheTimeScaleAndTellTheirListeners) {
    std::vector<std::string> heard;
    // The listener notes the time scale it finds when called, which proves the order: the scale is
    // changed first and listeners are told afterwards. The other way round this would read "paused
    // 1.000000".
    Game()->GamePaused.AddListener(
        [&heard] { heard.push_back("paused " + std::to_string(engine::Time::timeScale)); });
    Game()->GameResumed.AddListener(
        [&heard] { heard.push_back("resumed " + std::to_string(engine::Time::timeScale)); });
    Game()->Pause();
    Game()->Resume();
    EXPECT_EQ(heard, (std::vector<std::string>{"paused 0.000000", "resumed 1.000000"}));
}

TEST_F(SceneLoadingTest, AGameOpenedFromALobbyPopupPlaysInNormalModeWithTheLobbyHidden) {
    // The mode and both counters start at values the call must change, and the lobby is opened
    // first, so every check below shows an effect of LoadOnlyLevel().
    Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
    Game()->numChooseVertical = 3;
    Game()->numChooseHorizontal = 2;
    Game()->OpenUIMain();
    Game()->LoadOnlyLevel(kGameA);
    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::NORMAL);
    EXPECT_EQ(Game()->numChooseVertical, 0);
    EXPECT_EQ(Game()->numChooseHorizontal, 0);
    EXPECT_EQ(Game()->CurrentMinigamePlaying, static_cast<LEVEL_NAME>(kGameA));
    // The key is the word ChooseLevel followed by the game id, and it reads 1 after this first
    // opening.
    EXPECT_EQ(engine::Prefs::GetInt("ChooseLevel14"), 1);
    // No frame has been stepped yet: the lobby is hidden within the call itself, before the game's
    // scene loads.
    EXPECT_FALSE(Ui()->UIChooseLevel->IsShow());
    EXPECT_FALSE(Ui()->UiTop->isTopStarShown);
    EXPECT_FALSE(Ui()->UiTop->isTopAvatarShown);
    EXPECT_FALSE(Ui()->NavigationBar->gameObject()->activeSelf());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGameA});
}

TEST_F(SceneLoadingTest, TheLevelManagersInstanceGoesWithItsScene) {
    EnterGame(kGameA);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    // The controller's own reference must be empty too, or code running in the lobby could still
    // reach a manager whose scene is gone.
    EXPECT_FALSE(Game()->currentLevelManager);
}

TEST_F(SceneLoadingTest, BackLobbyLevelUnloadsTheSecondScene) {
    EnterGame(kGameA);
    Game()->BackLobbyLevel();
    // Three frames are enough because this path does not wait for the cover, unlike LoadHome(),
    // which unloads only after 0.45 s.
    engine::Runtime::StepFrames(3);
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_FALSE(Game()->previousSceneOp);
    Game()->BackLobbyLevel();  // only the master scene: nothing to do
    engine::Runtime::StepFrames(3);
    // The count stays at 1: a repeated call must not unload the master scene, which holds the
    // controller itself.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

}  // namespace
