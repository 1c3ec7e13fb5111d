// The kit's shared pieces that hold logic: the tap, the first-play count, and the start-up of the
// mission widgets for the mode played. Under the real master scene, or with no controller at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "games/common/MiniGame.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {

using minigame::PlayMode;

// Tests the tap, the first-play count and the start of the mission widgets, each alone and under
// the controller of a loaded master scene. SetUp resets the state, fixes the screen size and
// registers the templates; LaunchMaster is called only where a controller is wanted. Taps go in as
// injected pointer input and are seen by a behaviour that asks every frame, so results depend on
// how many frames are stepped between press and release. The table-driven tests repeat SetUp and
// TearDown for each row.
class MiniGameKitTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 216, kScreenHeight = 384;
    static constexpr engine::Vector2 kPlayPoint{108, 70};  // low on the screen, where no HUD lies

    void SetUp() override {
        back = test_support::ResetForTest(20261214, {2026, 12, 14, 10, 0, 0});
        // The screen and the UI system each keep a size, and both must match for a pointer
        // position to hit the panel that lies there.
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::UISystem::SetScreenSize(kScreenWidth, kScreenHeight);
        engine::EventSystem::EnsureInstalled();
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        RegisterEndScreenTemplates();
        RegisterMasterScene();
    }
    void TearDown() override {
        test_support::ResetAfterTest();
        // The screen size is undone separately, after the general reset, so that it does not carry
        // over into other tests.
        engine::Screen::Reset();
    }

    GameManager* LaunchMaster() {
        EXPECT_TRUE(test_support::LoadMasterScene(kMasterSceneKey));
        test_support::StartAnalyticsService();
        // Start-up events are dropped, so a level_start found later comes from the mode helper.
        back.analytics->records.clear();
        return GameManager::Instance.get();
    }

    platform::RecordingBackends back;
};

// ---------------- the tap ----------------

// Asks for the tap on each frame, as a controller's Update does.
struct TapWatcher : engine::Behaviour {
    // One entry for each Update, so the position in the list tells which frame saw the tap.
    std::vector<bool> seen;
    void Update() override { seen.push_back(minigame::IsTap()); }
};

TEST_F(MiniGameKitTest, ATapIsAPressBeginningThisFrameAwayFromTheUi) {
    struct Case {
        const char* label;
        bool master;
        engine::Vector2 at;
        std::vector<bool> seen;  // the press frame, a held frame, the release frame
    };
    // The panel is anchored at the middle of the width and 0.92 of the height: on a 216 by 384
    // screen that is about (108, 353), so this point falls on it.
    const engine::Vector2 overPanel{108, 350};
    const std::vector<Case> cases = {
        {"alone, on the play field", false, kPlayPoint, {true, false, false}},
        {"alone, on a panel", false, overPanel, {false, false, false}},
        {"under the controller, on the play field", true, kPlayPoint, {true, false, false}},
        {"under the controller, on a panel", true, overPanel, {false, false, false}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.master) {
            ASSERT_NE(LaunchMaster(), nullptr) << c.label;
        }
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 50;
        UiBuild::Panel("Panel", canvas->transform(),
                       {.anchor = {0.5f, 0.92f}, .size = {1080, 300}, .color = {0, 0, 0, 1}});
        auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<TapWatcher>();
        engine::Runtime::StepFrames(1);
        // Forgets the frame that was stepped to settle the new objects, leaving the press frame as
        // the first entry.
        watcher->seen.clear();

        engine::Input::InjectPointer(c.at, true);
        // Two frames with the pointer down give the press and the hold, and the single frame after
        // the release gives the third entry. Only the first may be true, and only away from the
        // panel.
        engine::Runtime::StepFrames(2);
        engine::Input::InjectPointer(c.at, false);
        engine::Runtime::StepFrames(1);
        EXPECT_EQ(watcher->seen, c.seen) << c.label;
        TearDown();
    }
}

// ---------------- the first-play count ----------------

TEST_F(MiniGameKitTest, EachMiniGameCountsOnePlayOnceAndAloneNothingCounts) {
    minigame::CountFirstPlay();  // no controller, no player data: nothing to count, no crash
    GameManager* controller = LaunchMaster();
    ASSERT_NE(controller, nullptr);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // Expectations are relative to this value, so the test does not depend on what the player data
    // starts with.
    const int before = data->GetNumberGamesPlayed();

    struct Step {
        LEVEL_NAME playing;
        int played;  // the count after this game's first end
    };
    // The steps share the same player data. The repeat of the first game adds nothing, the second
    // game adds one, and returning to the first still adds nothing, which shows that each game is
    // remembered and not just the latest one.
    const std::vector<Step> steps = {{LEVEL_NAME::LVL_TAP_BOBA, before + 1},
                                     {LEVEL_NAME::LVL_TAP_BOBA, before + 1},
                                     {LEVEL_NAME::LVL_TAP_BOMB, before + 2},
                                     {LEVEL_NAME::LVL_TAP_BOBA, before + 2}};
    for (const Step& step : steps) {
        controller->CurrentMinigamePlaying = step.playing;
        minigame::CountFirstPlay();
        EXPECT_EQ(data->GetNumberGamesPlayed(), step.played) << ToString(step.playing);
        EXPECT_TRUE(data->IsFireEventPlayedMinigames(step.playing));
    }
}

// ---------------- the mode helper ----------------

// A game that only notes the countdown's end.
struct TimedGame : engine::Behaviour {
    int timeUps = 0;
    void TimeUp() { ++timeUps; }
};

TEST_F(MiniGameKitTest, TheWidgetsStartForTheModePlayed) {
    struct Case {
        PlayMode mode;
        bool counts;
        // Shown and running out are kept apart: with no counter, the clock is visible alone and in
        // normal mode, yet its end never reaches the game.
        bool timeShown, timeRunsOut;  // the countdown on screen; its end reaches the game
        bool countShown;
        bool logged;  // the endless play log began (a level_start of the game)
    };
    // Challenge always shows a running clock and hides the counter. The other two modes show the
    // counter if there is one and the clock if there is not, and differ only in that normal mode
    // begins the log.
    const std::vector<Case> cases = {
        {PlayMode::ALONE, true, false, false, true, false},
        {PlayMode::ALONE, false, true, false, false, false},
        {PlayMode::NORMAL, true, false, false, true, true},
        {PlayMode::NORMAL, false, true, false, false, true},
        {PlayMode::CHALLENGE, true, true, true, false, false},
        {PlayMode::CHALLENGE, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Each row starts from a clean state, so a controller launched for one row is not there
        // for a row played alone.
        SetUp();
        const std::string label =
            std::to_string(static_cast<int>(c.mode)) + (c.counts ? " counting" : " without a counter");
        if (c.mode != PlayMode::ALONE) {
            GameManager* controller = LaunchMaster();
            ASSERT_NE(controller, nullptr);
            controller->CurrentMinigamePlaying = LEVEL_NAME::LVL_TAP_BOBA;
            controller->typeLevelPlay =
                c.mode == PlayMode::CHALLENGE ? TypeLevelPlay::CHALLENGE : TypeLevelPlay::NORMAL;
        }
        engine::GameObject* root = engine::GameObject::Create("Game");
        auto* game = root->AddComponent<TimedGame>();
        MissionTime* time = InstantiateMissionTime(root->transform());
        MissionCount* count = c.counts ? InstantiateMissionCount(root->transform()) : nullptr;
        ASSERT_TRUE(time && (count || !c.counts));
        time->numTime = 1;
        minigame::EndlessPlayLog log;

        // This form takes the game and its method for the countdown's end directly instead of an
        // options object, and returns the mode it found.
        EXPECT_EQ(minigame::StartMode(*game, {time, count}, log, &TimedGame::TimeUp), c.mode) << label;
        EXPECT_EQ(time->gameObject()->activeSelf(), c.timeShown) << label;
        if (count) {
            EXPECT_EQ(count->gameObject()->activeSelf(), c.countShown) << label;
            if (c.countShown) {
                // An active widget alone is not enough: the plain number used outside challenge
                // must be showing too.
                EXPECT_TRUE(count->txtNumNowNormal->gameObject()->activeSelf()) << label;
            }
        }
        EXPECT_EQ(!back.analytics->Events("level_start").empty(), c.logged) << label;
        engine::Runtime::StepFrames(150);  // past the countdown's end
        // The count is exact, so a countdown that reports its end twice fails too.
        EXPECT_EQ(game->timeUps, c.timeRunsOut ? 1 : 0) << label;
        TearDown();
    }
}

}  // namespace
