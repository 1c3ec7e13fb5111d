#pragma once
// Test tube catch on the headless clock under the real master scene (game controller, player data, the
// shared end screens) over an in-memory store with recording analytics, a seeded random source and a
// set wall clock. The finger is the injected pointer; screen points are pixels from the bottom left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/arcade/test_tube/TestTubeController.h"
#include "games/arcade/test_tube/TestTubeScenes.h"
#include "games/common/MiniGame.h"
#include "platform/device/Device.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"

class TestTubeTest : public MasterSceneFixture {
protected:
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CATCH_CUBE;
    static constexpr const char* kWinKey = TestTube::LevelController::kWinKey;
    using Vector2 = engine::Vector2;
    using GameState = TestTube::GameState;
    using Controller = TestTube::LevelController;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kScreenWidth, kScreenHeight);
        RegisterTestTubeScenes();
        engine::Audio::ClearRecorded();
    }
    void PlayNormal() {
        Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
        Game()->LoadOnlyLevel(ToInt(kLevel));
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    void PlayChallenge() {
        Data()->SetDisplayLevel(17);
        Data()->SetDataLevel(ToInt(kLevel));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    void Play(bool challenge) {
        if (challenge)
            PlayChallenge();
        else
            PlayNormal();
    }
    void GoHome() {
        if (down_) Release();
        Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }

    static Controller* Manager() { return Controller::Ins(); }
    static TestTube::Hand* HandOf() { return Manager()->hand.get(); }
    static Vector2 HandAt() {
        const engine::Vector3 p = HandOf()->transform()->position();
        return {p.x, p.y};
    }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    // The finger: put down, moved while down, lifted.
    void Press(Vector2 at) {
        finger_ = at;
        down_ = true;
        engine::Input::InjectPointer(at, true);
        Frames(1);
    }
    void MoveTo(Vector2 at) {
        finger_ = at;
        engine::Input::InjectPointer(at, true);
        Frames(1);
    }
    void Release() {
        down_ = false;
        engine::Input::InjectPointer(finger_, false);
        Frames(1);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release();
    }
    // A screen point over a world point.
    static Vector2 ScreenOf(Vector2 world) {
        const engine::Vector3 s = minigame::MainCamera()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Where the finger goes for the hand to stand at this world point.
    static Vector2 FingerFor(Vector2 handAt) { return ScreenOf({handAt.x, handAt.y - Controller::kHandAboveFinger}); }

    // Starts the game with a tap on the open field and lets the rest of the first three seconds pass
    // short of the first drop.
    void StartGame() {
        Tap({kScreenWidth * 0.5f, kScreenHeight * 0.6f});
        ASSERT_EQ(Manager()->gameState, GameState::IN_GAME);
    }

    // Drops this hanging tube now, as the game's own drop does.
    static TestTube::Tube* DropNow(size_t index) {
        Controller* game = Manager();
        engine::Ref<TestTube::Tube> tube = game->listTubes[index];
        game->listTubes.erase(game->listTubes.begin() + static_cast<long>(index));
        tube->Drop();
        game->droppedTubes.push_back(tube);
        return tube.get();
    }

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static std::vector<platform::AnalyticsRecord> Own(std::vector<platform::AnalyticsRecord> records) {
        std::erase_if(records, [](const platform::AnalyticsRecord& r) {
            return TextParameter(r, "mode_play") != "LVL_CATCH_CUBE";
        });
        return records;
    }
    static int Started(const std::string& clip) {
        const auto events = engine::Audio::Recorded().events;
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEventKind::STARTED && e.clip == clip;
        }));
    }
    static std::vector<int> Pulses() {
        std::vector<int> out;
        for (const auto& call : platform::Device::Vibration().Calls()) out.push_back(call.milliseconds);
        return out;
    }

    Vector2 finger_{};
    bool down_ = false;
};
