#pragma once
// Internal state shared by the object model, the scene manager and the frame loop.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

// Held by Ref: a destroyed behaviour reads as null and is swept at the next merge.
struct BehaviourEntry {
    Ref<Behaviour> ref;
    int order = 0;
    uint64_t seq = 0;
    uint8_t passes = 0;  // frame calls known to be due to it no more (Behaviour::kNo... bits)
    // The same for every behaviour of its class (what a class lacks, all of its objects lack).
    uint8_t* classPasses = nullptr;
    // Its place in the table of live flags (LiveFlags), read without touching the behaviour itself.
    uint32_t liveSlot = 0;
};

struct SystemEntry {
    int id;
    std::function<void()> run;
};

// Whether each behaviour is live, packed: a frame's calls pass over the many that are not (the
// hidden screens' behaviours) without loading them from memory. Slots are kept per behaviour
// address and reused; a stale entry's slot only lets the full checks run.
struct LiveFlags {
    std::vector<uint8_t> live{1};  // slot 0: unknown, always checked in full
    std::unordered_map<const Behaviour*, uint32_t> slots;
    uint32_t SlotOf(const Behaviour* b) {
        auto [it, added] = slots.try_emplace(b, static_cast<uint32_t>(live.size()));
        if (added) live.push_back(0);
        return it->second;
    }
    void Set(const Behaviour* b, bool value) {
        auto it = slots.find(b);
        if (it != slots.end()) live[it->second] = value;
    }
};
LiveFlags& Lives();

struct RuntimeState {
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;          // creation order
    std::vector<BehaviourEntry> behaviours;  // sorted by (order, seq)
    std::vector<BehaviourEntry> added;       // merged at the start of each dispatch
    // Per frame call (Behaviour::kNo... bit), the indices into `behaviours` it may still be due to, in
    // order; rebuilt before a dispatch once the list or what its entries are known to lack changed.
    std::vector<uint32_t> due[4];
    bool dueStale = true;
    // How many times a behaviour went live, and that count when the Start pass last ran: with none
    // gone live since, every live behaviour has started and the pass has nothing to do.
    uint64_t wentLive = 0;
    uint64_t startPassAt = ~uint64_t{0};
    std::vector<Ref<Behaviour>> awakeQueue;  // while a build scope is open
    int buildScopeDepth = 0;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<SystemEntry> systems[static_cast<int>(Phase::COUNT)];
    int nextSystemId = 1;
    double fixedStepAccumulator = 0;  // game time not yet taken by a fixed step
    uint64_t nextSeq = 1;
    bool suspended = false;
    bool shuttingDown = false;
    int buildingSceneId = 0;  // objects created now belong to this scene (0: the active scene)
    std::vector<std::function<void(bool)>> pauseHooks;
};

RuntimeState& State();
int SceneForNewObject();
void WakeBehaviour(Behaviour* b);
void RefreshSubtree(GameObject* go);
void SetSceneRecursive(GameObject* go, int sceneId);

}  // namespace engine::detail
