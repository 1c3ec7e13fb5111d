#pragma once
// Bringing up the real master scene from a test, as the splash does, and the analytics service.
#include <string>

#include "app/MasterScene.h"
#include "core/game_manager/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "services/analytics/GameService.h"

namespace test_support {

// Loads the master scene registered under `key` and steps until the game controller has started; true
// when it did. The controller switches the diagnostics off at its creation: they are switched back on.
inline bool LoadMasterScene(const std::string& key) {
    engine::SceneManager::LoadSceneAsync(key, engine::LoadSceneMode::Single);
    const bool started = engine::Runtime::StepUntil(
        [] { return GameManager::Instance && GameManager::Instance->started(); }, 30);
    engine::Log::SetEnabled(true);
    return started;
}

// The master scene with the controller's listLevels pointing at `prefix` + id, so that only the
// mini-game scenes a test registers under those keys are there.
inline GameManager* LaunchMasterScene(const std::string& prefix) {
    const std::string masterKey = prefix + "master";
    engine::SceneManager::RegisterScene(masterKey, [prefix](engine::Scene& scene) {
        BuildMasterScene(scene);
        auto* controller = engine::FindObjectOfType<GameManager>(true);
        for (int id = 0; id < static_cast<int>(controller->listLevels.size()); ++id)
            controller->listLevels[id] = prefix + std::to_string(id);
    });
    LoadMasterScene(masterKey);
    return GameManager::Instance.get();
}

// Starts the analytics service and steps until its start-up ran and every SDK completion it queued
// (defaults, fetch, activation) has arrived; true when both happened in time.
inline bool StartAnalyticsService() {
    GameService::Instance();
    const bool started =
        engine::Runtime::StepUntil([] { return GameService::Instance()->FirebaseInitialized; }, 600);
    const bool drained =
        engine::Runtime::StepUntil([] { return platform::Platform::MainThread().PendingCount() == 0; }, 600);
    return started && drained;
}

}  // namespace test_support
