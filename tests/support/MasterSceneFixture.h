#pragma once
// A game's tests under the real master scene, headless: the sandbox reset with a seed and a date, a
// screen of the given size, the templates the master scene builds from, logs caught, and the calls
// that launch the master scene and wait for it to settle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "platform/device/Device.h"
#include "services/ads/TalmorAdManager.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/LoadingCanvas.h"
#include "ui/UiController.h"
#include "ui/end_screens/EndScreenTemplates.h"

class MasterSceneFixture : public ::testing::Test {
protected:
    // The game's own scenes are registered by the caller after this.
    void SetUpMaster(uint64_t seed, const engine::DateTime& now, int width, int height) {
        back = test_support::ResetForTest(seed, now);
        engine::Screen::SetSize(width, height);
        engine::UISystem::SetScreenSize(width, height);
        engine::EventSystem::EnsureInstalled();
        TalmorAdManager::ClearRecorded();
        platform::Device::Vibration().ClearCalls();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        RegisterEndScreenTemplates();
        RegisterMasterScene();
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(true);
        test_support::ResetAfterTest();
        engine::Screen::Reset();
    }

    GameManager* LaunchMaster() {
        test_support::LoadMasterScene(kMasterSceneKey);
        test_support::StartAnalyticsService();
        back.analytics->records.clear();
        EXPECT_TRUE(Settle());
        return GameManager::Instance.get();
    }
    GameManager* Game() const { return GameManager::Instance.get(); }
    UiController* Ui() const { return Game()->uiController.get(); }
    PlayerDataManager* Data() const { return PlayerDataManager::Instance.get(); }
    bool CoverShown() const { return Ui()->Loading->objParent->activeSelf(); }
    bool Settle(int maxFrames = 900) {
        return engine::Runtime::StepUntil(
            [this] { return !Game()->IsSceneChangePending() && !Game()->IsLevelLoading() && !CoverShown(); },
            maxFrames);
    }

    std::vector<std::string> logs;
    platform::RecordingBackends back;
};
