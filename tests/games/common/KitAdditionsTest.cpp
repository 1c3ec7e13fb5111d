// The kit's pieces for the one-screen games: the start of the widgets by mode and options, the self-
// ending play log, stored counters read back safely, scene-scoped settings and camera, and one level
// manager per scene. Under the real master scene, or with no controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "core/level/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "games/common/Counters.h"
#include "games/common/MiniGame.h"
#include "games/common/SceneKit.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/UiController.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {

using minigame::PlayMode;

// Runs the kit's shared pieces against a real master scene, or with no controller where a game is
// played alone. SetUp resets the test state and registers the templates, and LaunchMaster then
// loads the scene and hands back its controller, so it must come before anything that expects one.
// Analytics are read from the recording backends kept in the fixture, and stored values through
// Prefs. Tests that build a scene destroy its root and step a frame before checking what was given
// back.
class KitAdditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first and the registrations follow, so that LaunchMaster finds the
        // templates and the master scene in place.
        back = test_support::ResetForTest(20261214, {2026, 12, 14, 10, 0, 0});
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        RegisterEndScreenTemplates();
        RegisterMasterScene();
    }
    void TearDown() override { test_support::ResetAfterTest(); }

    // Returns null when the scene gives no controller, so callers assert on the result. The mode
    // is set here because StartMode takes it from the controller rather than from an argument.
    GameManager* LaunchMaster(TypeLevelPlay mode = TypeLevelPlay::NORMAL) {
        EXPECT_TRUE(test_support::LoadMasterScene(kMasterSceneKey));
        test_support::StartAnalyticsService();
        // Drops whatever was recorded while the scene loaded, so the event counts in the tests
        // start from zero.
        back.analytics->records.clear();
        GameManager* controller = GameManager::Instance.get();
        if (controller) {
            controller->CurrentMinigamePlaying = LEVEL_NAME::LVL_TAP_BOBA;
            controller->typeLevelPlay = mode;
        }
        return controller;
    }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }

    platform::RecordingBackends back;
};

// A game that notes what its widgets tell it.
struct NotedGame : engine::Behaviour {
    int timeUps = 0, missionsDone = 0;
    void TimeUp() { ++timeUps; }
    void MissionDone() { ++missionsDone; }
};

TEST_F(KitAdditionsTest, StartModeSetsTheWidgetsByModeAndOptions) {
    // One row gives the mode and options, then what the widgets should look like. timeShown and
    // timeRuns are separate because a clock can be on screen without ever reporting its end, as in
    // the normal row with no counter.
    struct Case {
        const char* label;
        PlayMode mode;
        bool counts;
        minigame::StartOptions options;
        bool timeShown, timeRuns, countShown, targetDrawn;
        int started;  // the level of the level_start event, -1 for none
    };
    // An event is expected only in normal mode, with level 0 when the options name none. Alone and
    // in challenge the log is not begun, so those rows carry -1.
    const std::vector<Case> cases = {
        {"alone, counting", PlayMode::ALONE, true, {}, false, false, true, false, -1},
        {"alone, countdown kept",
         PlayMode::ALONE,
         false,
         {.countdownInNormal = true},
         true,
         true,
         false,
         false,
         -1},
        {"normal, counting, level 4", PlayMode::NORMAL, true, {.level = 4}, false, false, true, false, 4},
        {"normal, no count, clock shown", PlayMode::NORMAL, false, {}, true, false, false, false, 0},
        {"normal, no count, clock hidden",
         PlayMode::NORMAL,
         false,
         {.hideCountdownInNormal = true},
         false,
         false,
         false,
         false,
         0},
        {"normal, countdown running",
         PlayMode::NORMAL,
         true,
         {.level = 2, .countdownInNormal = true},
         true,
         true,
         true,
         false,
         2},
        {"normal, target and countdown as in challenge",
         PlayMode::NORMAL,
         true,
         {.countdownInNormal = true, .targetInNormal = true},
         true,
         true,
         true,
         true,
         0},
        {"challenge, counter hidden", PlayMode::CHALLENGE, true, {}, true, true, false, false, -1},
        {"challenge, target drawn",
         PlayMode::CHALLENGE,
         true,
         {.challengeTarget = true},
         true,
         true,
         true,
         true,
         -1},
        {"challenge, bare target, no lose screen",
         PlayMode::CHALLENGE,
         true,
         {.challengeTarget = true, .customTarget = true, .countdownLoseScreen = false},
         true,
         true,
         true,
         true,
         -1},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh state by calling SetUp and TearDown by hand, on top of the calls
        // the framework makes around the whole test. Both must therefore bear being run again. If
        // an ASSERT leaves the loop early, the framework's own TearDown still cleans up.
        SetUp();
        if (c.mode != PlayMode::ALONE) {
            const TypeLevelPlay type =
                c.mode == PlayMode::CHALLENGE ? TypeLevelPlay::CHALLENGE : TypeLevelPlay::NORMAL;
            ASSERT_NE(LaunchMaster(type), nullptr);
        }
        engine::GameObject* root = engine::GameObject::Create("Game");
        auto* game = root->AddComponent<NotedGame>();
        MissionTime* time = InstantiateMissionTime(root->transform());
        MissionCount* count = c.counts ? InstantiateMissionCount(root->transform()) : nullptr;
        ASSERT_TRUE(time);
        // A short countdown, so that the frames stepped at the end of the row run past it.
        time->numTime = 1;
        minigame::EndlessPlayLog log;
        // The row is const and shared, so the callbacks, which are bound to this row's game
        // object, go into a copy.
        minigame::StartOptions options = c.options;
        options.onTimeUp = minigame::Bound(*game, &NotedGame::TimeUp);
        options.onMissionDone = minigame::Bound(*game, &NotedGame::MissionDone);

        EXPECT_EQ(minigame::StartMode({time, count}, log, options), c.mode) << c.label;
        EXPECT_EQ(time->gameObject()->activeSelf(), c.timeShown) << c.label;
        // The flag is the inverse of countdownLoseScreen: the last row alone turns the lose screen
        // off, so it alone expects true here.
        EXPECT_EQ(time->isNotOnly5s, !c.options.countdownLoseScreen) << c.label;
        if (count) {
            EXPECT_EQ(count->gameObject()->activeSelf(), c.countShown) << c.label;
            // A target counts as drawn when numMission is above zero; without one it stays at zero
            // or below.
            EXPECT_EQ(count->numMission > 0, c.targetDrawn) << c.label;
            if (c.targetDrawn) {
                // Counts up one at a time and asks after each step, as play would, until the drawn
                // target is reached. The target's size is not fixed by the test, so the loop takes
                // it from the widget.
                for (int i = 0; i < count->numMission; ++i) {
                    ++count->numNow;
                    count->CheckMissionDone();
                }
                // At least one call is asked for, not exactly one: the test leaves open whether
                // the widget reports again.
                EXPECT_GE(game->missionsDone, 1) << c.label;
            }
        }
        const auto starts = Events("level_start");
        // Checked before any frame is stepped, so the event has to come from StartMode itself.
        ASSERT_EQ(starts.size(), c.started < 0 ? 0u : 1u) << c.label;
        if (c.started >= 0) {
            EXPECT_EQ(IntParameter(starts[0], "level"), c.started) << c.label;
        }
        engine::Runtime::StepFrames(150);  // past the countdown's end
        // Exactly one call when the countdown runs, so a repeated report fails as well as a
        // missing one.
        EXPECT_EQ(game->timeUps, c.timeRuns ? 1 : 0) << c.label;
        TearDown();
    }
}

TEST_F(KitAdditionsTest, AGameThatEndsByItselfLogsThenLeavingLogsNothingMore) {
    GameManager* controller = LaunchMaster();
    ASSERT_NE(controller, nullptr);
    minigame::EndlessPlayLog log;
    // Begin ties the log to the controller and to level 3, the level that the win event must carry
    // later.
    log.Begin(*controller, 3);
    engine::Runtime::StepFrames(30);
    log.LogEnd();
    // The second LogEnd and the leaving after it must add nothing: once an end is logged, the log
    // is closed until it begins again.
    log.LogEnd();
    log.LogOnLeaving();
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 3);
    // An endless game's leaving is its one end.
    minigame::EndlessPlayLog endless;
    endless.Begin(*controller);
    endless.LogOnLeaving();
    endless.LogOnLeaving();
    // The total is two: one win from the first log and one from this log, although it was left
    // twice.
    EXPECT_EQ(Events("level_win").size(), 2u);
}

TEST_F(KitAdditionsTest, TheWinsCheerClosesTheHudsItsFormSays) {
    GameManager* controller = LaunchMaster();
    ASSERT_NE(controller, nullptr);
    UiController* ui = controller->uiController.get();
    ASSERT_TRUE(ui && ui->UIInGameNormal && ui->UIEmoji);
    struct Case {
        minigame::WinCheer form;
        bool normalOpen, emojiShown;
    };
    // The rows differ in which HUDs the cheer closes: the first leaves the normal HUD open, the
    // second closes it and shows the emoji, the third closes it and shows no emoji.
    for (const Case& c : {Case{minigame::WinCheer::EMOJI_CHALLENGE_HUD, true, true},
                          Case{minigame::WinCheer::EMOJI_BOTH_HUDS, false, true},
                          Case{minigame::WinCheer::NORMAL_HUD_ONLY, false, false}}) {
        // Every row starts with the normal HUD open and the emoji hidden, so the outcome of the
        // previous row cannot pass for this one's.
        ui->UIInGameNormal->Show(true, false);
        ui->UIEmoji->Show(false, false);
        engine::Runtime::StepFrames(2);
        minigame::CheerWin(c.form);
        engine::Runtime::StepFrames(2);
        EXPECT_EQ(ui->UIInGameNormal->IsShow(), c.normalOpen) << static_cast<int>(c.form);
        EXPECT_EQ(ui->UIEmoji->IsShow(), c.emojiShown) << static_cast<int>(c.form);
    }
}

// ---------------- stored counters ----------------

TEST_F(KitAdditionsTest, StoredCountersReadOutOfRangeValuesAsTheirFirst) {
    struct Case {
        const char* label;
        int first;
        // Empty means that the key is absent from Prefs, which is a different case from a stored
        // zero.
        std::optional<int> stored;
        int read, advanced;
    };
    // Three authored levels.
    const std::vector<Case> cases = {
        {"1-based, absent", 1, std::nullopt, 1, 2}, {"1-based, in range", 1, 2, 2, 3},
        {"1-based, the last", 1, 3, 3, 1},          {"1-based, past the end", 1, 7, 1, 2},
        {"1-based, negative", 1, -2, 1, 2},         {"0-based, absent", 0, std::nullopt, 0, 1},
        {"0-based, the last", 0, 2, 2, 0},          {"0-based, past the end", 0, 3, 0, 1},
    };
    // With three levels the valid values are 1 to 3 or 0 to 2, depending on the first. A stored 7
    // in the 1-based counter reads as 1 and advances to 2, while a stored 3 is valid and wraps to
    // 1.
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetInt("currentLevelTest", *c.stored);
        minigame::LevelCounter counter("currentLevelTest", 3, c.first);
        EXPECT_EQ(counter.Get(), c.read) << c.label;
        // Index starts at zero whatever the first value is: a stored 3 in a 1-based counter gives
        // index 2, fit for addressing a list.
        EXPECT_EQ(counter.Index(), c.read - c.first) << c.label;
        EXPECT_EQ(counter.Advance(), c.advanced) << c.label;
        // Advance must also write the new value, or the next start of the game would repeat the
        // level.
        EXPECT_EQ(engine::Prefs::GetInt("currentLevelTest"), c.advanced) << c.label;
    }
}

TEST_F(KitAdditionsTest, TheChosenIndexOfAnotherGamesStripReadsAsTheFirstAndIsWrittenBack) {
    // Asked before the master scene is loaded, since this is the one moment in the test without a
    // controller.
    EXPECT_EQ(minigame::ChosenIndex(minigame::StripAxis::HORIZONTAL, 4), 0);  // no controller
    GameManager* controller = LaunchMaster();
    ASSERT_NE(controller, nullptr);
    struct Case {
        int stored, read;
    };
    // A strip of four items allows 0 to 3. The stored 4 is the nearest value past the end, and 9
    // and -1 lie further out on either side; all three read as 0.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{4, 0}, Case{9, 0}, Case{-1, 0}}) {
        controller->numChooseHorizontal = c.stored;
        controller->numChooseVertical = c.stored;
        EXPECT_EQ(minigame::ChosenIndex(minigame::StripAxis::HORIZONTAL, 4), c.read) << c.stored;
        // The corrected index is put back into the controller, so other code reading the field
        // directly agrees with what the game uses.
        EXPECT_EQ(controller->numChooseHorizontal, c.read) << c.stored;
        EXPECT_EQ(minigame::ChosenIndex(minigame::StripAxis::VERTICAL, 4), c.read) << c.stored;
        EXPECT_EQ(controller->numChooseVertical, c.read) << c.stored;
    }
}

TEST_F(KitAdditionsTest, TheUnlockedListSkipsItemsBehindAVideoAndWraps) {
    engine::GameObject* root = engine::GameObject::Create("Strip");
    auto* strip = root->AddComponent<UIChooseItem>();
    // The item's number is appended to this prefix to form its Prefs key, so "TestVideo_1" marks
    // the video of item 1 as watched.
    strip->stringDataVideo = "TestVideo_";
    strip->isVideo = {false, true, false, true, false};  // items 0, 2 and 4 are free
    struct Case {
        const char* label;
        std::optional<int> stored;
        int current, next;
    };
    // The stored number is a position in the list of free items, not an item number. With 0, 2 and
    // 4 free, a stored 1 means item 2 and the next is item 4; a stored 2 means item 4 and wraps to
    // item 0; a stored 3 is past the end and reads as the first.
    for (const Case& c :
         {Case{"absent", std::nullopt, 0, 2}, Case{"in range", 1, 2, 4}, Case{"the last", 2, 4, 0},
          Case{"past the end", 3, 0, 2}, Case{"negative", -1, 0, 2}}) {
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetInt("itemPosition", *c.stored);
        minigame::UnlockedList list("itemPosition", 5, strip);
        EXPECT_EQ(list.items(), (std::vector<int>{0, 2, 4})) << c.label;
        EXPECT_EQ(list.Current(), c.current) << c.label;
        EXPECT_EQ(list.Next(), c.next) << c.label;
        // Next moves the stored position as well as returning the item, so Current must now agree
        // with it.
        EXPECT_EQ(list.Current(), c.next) << c.label;
    }
    // A watched video frees its item; with every item behind a video the item is 0.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("TestVideo_1", 1);
    EXPECT_EQ(minigame::UnlockedList("itemPosition", 5, strip).items(), (std::vector<int>{0, 1, 2, 4}));
    strip->isVideo = {true, true};
    // Also clears the watched mark of item 1, which would otherwise leave one item free in this
    // two-item strip.
    engine::Prefs::DeleteAll();
    minigame::UnlockedList none("itemPosition", 2, strip);
    EXPECT_TRUE(none.items().empty());
    EXPECT_EQ(none.Current(), 0);
    EXPECT_EQ(none.Next(), 0);
}

// ---------------- scene-scoped settings, camera and level manager ----------------

struct OwnController : LevelManager {
    // Left empty because the test needs only a level manager of its own type to be registered.
    void StartLevel() override {}
};

TEST_F(KitAdditionsTest, SceneSettingsAreGivenBackWhenTheSceneGoes) {
    using minigame::PhysicsLayer;
    // Set to the opposite of what the scene asks for, so that both applying the setting and giving
    // it back show as a change.
    engine::Physics2D::IgnoreLayerCollision(8, 10, true);
    const std::string interactableBefore = engine::Physics2D::LayerToName(8);
    // Kept from before the scene is built; the checks at the end compare with these rather than
    // with fixed defaults.
    const int frameRate = engine::Time::targetFrameRate, vSync = engine::QualitySettings::vSyncCount;
    minigame::SceneKit kit = minigame::BuildSceneKit(
        {.rootName = "SettingsScene",
         .settings = {.targetFrameRate = 120,
                      .vSyncCount = 0,
                      .collisionPairs = {{PhysicsLayer::INTERACTABLE, PhysicsLayer::THINGS, true},
                                         {PhysicsLayer::THINGS, PhysicsLayer::THINGS, false}},
                      .physicsLayers = {PhysicsLayer::THINGS, PhysicsLayer::CURRENT_DRAWING}}});
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(engine::Time::targetFrameRate, 120);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    // The third value of a collision pair says whether the layers collide, while the physics call
    // asks whether they are ignored, so true in the settings reads as false here.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 10));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(10, 10));
    EXPECT_EQ(engine::Physics2D::NameToLayer("Things"), 10);
    EXPECT_EQ(engine::Physics2D::NameToLayer("CurrentDrawing"), 9);
    engine::Destroy(kit.root);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(engine::Time::targetFrameRate, frameRate);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, vSync);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(10, 10));
    // Layer 10 loses the name the scene gave it, and looking up an unknown name yields -1.
    EXPECT_EQ(engine::Physics2D::NameToLayer("Things"), -1);
    EXPECT_EQ(engine::Physics2D::LayerToName(8), interactableBefore);
}

TEST_F(KitAdditionsTest, AnOwnCameraHidesTheControllersAndTheMainCameraComesBackAsTheLobbyHadIt) {
    GameManager* controller = LaunchMaster();
    ASSERT_TRUE(controller && controller->mainCamera && controller->mainCamera->GetCamera());
    engine::Camera* lobby = controller->mainCamera->GetCamera();
    // Read before the kit is built, since the second scene below recolours this very camera.
    const engine::Color lobbyBackground = lobby->backgroundColor;
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = "OwnCamera",
                                                      .cameraSize = 9,
                                                      .ownCamera = true,
                                                      .cameraBackground = engine::Color{1, 0, 0, 1}});
    engine::Runtime::StepFrames(2);
    // The lobby's camera is switched off while the scene has its own, and must be active again
    // once that scene is gone.
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    engine::Camera* own = minigame::MainCamera();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, lobby);
    EXPECT_EQ(own->orthographicSize, 9);
    EXPECT_EQ(own->backgroundColor, (engine::Color{1, 0, 0, 1}));
    engine::Destroy(kit.root);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(lobby->gameObject()->activeSelf());
    EXPECT_EQ(minigame::MainCamera(), lobby);
    EXPECT_EQ(lobby->backgroundColor, lobbyBackground);

    // A scene that moves the controller's camera: size, place, background and tweens come back.
    kit = minigame::BuildSceneKit(
        {.rootName = "MovingCamera", .cameraSize = 20, .cameraBackground = engine::Color{0, 0, 1, 1}});
    engine::Runtime::StepFrames(2);
    // Without ownCamera the scene borrows the controller's camera, so the same object carries the
    // new size and background and has to be restored afterwards.
    EXPECT_EQ(minigame::MainCamera(), lobby);
    EXPECT_EQ(lobby->orthographicSize, 20);
    EXPECT_EQ(lobby->backgroundColor, (engine::Color{0, 0, 1, 1}));
    // A move of 5 seconds is still under way when the scene is destroyed, which is the case being
    // tested.
    engine::DOMove(lobby->transform(), {0, 30, -10}, 5);
    engine::Runtime::StepFrames(30);
    engine::Destroy(kit.root);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(engine::Tweens::IsTweening(lobby->transform()));
    // These extra frames would expose a surviving tween: it would carry the camera away from its
    // restored place.
    engine::Runtime::StepFrames(30);
    EXPECT_EQ(lobby->transform()->position(), (engine::Vector3{0, 0, -10}));
    EXPECT_EQ(lobby->orthographicSize, minigame::kLobbyCameraSize);
    EXPECT_EQ(lobby->backgroundColor, lobbyBackground);
}

TEST_F(KitAdditionsTest, OneLevelManagerPerSceneRegistersWithTheController) {
    GameManager* controller = LaunchMaster();
    ASSERT_NE(controller, nullptr);
    for (bool own : {false, true}) {
        minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = "Managed", .ownLevelManager = own});
        // Added before the first frame is stepped, so the scene's own manager is there when
        // registration takes place.
        OwnController* game = own ? kit.root->AddComponent<OwnController>() : nullptr;
        engine::Runtime::StepFrames(2);
        // One manager in both rounds: the kit supplies it when ownLevelManager is false and adds
        // none when it is true.
        EXPECT_EQ(kit.root->GetComponentsInChildren<LevelManager>().size(), 1u) << own;
        ASSERT_NE(controller->LevelManager(), nullptr) << own;
        if (own) {
            EXPECT_EQ(controller->LevelManager(), game);
        }
        // The scene goes before the next round, so the manager found there cannot be the one from
        // this round.
        engine::Destroy(kit.root);
        engine::Runtime::StepFrames(1);
    }
}

}  // namespace
