#pragma once
// A persistent loader that keeps a stack of additively loaded scenes. Only its own start uses it: a
// scene that holds it loads the splash scene when it starts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class SceneLoader : public engine::Behaviour {
public:
    static inline engine::Ref<SceneLoader> Instance;

    std::string splashScene;                            // the scene its start loads
    std::vector<engine::AsyncOperationHandle> handles;  // load handles, most recent last

    void Awake() override;
    void Start() override;

    // With `single`, every scene on the stack is unloaded first; then the target loads additively and
    // its handle goes on the stack, and finishAction runs.
    void LoadScene(const std::string& targetScene, bool single, std::function<void()> finishAction);
    void UnloadCurrent(std::function<void()> finishAction);
    void UnloadAllScene(std::function<void()> finishAction);

private:
    engine::Routine LoadSceneRoutine(std::string targetScene, bool single,
                                     std::function<void()> finishAction);
    engine::Routine UnloadAllRoutine(std::function<void()> finishAction);
    static engine::AsyncOperationHandle UnloadHandle(const engine::AsyncOperationHandle& handle);
};
