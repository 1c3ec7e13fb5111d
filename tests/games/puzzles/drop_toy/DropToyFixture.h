#pragma once
// Drop toy on the headless clock: under the real master scene (game controller, player data, UI root,
// the shared end screens) over an in-memory store with recording analytics, a seeded random source and
// a set wall clock; or the scene on its own. Drops are taps on the open field; toys can also be placed
// by hand where a test needs them to fall, wired to the game as the claw wires its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzles/drop_toy/DropToyContrller.h"
#include "games/puzzles/drop_toy/DropToyData.h"
#include "games/puzzles/drop_toy/DropToyScenes.h"
#include "platform/device/Device.h"
#include "services/ads/TalmorAdManager.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

class DropToyTest : public MasterSceneFixture {
protected:
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_DROP_TOY;
    static constexpr const char* kWinKey = DropToyContrller::kWinKey;
    using Vector2 = engine::Vector2;
    using GameState = DropToy::GameState;  // shadows the game controller's machine states here

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kScreenWidth, kScreenHeight);
        RegisterDropToyScenes();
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
        Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }

    static DropToyContrller* Manager() { return DropToyContrller::Ins(); }
    static MissionCount* Count() { return Manager()->missionCount.get(); }
    static MissionTime* Clock() { return Manager()->missionTime.get(); }
    static float GroundX() { return Manager()->objGround->localPosition().x; }
    static const DropToyData& Authored() {
        static const DropToyData data = LoadDropToyData(kDropToyDataFile);
        return data;
    }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    // A tap at a screen point (pixels, y down).
    static void TapScreen(Vector2 at) {
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    // A tap on the open field, between the pegs and the slopes, clear of the HUD.
    static void TapField() { TapScreen({kScreenWidth * 0.5f, kScreenHeight * 0.55f}); }
    static void TapButton(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        TapScreen(engine::ui::GetRectTransform(button->gameObject())->ScreenCenter());
    }

    // A toy placed at a world point and wired to the game as a dropped one.
    static DropToy::Toy* PlaceToy(Vector2 at, int picture = 0) {
        DropToyContrller* game = Manager();
        engine::GameObject* object = engine::Templates::Instantiate(kDropToyTemplate, game->transform());
        object->transform()->SetPosition({at.x, at.y, 0});
        auto* toy = object->GetComponent<DropToy::Toy>();
        toy->Setup(game->listSprToys[static_cast<size_t>(picture)]);
        toy->ActExitDone.AddListener(game, [game] { game->OnExitDone(); });
        game->droppedToys.emplace_back(toy);
        return toy;
    }
    // Over the middle of the basket's floor, inside its sides.
    static Vector2 AboveExit(float dx = 0) { return {GroundX() + dx, Authored().groundY + 0.4f}; }
    // On the room's floor beside the basket, away from it.
    static Vector2 BesideBasket() {
        const float side = GroundX() > 0 ? -1.f : 1.f;
        return {side * (Authored().wallX - 0.8f), Authored().wallBottom + Authored().toyRadius + 0.05f};
    }

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static int Started(const std::string& clip) {
        const auto events = engine::Audio::Recorded().events;
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEventKind::STARTED && e.clip == clip;
        }));
    }
    static std::vector<std::string> StartedOf(const std::vector<std::string>& clips) {
        std::vector<std::string> out;
        for (const auto& e : engine::Audio::Recorded().events)
            if (e.kind == engine::AudioEventKind::STARTED && std::find(clips.begin(), clips.end(), e.clip) != clips.end())
                out.push_back(e.clip);
        return out;
    }
    static std::vector<int> Pulses() {
        std::vector<int> out;
        for (const auto& call : platform::Device::Vibration().Calls()) out.push_back(call.milliseconds);
        return out;
    }
};
