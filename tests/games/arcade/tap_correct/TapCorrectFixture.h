#pragma once
// The tap-correct scenes on the headless clock: either under the real master scene (game controller,
// player data, UI root, the shared end screens), over an in-memory store with recording analytics and
// audio, a seeded random source and a set wall clock; or run on their own, as a scene without a
// controller. Taps are pressed on a small screen, below the HUD strip and away from every widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/catalogue/ListLevels.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/arcade/tap_correct/TapCorrectBombManager.h"
#include "games/arcade/tap_correct/TapCorrectManagerDrill.h"
#include "games/arcade/tap_correct/TapCorrectScenes.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/arcade/tap_correct/TapCorrectStarManager.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/MasterSceneFixture.h"
#include "support/TestState.h"
#include "ui/LoadingCanvas.h"
#include "ui/UiController.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

class TapCorrectTest : public MasterSceneFixture {
protected:
    static constexpr int kScreenWidth = 216, kScreenHeight = 384;
    // Low in the screen, over the play field: no HUD, widget or screen is there during play.
    static constexpr engine::Vector2 kPlayPoint{108, 70};

    void SetUp() override {
        SetUpMaster(20261214, {2026, 12, 14, 10, 0, 0}, kScreenWidth, kScreenHeight);
        RegisterTapCorrectScenes();
    }

    // Opens the game from the lobby in normal mode, as its tile does, and waits until it plays.
    void PlayNormal(LEVEL_NAME level) {
        Game()->LoadOnlyLevel(ToInt(level));
        ASSERT_TRUE(Settle());
        Frames(2);  // the scene's Start has run
    }
    // Starts the campaign with this game as its current one, as the challenge button does.
    void PlayChallenge(LEVEL_NAME level, int campaignLevel = 3) {
        Data()->SetDisplayLevel(campaignLevel);
        Data()->SetDataLevel(ToInt(level));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    // The scene by itself, with no controller.
    void RunAlone(LEVEL_NAME level) {
        engine::SceneManager::LoadSceneAsync(SceneKeyOf(level), engine::LoadSceneMode::Single);
        Frames(3);
    }
    void GoHome() {
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }

    // ---- the controllers of the loaded scene ----

    static TapCorrectStarManager* Star() { return TapCorrectStarManager::Ins.get(); }
    static TapCorrectManagerDrill* Drill() { return TapCorrectManagerDrill::Ins.get(); }
    static TapCorrectBombManager* Bomb() { return TapCorrectBombManager::Ins.get(); }

    // Holds the tool's swing and puts its judged point `offset` to the right of the check point.
    // The distance then reads exactly |offset|: the check point is moved onto x = 0 first, where a float
    // offset is its own distance (near x = -2.07 no float lies exactly 0.4 away).
    static void HoldToolAt(engine::TweenAnimation* swing, engine::Transform* judged, engine::Transform* check,
                           float offset) {
        swing->Pause();
        engine::Vector3 at = check->position();
        check->SetPosition({0, at.y, at.z});
        engine::Transform* carriage = swing->transform();
        const engine::Vector3 from = judged->position() - carriage->position();
        carriage->SetPosition(engine::Vector3{offset, at.y, judged->position().z} - from);
    }
    static void HoldStarTool(float offset = 0) {
        HoldToolAt(Star()->doMoveLoop.get(), Star()->pointMoveUp.get(), Star()->pointCheck.get(), offset);
    }
    static void HoldDrill(float offset = 0) {
        HoldToolAt(Drill()->doMoveLoop.get(), Drill()->pointMoveUp.get(), Drill()->pointCheck.get(), offset);
    }
    // Holds the live point's pointer on its check mark (plus an offset).
    static void HoldPointer(int index, float offset = 0) {
        TapBomb* point = Bomb()->tapBombs[static_cast<size_t>(index)].get();
        point->doMovePointer->Pause();
        engine::Transform* pointer = point->Pointer()->transform();
        pointer->SetPosition(point->pointCheck->position() + engine::Vector3{offset, 0, 0});
    }

    // ---- time and input ----

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
    static void Seconds(double seconds) { Frames(FramesOf(seconds)); }
    // Frames stepped until the condition first holds, or -1.
    static int FramesUntil(const std::function<bool()>& condition, int limit = 900) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine::Runtime::StepFrames(1);
            if (condition()) return frame;
        }
        return -1;
    }
    // A press on the frame it is stepped, released on the next.
    static void Tap(engine::Vector2 at = kPlayPoint) {
        engine::Input::InjectPointer(at, true);
        engine::Runtime::StepFrames(1);
        engine::Input::InjectPointer(at, false);
        engine::Runtime::StepFrames(1);
    }
    static void Press(engine::Vector2 at = kPlayPoint) {
        engine::Input::InjectPointer(at, true);
        engine::Runtime::StepFrames(1);
    }
    static void Release(engine::Vector2 at = kPlayPoint) {
        engine::Input::InjectPointer(at, false);
        engine::Runtime::StepFrames(1);
    }

    // ---- what was reported ----

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static int AdCalls(const std::string& operation, const std::string& argument) {
        return static_cast<int>(std::count(TalmorAdManager::recordedCalls.begin(),
                                           TalmorAdManager::recordedCalls.end(),
                                           TalmorAdManager::RecordedCall{operation, argument}));
    }
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// The five scenes of the star manager.
inline const LEVEL_NAME kStarLevels[] = {LEVEL_NAME::LVL_TAP_BOBA, LEVEL_NAME::LVL_TAP_NEEDLE,
                                         LEVEL_NAME::LVL_TAP_PENCIL, LEVEL_NAME::LVL_TAP_COOKIE,
                                         LEVEL_NAME::LVL_TAP_RING};
