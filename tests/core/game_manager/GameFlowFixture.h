#pragma once
// The real master scene (game controller, player data, UI root, lobby services) on the headless clock,
// over an in-memory store, recording analytics and audio, a seeded random source and a set wall clock.
//
// Mini-game scenes are registered per test under keys no other test uses, and the controller's
// listLevels points at them, so an id is present only in the test that registers it (registered scenes
// outlive a runtime reset).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/catalogue/DataLevel.h"
#include "core/game_manager/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/LoadingCanvas.h"
#include "ui/UiController.h"

// What the test mini-games report, in order: "load 14", "start 14", "unload 14", "level 14".
inline std::vector<std::string>& FlowEvents() {
    static std::vector<std::string> events;
    return events;
}

// A mini-game scene controller that reports its life.
class ProbeLevel : public LevelManager {
public:
    int id = -1;
    int startLevelCount = 0;
    void Start() override {
        FlowEvents().push_back("start " + std::to_string(id));
        LevelManager::Start();
    }
    void StartLevel() override {
        ++startLevelCount;
        FlowEvents().push_back("level " + std::to_string(id));
    }
    void OnDestroy() override {
        FlowEvents().push_back("unload " + std::to_string(id));
        LevelManager::OnDestroy();
    }
};

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        back = test_support::ResetForTest(20261214, {2026, 12, 14, 10, 0, 0});
        TalmorAdManager::ClearRecorded();
        FlowEvents().clear();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        prefix = "flow" + std::to_string(++testCounter) + "_";
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(true);
        test_support::ResetAfterTest();
    }

    std::string KeyOf(int id) const { return prefix + std::to_string(id); }

    // A mini-game scene for the id, holding a ProbeLevel (or nothing, to model a scene without one).
    void RegisterGame(int id, bool withLevelManager = true) {
        engine::SceneManager::RegisterScene(KeyOf(id), [id, withLevelManager](engine::Scene&) {
            FlowEvents().push_back("load " + std::to_string(id));
            auto* object = engine::GameObject::Create("Game" + std::to_string(id));
            if (withLevelManager) object->AddComponent<ProbeLevel>()->id = id;
        });
    }

    // Loads the master scene, as the splash does, and steps until the controller has started.
    GameManager* LaunchMaster() { return test_support::LaunchMasterScene(prefix); }

    GameManager* Game() const { return GameManager::Instance.get(); }
    UiController* Ui() const { return Game()->uiController.get(); }
    PlayerDataManager* Data() const { return PlayerDataManager::Instance.get(); }
    bool CoverShown() const { return Ui()->Loading->objParent->activeSelf(); }

    // Ids of the mini-game scenes loaded now (each holds one ProbeLevel).
    static std::vector<int> LoadedGames() {
        std::vector<int> ids;
        for (auto* level : engine::FindObjectsOfType<ProbeLevel>(true))
            if (!level->IsDestroyPending()) ids.push_back(level->id);
        return ids;
    }

    // Steps until the controller is idle: no load or home under way, nothing loading, the cover closed.
    bool Settle(int maxFrames = 600) {
        return engine::Runtime::StepUntil(
            [this] { return !Game()->IsSceneChangePending() && !Game()->IsLevelLoading() && !CoverShown(); },
            maxFrames);
    }

    // Runs the analytics service so that events go out (and remote values, when set, get activated).
    void StartAnalytics() {
        test_support::StartAnalyticsService();
        back.analytics->records.clear();
    }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }

    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    static int CountOf(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }

    static inline int testCounter = 0;
    std::string prefix;
    std::vector<std::string> logs;
    platform::RecordingBackends back;
};
