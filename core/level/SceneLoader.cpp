/*
 * Keeps a stack of load handles so that additively loaded scenes can be unloaded again, the latest
 * first. Start loads the splash scene through LoadScene; a single load awaits UnloadAllRoutine
 * before it begins its own. A handle joins the stack after its load has ended and finishAction has
 * run.
 */
#include "core/level/SceneLoader.h"

#include "engine/util/Log.h"

void SceneLoader::Awake() {
    Instance = this;
    if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void SceneLoader::Start() {
    LoadScene(splashScene, true, nullptr);
}

void SceneLoader::LoadScene(const std::string& targetScene, bool single, std::function<void()> finishAction) {
    StartRoutine(LoadSceneRoutine(targetScene, single, std::move(finishAction)));
}

// Text and callback are taken by value because the routine is suspended while scenes load, when
// the caller's own arguments may be gone.
engine::Routine SceneLoader::LoadSceneRoutine(std::string targetScene, bool single,
                                              std::function<void()> finishAction) {
    if (single) {
        auto unloadAll = UnloadAllRoutine(nullptr);
        co_await unloadAll;
    }
    auto load = engine::SceneManager::LoadSceneAsync(targetScene, engine::LoadSceneMode::Additive);
    auto loaded = engine::WaitForOperation(load);
    co_await loaded;
    if (finishAction) finishAction();
    handles.push_back(load);
}

engine::AsyncOperationHandle SceneLoader::UnloadHandle(const engine::AsyncOperationHandle& handle) {
    if (!handle || !handle->succeeded()) return nullptr;  // a failed load left no scene behind
    return engine::SceneManager::UnloadSceneAsync(handle->sceneId());
}

// finishAction runs at once when there is nothing to unload, otherwise when the unload completes.
void SceneLoader::UnloadCurrent(std::function<void()> finishAction) {
    if (handles.empty()) {
        if (finishAction) finishAction();
        return;
    }
    auto top = handles.back();
    handles.pop_back();
    auto unload = UnloadHandle(top);
    if (!unload) {
        if (finishAction) finishAction();
        return;
    }
    unload->Completed([finishAction = std::move(finishAction)](engine::AsyncOperation&) {
        if (finishAction) finishAction();
    });
}

void SceneLoader::UnloadAllScene(std::function<void()> finishAction) {
    StartRoutine(UnloadAllRoutine(std::move(finishAction)));
}

engine::Routine SceneLoader::UnloadAllRoutine(std::function<void()> finishAction) {
    std::vector<engine::AsyncOperationHandle> unloads;
    while (!handles.empty()) {
        // Every unload is started before the first is awaited, so they overlap, and the stack is
        // already empty during the waits.
        if (auto unload = UnloadHandle(handles.back())) unloads.push_back(unload);
        handles.pop_back();
    }
    for (auto& unload : unloads) {
        auto done = engine::WaitForOperation(unload);
        co_await done;
    }
    if (finishAction) finishAction();
}
