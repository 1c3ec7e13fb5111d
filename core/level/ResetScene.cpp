/*
 * Loads the scene at build index 0 in Single mode, or logs an error when that index has no key.
 */
#include "core/level/ResetScene.h"

#include "engine/core/Scene.h"
#include "engine/util/Log.h"

void ResetScene::Reset() {
    std::string first = engine::SceneManager::GetKeyByBuildIndex(0);
    if (first.empty()) {
        engine::Log::Error("ResetScene: the build list is empty");
        return;
    }
    engine::SceneManager::LoadSceneAsync(first, engine::LoadSceneMode::Single);
}
