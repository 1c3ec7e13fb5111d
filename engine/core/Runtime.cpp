/*
 * Runs the frame loop and the life cycle of behaviours. New behaviours wait in `added`, are merged
 * into a list sorted by execution order and creation, and are then called through per-call index
 * lists. Callbacks may create, destroy, disable or reparent objects, so many loops walk copies or
 * Refs and look again before the next call. Whether a behaviour is live is stored twice, in the
 * behaviour and in the packed LiveFlags table, and the two have to change together. Queued
 * destruction waits for FlushDestroyed, after LateUpdate and before rendering. The shared state
 * has no locking, so all of this belongs on one thread.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <bit>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/FrameChanges.h"
#include "engine/core/PauseHold.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {
namespace detail {

// Never destroyed: objects may outlive static destruction order at exit.
RuntimeState& State() {
    static RuntimeState* state = new RuntimeState();
    return *state;
}

struct ResetHookEntry {
    int id;
    ResetStage stage;
    std::string name;
    std::function<void()> reset;
};
// Kept apart from RuntimeState and untouched by Reset, so hooks registered before main are still
// there for every later ResetAll.
struct ResetHooks {
    std::vector<ResetHookEntry> entries;  // registration order
    int nextId = 1;
};
// Filled during static start-up, before main: built on first use, never destroyed.
ResetHooks& Hooks() {
    static ResetHooks* hooks = new ResetHooks();
    return *hooks;
}

// Reset does not clear this table. A behaviour created later at an old address gets the old slot
// back, and RegisterBehaviour overwrites the flag in it.
LiveFlags& Lives() {
    static LiveFlags* lives = new LiveFlags();
    return *lives;
}

// A scene under construction takes precedence over the active one. The result is 0 when there is
// neither.
int SceneForNewObject() {
    auto& s = State();
    if (s.buildingSceneId != 0) return s.buildingSceneId;
    Scene* active = SceneManager::GetActiveScene();
    return active ? active->id : 0;
}

static void CallOnEnable(Behaviour* b);

// Inside a build scope the behaviour is only queued, so that CloseBuildScope can wake the whole
// batch in execution order once it is built. Outside one, Awake runs before this returns.
void WakeBehaviour(Behaviour* b) {
    auto& s = State();
    if (s.buildScopeDepth > 0) {
        s.awakeQueue.push_back(b);
        return;
    }
    Runtime::QueueAwake(b);
}

// Brings every behaviour of a subtree to the state its flags call for.
static void RefreshObject(GameObject* go, bool parentActive) {
    // `parentActive` sums up the whole chain above, so activity is worked out on the way down
    // instead of climbing to the root for each object.
    bool active = parentActive && go->activeSelf() && !go->IsDestroyPending();
    // Snapshot: callbacks may add components.
    std::vector<Ref<Behaviour>> list;
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& ref : list) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Awake is due even to a disabled behaviour. QueueAwake follows it with OnEnable where
        // that applies, so nothing is left to do here.
        if (active && !b->awoken()) {
            WakeBehaviour(b);
            continue;
        }
        bool shouldLive = active && b->enabled() && b->awoken() && !b->IsDestroyPending();
        if (shouldLive && !b->live()) {
            CallOnEnable(b);
        } else if (!shouldLive && b->live()) {
            // Both flags drop before the callback: a refresh started from inside OnDisable finds
            // the behaviour no longer live and does not disable it twice.
            Internals::SetLive(b, false);
            Lives().Set(b, false);
            b->OnDisable();
        }
        // Routines end when the object goes inactive, not when only the behaviour is disabled. The
        // Ref is read again because OnDisable may have destroyed the behaviour.
        if (!active && (b = ref.get())) routines::StopAllOwnedBy(b);
    }
    // Children may be reparented by callbacks: iterate a copy.
    auto children = go->transform()->children();
    for (auto* child : children) {
        // A child that a callback moved elsewhere is passed over, since `active` describes this
        // parent and not its new one.
        if (child->gameObject()->transform()->parent() != go->transform()) continue;
        RefreshObject(child->gameObject(), active);
    }
}

// The flags are set before OnEnable so that a nested refresh does not enable it again. Raising
// `wentLive` is what makes the next frame's Start pass run.
static void CallOnEnable(Behaviour* b) {
    Internals::SetLive(b, true);
    Lives().Set(b, true);
    ++State().wentLive;
    b->OnEnable();
}

// Starts from the real state of the parent; a root counts as having an active one.
void RefreshSubtree(GameObject* go) {
    Transform* parent = go->transform()->parent();
    RefreshObject(go, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void SetSceneRecursive(GameObject* go, int sceneId) {
    Internals::SetSceneId(go, sceneId);
    for (auto* child : go->transform()->children()) SetSceneRecursive(child->gameObject(), sceneId);
}

}  // namespace detail

using detail::State;

// Awake (then OnEnable when enabled) for one behaviour whose object is active.
void Runtime::QueueAwake(Behaviour* b) {
    if (!b || b->awoken_ || b->IsDestroyPending()) return;
    // An object that is still inactive keeps its behaviour unawoken, and RefreshObject offers it
    // again once the object is active.
    if (!b->gameObject()->activeInHierarchy()) return;
    // Set before the call, so an Awake that switches its own object off and on does not run a
    // second time.
    b->awoken_ = true;
    Ref<Behaviour> ref(b);
    b->Awake();
    // Awake may have destroyed or disabled the behaviour, deactivated its object, or already
    // brought it live through a nested refresh, so every condition is tested afresh.
    if ((b = ref.get()) && b->enabled_ && !b->live_ && b->gameObject()->activeInHierarchy() &&
        !b->IsDestroyPending()) {
        b->live_ = true;
        detail::Lives().Set(b, true);
        ++State().wentLive;
        b->OnEnable();
    }
}

// Only queues the entry, with its order and class mask left blank; MergeAdded fills them in before
// the first dispatch that can reach it. The creation number later breaks ties between equal
// execution orders.
void Runtime::RegisterBehaviour(Behaviour* b) {
    auto& s = State();
    b->creationSeq_ = s.nextSeq++;
    auto& lives = detail::Lives();
    uint32_t slot = lives.SlotOf(b);
    // The slot may be left over from an earlier behaviour at this address, so its old flag must
    // not survive.
    lives.live[slot] = b->live_;
    s.added.push_back({Ref<Behaviour>(b), 0, b->creationSeq_, 0, nullptr, slot});
}

void Runtime::OpenBuildScope() {
    ++State().buildScopeDepth;
}

void Runtime::CloseBuildScope() {
    auto& s = State();
    // Scopes nest: only the close that brings the depth back to 0 wakes the queue, so each open
    // needs its own close.
    if (--s.buildScopeDepth > 0) return;
    // Emptied before anything wakes, because an Awake may open a scope of its own and fill the
    // queue again.
    auto queue = std::move(s.awakeQueue);
    s.awakeQueue.clear();
    std::vector<std::pair<std::pair<int, uint64_t>, Ref<Behaviour>>> ordered;
    for (auto& ref : queue)
        if (auto* b = ref.get()) ordered.push_back({{b->ExecutionOrder(), b->creationSeq_}, ref});
    // Pairs compare by execution order first, then creation number: (0, 7), (-5, 9), (0, 3) wake
    // as (-5, 9), (0, 3), (0, 7).
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [key, ref] : ordered) QueueAwake(ref.get());
}

void Runtime::RegisterRoot(GameObject* go) {
    auto& roots = State().roots;
    if (std::find(roots.begin(), roots.end(), go) == roots.end()) roots.push_back(go);
}
void Runtime::UnregisterRoot(GameObject* go) {
    auto& roots = State().roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
}
// A reference to the list itself, so a caller that creates or destroys roots while walking it
// needs a copy.
const std::vector<GameObject*>& Runtime::Roots() {
    return State().roots;
}

// ---------------- destruction ----------------

static void MarkPending(GameObject* go) {
    // Descendants and their components read as pending straight away, which keeps them from being
    // woken or enabled while they wait for deletion.
    detail::Internals::SetPending(go);
    for (auto& c : go->components()) detail::Internals::SetPending(c.get());
    for (auto* child : go->transform()->children()) MarkPending(child->gameObject());
}

void Runtime::ScheduleDestroy(Object* object) {
    // Drops a repeated request, and one for a part of a subtree already marked. Only the top
    // object is queued, since DestroyNow takes everything below it along.
    if (object->IsDestroyPending()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPending(go);
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Warn("Destroy: a transform cannot be destroyed on its own; destroy its object");
        return;
    } else {
        object->destroyPending_ = true;
    }
    State().destroyQueue.emplace_back(object);
}

// Works from parent to child and collects the behaviours that have had Awake: only those are owed
// OnDestroy, which DestroyNow calls once the entire subtree is disabled.
static void DisableSubtree(GameObject* go, std::vector<Ref<Behaviour>>& awoken) {
    for (auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        routines::StopAllOwnedBy(b);
        if (b->live()) {
            detail::Internals::SetLive(b, false);
            detail::Lives().Set(b, false);
            b->OnDisable();
        }
        if (b->awoken()) awoken.emplace_back(b);
    }
    // A copy, because OnDisable may reparent children.
    auto children = go->transform()->children();
    for (auto* child : children) DisableSubtree(child->gameObject(), awoken);
}

static void DeleteSubtree(GameObject* go) {
    auto children = go->transform()->children();
    for (auto* child : children) DeleteSubtree(child->gameObject());
    auto& s = State();
    auto it = s.objects.find(go);
    if (it == s.objects.end()) return;
    // The entry leaves the map before the destructor runs, so anything the destructor calls finds
    // the map in a consistent state.
    std::unique_ptr<GameObject> owned = std::move(it->second);
    s.objects.erase(it);
    owned.reset();
}

// For an object the order is: mark, disable the subtree, call OnDestroy, detach, delete. User code
// runs only while the hierarchy is still whole, and `ref` tells afterwards whether that code
// destroyed the target itself.
void Runtime::DestroyNow(Object* object) {
    Ref<Object> ref(object);
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPending(go);
        std::vector<Ref<Behaviour>> awoken;
        DisableSubtree(go, awoken);
        for (auto& b : awoken)
            if (auto* live = b.get()) live->OnDestroy();
        if (!(go = static_cast<GameObject*>(ref.get()))) return;
        // Detached before deletion, so neither the parent's child list nor the root list keeps a
        // pointer to a deleted object.
        if (Transform* parent = go->transform()->parent()) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
            go->transform()->parent_ = nullptr;
        } else {
            UnregisterRoot(go);
        }
        DeleteSubtree(go);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (!component || dynamic_cast<Transform*>(component)) return;
    component->destroyPending_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        routines::StopAllOwnedBy(b);
        if (b->live()) {
            b->live_ = false;
            detail::Lives().Set(b, false);
            b->OnDisable();
        }
        if (b->awoken() && ref.get()) b->OnDestroy();
    }
    if (!ref.get()) return;
    GameObject* owner = component->gameObject();
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            // Moved out of the list first; the component is destroyed at the end of this block,
            // after the erase has finished.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            break;
        }
}

void Runtime::FlushDestroyed() {
    auto& s = State();
    // Destroy handlers may destroy more; bounded so a handler that always re-destroys cannot hang a frame.
    for (int round = 0; round < 64 && !s.destroyQueue.empty(); ++round) {
        // Handlers add to the member queue while this batch runs, and those requests are taken in
        // the next round. Whatever is left after 64 rounds waits for the next flush.
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& ref : queue)
            if (Object* o = ref.get()) DestroyNow(o);
        FrameChanges::Note();
    }
}

// ---------------- systems and suspension ----------------

int Runtime::AddSystem(Phase phase, std::function<void()> system) {
    auto& s = State();
    int id = s.nextSystemId++;
    s.systems[static_cast<int>(phase)].push_back({id, std::move(system)});
    return id;
}

// Ids are unique across phases, so the phase need not be given. An unknown id changes nothing.
void Runtime::RemoveSystem(int id) {
    for (auto& list : State().systems)
        list.erase(std::remove_if(list.begin(), list.end(), [id](auto& e) { return e.id == id; }),
                   list.end());
}

bool Runtime::HasSystem(int id) {
    for (auto& list : State().systems)
        for (auto& e : list)
            if (e.id == id) return true;
    return false;
}

static void RunSystems(Phase phase) {
    auto& list = State().systems[static_cast<int>(phase)];
    // Goes by index and reads the size each time, so a system added to this phase during the pass
    // already runs in it.
    for (size_t i = 0; i < list.size(); ++i) {
        auto run = list[i].run;  // a system may remove itself
        run();
    }
}

// Takes a snapshot that includes behaviours not merged yet, then checks each again just before its
// call, since an earlier callback may have destroyed or disabled it.
static void ForEachLive(const std::function<void(Behaviour*)>& fn) {
    std::vector<Ref<Behaviour>> live;
    for (auto& e : State().behaviours)
        if (auto* b = e.ref.get(); b && b->live()) live.emplace_back(b);
    for (auto& e : State().added)
        if (auto* b = e.ref.get(); b && b->live()) live.emplace_back(b);
    for (auto& ref : live)
        if (auto* b = ref.get(); b && b->live()) fn(b);
}

void Runtime::SetSuspended(bool suspended) {
    auto& s = State();
    if (s.suspended == suspended) return;
    // Changed before the notices go out, so a listener that asks IsSuspended gets the new state.
    // During shutdown the flag still changes, silently.
    s.suspended = suspended;
    if (s.shuttingDown) return;
    // The pause notice goes out as the cover appears; the resume notice when it is gone.
    ForEachLive([suspended](Behaviour* b) { b->OnApplicationPause(suspended); });
    // A copy, so a hook may register another without disturbing this loop.
    auto hooks = s.pauseHooks;
    for (auto& hook : hooks) hook(suspended);
}

bool Runtime::IsSuspended() {
    return State().suspended;
}

void Runtime::BeginShutdown() {
    State().shuttingDown = true;
}
bool Runtime::ShuttingDown() {
    return State().shuttingDown;
}

void Runtime::NotifyFocus(bool focused) {
    ForEachLive([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Runtime::ResumeNoticeHook(std::function<void(bool)> hook) {
    State().pauseHooks.push_back(std::move(hook));
}

// ---------------- the frame ----------------

// Per class of behaviour, the frame calls it has nothing for (its objects' Start aside). Elements
// of the map keep their address, so entries point at them.
static std::unordered_map<std::type_index, uint8_t>& ClassPasses() {
    static auto* passes = new std::unordered_map<std::type_index, uint8_t>();
    return *passes;
}

// Sweeps out dead entries and inserts the new ones. Positions shift, so it must not run during a
// Dispatch, which holds indices into this list.
static void MergeAdded() {
    auto& s = State();
    if (s.added.empty()) {
        return;
    }
    for (auto& e : s.added)
        if (auto* b = e.ref.get()) {
            e.order = b->ExecutionOrder();
            // Keyed by the dynamic type, so all objects of a class share one mask; a class seen
            // for the first time gets a zero mask, with nothing ruled out.
            e.classPasses = &ClassPasses()[std::type_index(typeid(*b))];
        }
    auto& list = s.behaviours;
    std::erase_if(list, [](auto& e) { return !e.ref.get(); });
    for (auto& e : s.added) {
        if (!e.ref.get()) continue;
        // Finds the place by order, then creation: an entry (0, 12) goes after (0, 9) and before
        // (1, 2).
        auto pos = std::upper_bound(list.begin(), list.end(), e, [](const auto& a, const auto& b) {
            return a.order != b.order ? a.order < b.order : a.seq < b.seq;
        });
        list.insert(pos, e);
    }
    s.added.clear();
    s.dueStale = true;
}

// Turns a pass bit into its index in `due`: 4 gives 2. Exactly one bit must be set, as 0 would
// give 8, beyond the array.
static int PassIndex(uint8_t pass) {
    return std::countr_zero(pass);
}

static uint8_t KnownPasses(const detail::BehaviourEntry& e) {
    return e.passes | (e.classPasses ? *e.classPasses : 0);
}

// Most behaviours have nothing for most frame calls; the per-call index lists spare every frame a walk
// over all of them.
static void RefreshDue() {
    auto& s = State();
    if (!s.dueStale) return;
    for (auto& indices : s.due) indices.clear();
    const auto& list = s.behaviours;
    for (uint32_t i = 0; i < list.size(); ++i) {
        const uint8_t known = KnownPasses(list[i]);
        // Doubling from 1 up to kNoStart requires the pass bits to be consecutive with kNoStart
        // the highest, and `due` has room for four.
        for (uint8_t pass = 1; pass <= Behaviour::kNoStart; pass <<= 1)
            if (!(known & pass)) s.due[PassIndex(pass)].push_back(i);
    }
    s.dueStale = false;
}

// Calls `fn` on every live behaviour but those known to have nothing for the call `pass` stands for
// (a behaviour without its own Update is looked up no more for Update).
template <class Fn>
static void Dispatch(uint8_t pass, Fn&& fn) {
    auto& s = State();
    auto& list = s.behaviours;
    // Start is left out: that one object has started says nothing about the others of its class.
    constexpr uint8_t kByClass = Behaviour::kNoUpdate | Behaviour::kNoFixedUpdate | Behaviour::kNoLateUpdate;
    RefreshDue();
    // A copy: what a call learns marks the lists stale, and they are rebuilt before the next dispatch.
    const std::vector<uint32_t> indices = s.due[PassIndex(pass)];
    // Refers to the vector rather than its storage, so it stays usable when a call registers a
    // behaviour and the table grows.
    const auto& lives = detail::Lives().live;
    for (const uint32_t i : indices) {
        if (i >= list.size()) break;  // the list was cleared during a call
        // The cheap test comes first, so a behaviour that is not live costs one byte read and is
        // not itself loaded.
        if (!lives[list[i].liveSlot]) continue;
        // Asked again because the copied indices may be out of date: another object of the same
        // class may have ruled this call out earlier in this loop.
        if (KnownPasses(list[i]) & pass) continue;
        Behaviour* b = list[i].ref.get();
        if (!b || !b->live() || b->IsDestroyPending()) continue;
        fn(b);
        if (i >= list.size()) continue;
        const uint8_t learned = b->callsWithNothing() & pass;
        if (!learned) continue;
        list[i].passes |= learned;
        // One object's finding spares its whole class: with 50 objects of a class without an
        // Update, the first call rules out the other 49.
        if (list[i].classPasses) *list[i].classPasses |= learned & kByClass;
        s.dueStale = true;
    }
}

void Runtime::Step(double realSeconds) {
    auto& s = State();
    Clock::AdvanceMonotonic(realSeconds);
    // Game time, unscaled time and the frame count all stand still here, so nothing is caught up
    // after the suspension.
    if (s.suspended) {
        RunSystems(Phase::Overlay);
        RunSystems(Phase::Render);
        return;
    }
    if (Time::timeScale < 0) Time::timeScale = 0;
    PauseHold::Enforce();
    Time::unscaledDeltaTime = static_cast<float>(realSeconds);
    Time::deltaTime = static_cast<float>(realSeconds * Time::timeScale);
    Time::time += realSeconds * Time::timeScale;
    Time::unscaledTime += realSeconds;
    ++Time::frameCount;

    // 1. fixed steps
    double& accumulator = s.fixedStepAccumulator;
    // What a step does not use carries over. With 0.02 s steps at 60 frames a second, the first
    // frame holds 0.0167 and takes none; the second holds 0.0333, takes one and keeps 0.0133.
    accumulator += Time::deltaTime;
    int steps = 0;
    // The tiny allowance keeps rounding error from putting off a step that is due by a whole
    // frame.
    while (accumulator + 1e-9 >= Time::fixedDeltaTime && steps < 10) {
        accumulator -= Time::fixedDeltaTime;
        ++steps;
        MergeAdded();
        Time::inFixedStep = true;
        Dispatch(Behaviour::kNoFixedUpdate, [](Behaviour* b) {
            // Fixed steps come before the Start pass, so a new behaviour gets no FixedUpdate until
            // its Start has run.
            if (b->started()) b->FixedUpdate();
        });
        RunSystems(Phase::Fixed);
        RunSystems(Phase::Physics);  // sees what FixedUpdate and the fixed tweens moved
        Time::inFixedStep = false;
    }
    // After a 0.5 s stall, ten steps of 0.02 s use 0.2 s and the other 0.3 s is dropped.
    if (steps == 10) accumulator = 0;  // a long stall drops the backlog instead of spiralling

    // 2. input and UI events
    RunSystems(Phase::Input);
    // 3. asynchronous operations
    SceneManager::ProcessDue();
    // 4. Start, then Update
    MergeAdded();
    // Behaviours waiting on inactive objects stay due to Start: the pass looks at them only after a
    // behaviour went live.
    if (s.wentLive != s.startPassAt) {
        // Noted before the pass: a behaviour that goes live during some Start raises the count
        // past this mark, so the pass runs again next frame.
        s.startPassAt = s.wentLive;
        Dispatch(Behaviour::kNoStart, [](Behaviour* b) {
            if (!b->started()) {
                b->started_ = true;
                b->Start();
            }
            b->noCalls_ |= Behaviour::kNoStart;  // started once, for good
        });
    }
    Dispatch(Behaviour::kNoUpdate, [](Behaviour* b) {
        // A behaviour that went live after the Start pass had gone by is not started yet; its
        // Update waits until next frame's Start.
        if (b->started()) b->Update();
    });
    // 5. routines
    routines::ResumeDue();
    // 6. tweens
    RunSystems(Phase::Tween);
    RunSystems(Phase::Animation);
    // 7. LateUpdate and late tweens
    Dispatch(Behaviour::kNoLateUpdate, [](Behaviour* b) {
        if (b->started()) b->LateUpdate();
    });
    RunSystems(Phase::LateTween);
    // 8. deferred destruction
    FlushDestroyed();
    // 9. render (the overlay layer draws above the game)
    RunSystems(Phase::Overlay);
    RunSystems(Phase::Render);
    // 10. end-of-frame waits
    routines::ResumeEndOfFrame();
    RunSystems(Phase::EndOfFrame);
}

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(kHeadlessFrame);
}

void Runtime::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.1 s gives 6, 0.02 s gives 1, and 0.005 s gives none.
    int frames = static_cast<int>(seconds / kHeadlessFrame + 0.5);
    StepFrames(frames);
}

// The condition is tested before each frame, so one that already holds steps nothing, and once
// more at the end, so one met by the last frame still counts.
bool Runtime::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step(kHeadlessFrame);
    }
    return condition();
}

void Runtime::Reset() {
    auto& s = State();
    s.suspended = false;
    s.shuttingDown = false;
    auto roots = s.roots;
    for (auto* root : roots)
        if (Object::Lookup(root->slot(), root->generation())) DestroyNow(root);
    // Carries out what the OnDestroy handlers queued, while the systems and services below are
    // still in place.
    FlushDestroyed();
    routines::Clear();
    s.objects.clear();
    s.roots.clear();
    s.behaviours.clear();
    s.added.clear();
    s.dueStale = true;
    // A mark the count does not reach, so the first Start pass after a reset runs. `wentLive`
    // itself carries on, as do the creation and system numbers, so a system id kept from before
    // the reset does not match a new system.
    s.startPassAt = ~uint64_t{0};
    s.awakeQueue.clear();
    s.destroyQueue.clear();
    s.buildScopeDepth = 0;
    s.buildingSceneId = 0;
    s.fixedStepAccumulator = 0;
    for (auto& list : s.systems) list.clear();
    s.pauseHooks.clear();
    SceneManager::Reset();
    PauseHold::ResetAll();
    Time::Reset();
    QualitySettings::Reset();
    Clock::Reset();
}

int Runtime::AddResetHook(ResetStage stage, std::string name, std::function<void()> reset) {
    auto& hooks = detail::Hooks();
    const int id = hooks.nextId++;
    hooks.entries.push_back({id, stage, std::move(name), std::move(reset)});
    return id;
}

void Runtime::RemoveResetHook(int id) {
    std::erase_if(detail::Hooks().entries, [id](const auto& entry) { return entry.id == id; });
}

// Uses the same two loops as ResetAll, and the two must stay alike for the names to show the real
// order.
std::vector<std::string> Runtime::ResetHookNames() {
    std::vector<std::string> names;
    for (int stage = 0; stage < static_cast<int>(ResetStage::COUNT); ++stage)
        for (const auto& entry : detail::Hooks().entries)
            if (static_cast<int>(entry.stage) == stage) names.push_back(entry.name);
    return names;
}

void Runtime::ResetAll() {
    Reset();
    // A copy: a hook may register or remove another.
    const auto entries = detail::Hooks().entries;
    // One walk per stage keeps registration order within it: hooks registered as Engine, Game,
    // Engine run second, first, third.
    for (int stage = 0; stage < static_cast<int>(ResetStage::COUNT); ++stage)
        for (const auto& entry : entries)
            if (static_cast<int>(entry.stage) == stage) entry.reset();
}

}  // namespace engine
