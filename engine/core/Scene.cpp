/*
 * Holds the registered scene and template builders, the loaded scenes and a queue of requested
 * operations, and runs the queued work on a later frame. SceneOps::Make wraps a request in an
 * AsyncOperation and queues it; ProcessDue, or WaitForCompletion on the handle, runs the work,
 * which then calls Finish to set the status and fire the callbacks. Keys, names and ids are
 * checked when the work runs, not when it is requested. Nothing here takes a lock, so the calls
 * belong on one thread.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

struct Registry {
    std::vector<std::pair<std::string, SceneBuilder>> scenes;  // the build list, in order
    std::map<std::string, TemplateBuilder> templates;
};
// Allocated on first call and never freed, so static initialisers in other files can use it and it
// still exists during exit.
Registry& Reg() {
    static Registry* r = new Registry();
    return *r;
}

// Id 0 means no scene, so nextId starts at 1. Ids only rise until Reset, so an unloaded scene's id
// is not given out again before then.
struct LoadedScenes {
    std::vector<std::unique_ptr<Scene>> scenes;  // load order
    int activeId = 0;
    int nextId = 1;
    std::deque<AsyncOperationHandle> pending;  // request order
};
LoadedScenes& Loaded() {
    static LoadedScenes* l = new LoadedScenes();
    return *l;
}

// The result points into the build list and can dangle once RegisterScene appends or ClearRegistry
// runs, so copy the builder before running it.
const SceneBuilder* FindBuilder(const std::string& key) {
    for (auto& [k, b] : Reg().scenes)
        if (k == key) return &b;
    return nullptr;
}

void DestroySceneObjects(int sceneId) {
    // A copy of the root list, so destroying a root cannot disturb the loop. Roots with another
    // scene id, such as kDontDestroyOnLoadScene, stay.
    auto roots = Runtime::Roots();
    for (auto* root : roots)
        if (root->sceneId() == sceneId && Object::Lookup(root->slot(), root->generation()))
            Runtime::DestroyNow(root);
}

// Objects go first, so code run by their destruction can still find the scene. With scenes 1, 2
// and 3 loaded and 2 active, removing 2 makes 1 active.
void RemoveScene(int sceneId) {
    auto& l = Loaded();
    DestroySceneObjects(sceneId);
    std::erase_if(l.scenes, [sceneId](auto& s) { return s->id == sceneId; });
    if (l.activeId == sceneId) l.activeId = l.scenes.empty() ? 0 : l.scenes.front()->id;
}

}  // namespace

struct SceneOps {
    static AsyncOperationHandle Make(std::function<void(AsyncOperation&)> work) {
        auto op = std::make_shared<AsyncOperation>();
        AsyncOperation* raw = op.get();
        // The work is stored inside the operation, so it holds a plain pointer; a shared handle
        // here would be a cycle that keeps an unrun operation alive.
        op->work_ = [raw, work = std::move(work)] { work(*raw); };
        // At least one frame passes even with a latency of 0: requested on frame 10, latency 0 or
        // 1 is due on 11, latency 5 on 15.
        op->dueFrame_ = Time::frameCount + std::max(1, SceneManager::latencyFrames);
        Loaded().pending.push_back(op);
        return op;
    }
    static void Run(AsyncOperation& op) {
        if (op.done_ || !op.work_) return;
        // Taken out before the call, so a WaitForCompletion made from inside the work finds
        // nothing to run and cannot start it twice.
        auto work = std::move(op.work_);
        op.work_ = nullptr;
        work();
    }
    static int64_t Due(const AsyncOperation& op) { return op.dueFrame_; }
};

// ---------------- AsyncOperation ----------------

void AsyncOperation::Completed(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    // Finish fires callbacks once, so one stored after that would never be called.
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

// Ignores the due frame and the operations queued ahead. The operation stays in the queue until
// the next ProcessDue sweeps it out.
void AsyncOperation::WaitForCompletion() {
    SceneOps::Run(*this);
}

void AsyncOperation::Finish(AsyncStatus status, std::string error) {
    // The first result stands; later calls change nothing and fire nothing.
    if (done_) return;
    done_ = true;
    status_ = status;
    error_ = std::move(error);
    if (status == AsyncStatus::Failed) Log::Error("{}", error_);
    // The callbacks move to a local, so what they captured is released when this returns. A
    // Completed call made from one of them runs at once, because done_ is already set.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

// ---------------- Scene ----------------

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto* root : Runtime::Roots())
        if (root->sceneId() == id && !root->IsDestroyPending()) out.push_back(root);
    return out;
}

// ---------------- SceneManager ----------------

void SceneManager::RegisterScene(const std::string& key, SceneBuilder builder) {
    // Registering a key again swaps its builder in place, so build indices hold: after A, B, A the
    // list is still A = 0, B = 1.
    auto& scenes = Reg().scenes;
    for (auto& entry : scenes)
        if (entry.first == key) {
            entry.second = std::move(builder);
            return;
        }
    scenes.emplace_back(key, std::move(builder));
}

bool SceneManager::HasScene(const std::string& key) {
    return FindBuilder(key) != nullptr;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Reg().scenes.size());
}

int SceneManager::GetBuildIndex(const std::string& key) {
    auto& scenes = Reg().scenes;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].first == key) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::GetKeyByBuildIndex(int index) {
    auto& scenes = Reg().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].first : std::string{};
}

AsyncOperationHandle SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
    return SceneOps::Make([key, mode](AsyncOperation& op) {
        const SceneBuilder* builder = FindBuilder(key);
        // Checked before anything is unloaded, so a Single load of an unknown key leaves the
        // current scenes alone.
        if (!builder) {
            op.Finish(AsyncStatus::Failed, "Scene '" + key + "' is not registered");
            return;
        }
        auto& l = Loaded();
        if (mode == LoadSceneMode::Single) {
            // Ids are gathered first because RemoveScene erases from the list being walked.
            std::vector<int> ids;
            for (auto& s : l.scenes) ids.push_back(s->id);
            for (int id : ids) RemoveScene(id);
            DestroySceneObjects(0);  // loose objects made before any scene
        }
        auto scene = std::make_unique<Scene>();
        scene->id = l.nextId++;
        scene->key = key;
        scene->buildIndex = GetBuildIndex(key);
        Scene* raw = scene.get();
        // Listed before its builder runs, so the builder can look the scene up, with isLoaded
        // still false.
        l.scenes.push_back(std::move(scene));
        if (mode == LoadSceneMode::Single || l.activeId == 0) l.activeId = raw->id;
        auto& state = detail::State();
        // A builder may wait on another load, which runs nested in this one; the outer scene's id
        // has to come back afterwards.
        int previousBuilding = state.buildingSceneId;
        state.buildingSceneId = raw->id;
        {
            BuildScope scope;
            SceneBuilder build = *builder;  // the builder may register scenes
            build(*raw);
        }  // everything built wakes here, before completion and before any Start
        state.buildingSceneId = previousBuilding;
        raw->isLoaded = true;
        // Set before Finish, so completion callbacks can read it.
        op.sceneId_ = raw->id;
        op.Finish(AsyncStatus::Succeeded);
    });
}

AsyncOperationHandle SceneManager::UnloadSceneAsync(int sceneId) {
    return SceneOps::Make([sceneId](AsyncOperation& op) {
        // Of two queued unloads of one scene, the first succeeds and the second fails here.
        if (!GetScene(sceneId)) {
            op.Finish(AsyncStatus::Failed, "Unload: scene " + std::to_string(sceneId) + " is not loaded");
            return;
        }
        RemoveScene(sceneId);
        op.Finish(AsyncStatus::Succeeded);
    });
}

AsyncOperationHandle SceneManager::UnloadUnusedAssets() {
    // Assets are owned by their objects here; the release only has to complete like the real one.
    return SceneOps::Make([](AsyncOperation& op) { op.Finish(AsyncStatus::Succeeded); });
}

int SceneManager::sceneCount() {
    return static_cast<int>(Loaded().scenes.size());
}

// Indices follow load order and shift down when an earlier scene is unloaded; keep the id to refer
// to a scene over time.
Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = Loaded().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].get() : nullptr;
}

Scene* SceneManager::GetScene(int sceneId) {
    for (auto& s : Loaded().scenes)
        if (s->id == sceneId) return s.get();
    return nullptr;
}

// A key can be loaded additively more than once; the oldest copy is returned.
Scene* SceneManager::GetSceneByKey(const std::string& key) {
    for (auto& s : Loaded().scenes)
        if (s->key == key) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    return GetScene(Loaded().activeId);
}

void SceneManager::SetActiveScene(int sceneId) {
    if (GetScene(sceneId)) Loaded().activeId = sceneId;
}

void SceneManager::ProcessDue() {
    auto& pending = Loaded().pending;
    // In request order; an operation requested by a completion callback waits for a later frame.
    size_t count = pending.size();
    for (size_t i = 0; i < count && !pending.empty(); ++i) {
        // This handle keeps the operation alive after it is popped, even if the caller dropped
        // theirs.
        AsyncOperationHandle op = pending.front();
        // An operation not yet due also holds back those behind it: with 15 in front of 11, both
        // run on frame 15.
        if (SceneOps::Due(*op) > Time::frameCount) break;
        pending.pop_front();
        SceneOps::Run(*op);
    }
    // Sweeps out operations that WaitForCompletion finished while they were still queued.
    std::erase_if(pending, [](auto& op) { return op->isDone(); });
}

size_t SceneManager::PendingCount() {
    return Loaded().pending.size();
}

void SceneManager::ClearRegistry() {
    Reg().scenes.clear();
}

// Drops the records only: objects are not destroyed here, and queued operations leave without
// being finished.
void SceneManager::Reset() {
    auto& l = Loaded();
    l.pending.clear();
    l.scenes.clear();
    l.activeId = 0;
    l.nextId = 1;
}

// ---------------- Templates ----------------

void Templates::Register(const std::string& name, TemplateBuilder builder) {
    Reg().templates[name] = std::move(builder);
}

bool Templates::Has(const std::string& name) {
    return Reg().templates.count(name) > 0;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = Reg().templates.find(name);
    if (it == Reg().templates.end()) {
        Log::Error("Instantiate: no template named '{}'", name);
        return nullptr;
    }
    BuildScope scope;
    GameObject* root = GameObject::Create(name, parent);
    // A copy, since the builder may register this name again while it runs.
    TemplateBuilder build = it->second;
    build(*root);
    return root;
}

GameObject* Templates::Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    // The inner Instantiate opens a nested scope, and its closing wakes nothing while this one is
    // open.
    BuildScope scope;  // place before anything wakes
    GameObject* root = Instantiate(name, parent);
    if (root) {
        root->transform()->SetPosition(position);
        root->transform()->SetRotation(rotation);
    }
    return root;
}

AsyncOperationHandle Templates::InstantiateAsync(const std::string& name, Transform* parent) {
    Ref<Transform> parentRef(parent);
    // Tells "no parent asked for" from "parent destroyed since"; both leave parentRef empty, but
    // only the second must fail.
    const bool hasParent = parent != nullptr;
    return SceneOps::Make([name, parentRef, hasParent](AsyncOperation& op) {
        if (!Has(name)) {
            op.Finish(AsyncStatus::Failed, "InstantiateAsync: no template named '" + name + "'");
            return;
        }
        if (hasParent && !parentRef) {
            op.Finish(AsyncStatus::Failed, "InstantiateAsync: the parent of '" + name + "' is gone");
            return;
        }
        op.result_ = Instantiate(name, parentRef.get());
        op.Finish(op.result_ ? AsyncStatus::Succeeded : AsyncStatus::Failed);
    });
}

bool Templates::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    Destroy(instance);
    return true;
}

void Templates::Clear() {
    Reg().templates.clear();
}

BuildScope::BuildScope() {
    Runtime::OpenBuildScope();
}
BuildScope::~BuildScope() {
    Runtime::CloseBuildScope();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetScenes() {
    // Covers the builders and the latency; loaded scenes and the queue are cleared by
    // SceneManager::Reset.
    SceneManager::ClearRegistry();
    Templates::Clear();
    SceneManager::latencyFrames = 1;
}
const ResetHook kScenesReset{ResetStage::Engine, "scenes", ResetScenes};
}  // namespace

}  // namespace engine
