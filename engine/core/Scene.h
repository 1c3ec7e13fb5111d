#pragma once
// Scenes and templates: builder functions registered under a key (our stand-in for scene assets and
// prefabs). One persistent master scene plus additive scenes, loaded and unloaded asynchronously.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

enum class AsyncStatus { None, Succeeded, Failed };

// A load, unload or asset release in flight. Completes on a later frame, on the main thread.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    AsyncStatus status() const { return status_; }
    bool succeeded() const { return status_ == AsyncStatus::Succeeded; }
    const std::string& error() const { return error_; }
    // The scene a load produced (0 when none).
    int sceneId() const { return sceneId_; }
    // The object a template creation produced (null before, on failure, or once it is destroyed).
    GameObject* result() const { return result_.get(); }
    // Called on completion; at once if already done.
    void Completed(std::function<void(AsyncOperation&)> callback);
    // Runs the pending work now instead of on a later frame.
    void WaitForCompletion();

private:
    friend class SceneManager;
    friend class Templates;
    friend struct SceneOps;
    void Finish(AsyncStatus status, std::string error = {});
    bool done_ = false;
    AsyncStatus status_ = AsyncStatus::None;
    std::string error_;
    int sceneId_ = 0;
    Ref<GameObject> result_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
    std::function<void()> work_;  // runs once, when due or when waited on
    int64_t dueFrame_ = 0;
};
using AsyncOperationHandle = std::shared_ptr<AsyncOperation>;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    int id = 0;
    std::string key;
    int buildIndex = -1;
    bool isLoaded = false;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool IsValid() const { return id != 0; }
};

using SceneBuilder = std::function<void(Scene& scene)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

class SceneManager {
public:
    // The build list: registration order gives each key its build index.
    static void RegisterScene(const std::string& key, SceneBuilder builder);
    static bool HasScene(const std::string& key);
    static int sceneCountInBuildSettings();
    static int GetBuildIndex(const std::string& key);  // -1 when unknown
    static std::string GetKeyByBuildIndex(int index);
    // Empties the build list (tests); loaded scenes stay as they are.
    static void ClearRegistry();

    static AsyncOperationHandle LoadSceneAsync(const std::string& key,
                                               LoadSceneMode mode = LoadSceneMode::Additive);
    static AsyncOperationHandle UnloadSceneAsync(int sceneId);
    static AsyncOperationHandle UnloadUnusedAssets();

    // Loaded scenes, not counting the objects kept across loads.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetScene(int sceneId);
    static Scene* GetSceneByKey(const std::string& key);
    static Scene* GetActiveScene();
    static void SetActiveScene(int sceneId);
    static constexpr int kDontDestroyOnLoadScene = -1;

    // Frames between a request and its completion (tests may raise it to model slow loads).
    static inline int latencyFrames = 1;
    // Called after the frame loop processed operations (internal).
    static void ProcessDue();
    static void Reset();
    static size_t PendingCount();
};

class Templates {
public:
    static void Register(const std::string& name, TemplateBuilder builder);
    static bool Has(const std::string& name);
    // A fresh object tree; null (and a log line) for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // Creates the template under `parent` on a later frame, like a scene load; the handle fails for an
    // unknown name, or when the parent is gone by then.
    static AsyncOperationHandle InstantiateAsync(const std::string& name, Transform* parent = nullptr);
    // Lets go of an instance made from a template: it is destroyed at the end of the frame. False for
    // none.
    static bool ReleaseInstance(GameObject* instance);
    static void Clear();
};

// While a build scope is open, new components wait; when the outermost scope closes they all wake
// (Awake then OnEnable, in execution order), so builders can wire fields before anything wakes.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
