// The pool of tween records, the frame systems that advance them, and the queries over all of them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/FrameChanges.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"
#include "engine/util/Log.h"

namespace engine {
namespace detail {

Ease TweenSystem::defaultEase = Ease::OutQuad;

double TweenCore::FullDuration() const {
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

namespace {

constexpr uint32_t kFirstShakeSeed = 0x9E3779B9u;

struct Pool {
    std::vector<std::unique_ptr<TweenCore>> cores;  // a handle's index is its slot + 1
    std::vector<TweenCore*> freeTweens, freeSequences;
    int tweenCapacity = 0, sequenceCapacity = 0;
    std::vector<TweenCore*> active;  // every record in use, in creation order (nested ones carry a parent)
    std::vector<TweenCore*> doomed;  // killed, recycled once nothing runs
    int busy = 0;
    bool installed = false;
    bool dropPending = false;
    int systemIds[3] = {0, 0, 0};
    uint64_t fixedTick = 0;
    uint32_t shakeSeed = kFirstShakeSeed;
};

// Never destroyed: tweens may be touched during static destruction at exit.
Pool& P() {
    static Pool* pool = new Pool();
    return *pool;
}

void RunPhase(UpdateType type);

void Recycle(TweenCore* core) {
    auto& p = P();
    const uint32_t index = core->index;
    const uint32_t generation = core->generation + 1;
    const bool isSequence = core->isSequence;
    // Keep the buffers so a reused record does not allocate again.
    auto points = std::move(core->points);
    auto lengths = std::move(core->lengths);
    auto entries = std::move(core->entries);
    auto stringId = std::move(core->stringId);
    points.clear();
    lengths.clear();
    entries.clear();
    stringId.clear();
    *core = TweenCore{};
    core->index = index;
    core->generation = generation;
    core->isSequence = isSequence;
    core->points = std::move(points);
    core->lengths = std::move(lengths);
    core->entries = std::move(entries);
    core->stringId = std::move(stringId);
    (isSequence ? p.freeSequences : p.freeTweens).push_back(core);
}

void Flush() {
    auto& p = P();
    if (p.dropPending) {
        p.dropPending = false;
        for (auto& core : p.cores)
            if (core->inUse && !core->killed) {
                core->killed = true;
                p.doomed.push_back(core.get());
            }
    }
    if (p.doomed.empty()) return;
    // Recycling destroys callbacks, whose captures may call back into tweens: hold recycling off meanwhile
    // and go round again for whatever they killed.
    ++p.busy;
    while (!p.doomed.empty()) {
        std::erase_if(p.active, [](const TweenCore* c) { return c->killed; });
        std::vector<TweenCore*> doomed;
        doomed.swap(p.doomed);
        for (TweenCore* core : doomed) Recycle(core);
        if (p.doomed.empty()) {
            doomed.clear();
            p.doomed.swap(doomed);  // keeps the buffer for next time
        }
    }
    --p.busy;
}

TweenCore* MakeCore(bool sequence) {
    auto& p = P();
    auto core = std::make_unique<TweenCore>();
    core->index = static_cast<uint32_t>(p.cores.size() + 1);
    core->isSequence = sequence;
    TweenCore* raw = core.get();
    p.cores.push_back(std::move(core));
    (sequence ? p.sequenceCapacity : p.tweenCapacity) += 1;
    return raw;
}

void Grow(bool sequence) {
    auto& p = P();
    int& capacity = sequence ? p.sequenceCapacity : p.tweenCapacity;
    int more = std::max(8, capacity / 2);
    Log::Info("Tweens: {} capacity {} exceeded, growing by {}", sequence ? "sequence" : "tween", capacity,
              more);
    auto& free = sequence ? p.freeSequences : p.freeTweens;
    for (int i = 0; i < more; ++i) free.push_back(MakeCore(sequence));
    p.active.reserve(p.tweenCapacity + p.sequenceCapacity);
}

// Runtime::Reset removes every system: the tweens of that run go with it, no callback called.
void EnsureInstalled() {
    auto& p = P();
    if (p.installed && Runtime::HasSystem(p.systemIds[0])) return;
    if (p.installed) {
        p.dropPending = true;
        if (p.busy == 0) Flush();
        p.fixedTick = 0;
        p.shakeSeed = kFirstShakeSeed;
    }
    // Captureless: the frame loop copies each system every frame, and these copies do not allocate.
    p.systemIds[0] = Runtime::AddSystem(Phase::Tween, [] { RunPhase(UpdateType::Normal); });
    p.systemIds[1] = Runtime::AddSystem(Phase::LateTween, [] { RunPhase(UpdateType::Late); });
    p.systemIds[2] = Runtime::AddSystem(Phase::Fixed, [] { RunPhase(UpdateType::Fixed); });
    p.installed = true;
}

double StepFor(const TweenCore* core, UpdateType type) {
    double dt;
    if (type == UpdateType::Fixed) {
        // Fixed steps are game time; an unscaled tween keeps real-time pace (no steps run at scale 0).
        dt = Time::fixedDeltaTime;
        if (core->unscaled && Time::timeScale > 0) dt /= Time::timeScale;
    } else {
        dt = core->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    }
    return dt * core->timeScale;
}

// Whether the tween's target is an object (or an object's component) that is not active, so nothing
// it moves there is drawn.
bool TargetHidden(const TweenCore* core) {
    if (!core->hasTarget || core->targetLost) return false;
    Object* target = core->target.get();
    auto* component = dynamic_cast<Component*>(target);
    GameObject* go = component ? component->gameObject() : dynamic_cast<GameObject*>(target);
    return go && !go->activeInHierarchy();
}

void RunPhase(UpdateType type) {
    auto& p = P();
    if (type == UpdateType::Fixed) ++p.fixedTick;
    TweenBusyScope busy;
    // By index: callbacks may start tweens, which appends to the list.
    for (size_t i = 0; i < p.active.size(); ++i) {
        TweenCore* core = p.active[i];
        // Nested tweens stay on the list but are driven by their sequence.
        if (core->killed || core->parent || core->updateType != type) continue;
        if (!TweenSystem::TargetAlive(core)) {
            TweenSystem::Kill(core, false);
            continue;
        }
        if (!core->playing) continue;
        // A tween made during this frame (or fixed step) starts counting from the next one.
        bool fresh = type == UpdateType::Fixed ? core->createdFixedTick >= p.fixedTick
                                               : core->createdFrame >= Time::frameCount;
        if (fresh) continue;
        // A tween on a hidden object (a pulse on a button that is not shown) changes nothing drawn.
        const bool hidden = TargetHidden(core);
        const uint64_t movesBefore = Transform::changeCount();
        if (!hidden) FrameChanges::Note();
        Advance(core, StepFor(core, type));
        if (hidden) FrameChanges::Unseen(Transform::changeCount() - movesBefore);
    }
}

bool HasTargetInTree(const TweenCore* core, const Object* target) {
    if (core->hasTarget && !core->targetLost && core->target.get() == target) return true;
    for (auto& entry : core->entries)
        if (entry.tween && HasTargetInTree(entry.tween, target)) return true;
    return false;
}

template <class Match>
int KillMatching(Match&& match, bool complete) {
    EnsureInstalled();
    TweenBusyScope busy;
    auto& p = P();
    int killed = 0;
    for (size_t i = 0; i < p.active.size(); ++i) {
        TweenCore* core = p.active[i];
        if (core->killed || core->parent || !match(core)) continue;
        if (!TweenSystem::TargetAlive(core)) {
            TweenSystem::Kill(core, false);
            continue;
        }
        if (complete) detail::Complete(core);
        if (!core->killed) TweenSystem::Kill(core, true);
        ++killed;
    }
    return killed;
}

}  // namespace

TweenBusyScope::TweenBusyScope() {
    ++P().busy;
}
TweenBusyScope::~TweenBusyScope() {
    if (--P().busy == 0) Flush();
}

TweenCore* TweenSystem::Create(bool sequence) {
    EnsureInstalled();
    auto& p = P();
    auto& free = sequence ? p.freeSequences : p.freeTweens;
    if (free.empty()) Grow(sequence);
    TweenCore* core = free.back();
    free.pop_back();
    core->inUse = true;
    core->ease = sequence ? Ease::Linear : defaultEase;
    core->createdFrame = Time::frameCount;
    core->createdFixedTick = p.fixedTick;
    p.active.push_back(core);
    return core;
}

TweenCore* TweenSystem::Resolve(TweenId id) {
    EnsureInstalled();
    auto& p = P();
    if (id.index == 0 || id.index > p.cores.size()) return nullptr;
    TweenCore* core = p.cores[id.index - 1].get();
    if (!core->inUse || core->killed || core->generation != id.generation) return nullptr;
    TweenCore* top = core;
    while (top->parent) top = top->parent;
    if (!TargetAlive(top)) {
        Kill(top, false);
        return nullptr;
    }
    return core;
}

void TweenSystem::Kill(TweenCore* core, bool fireOnKill) {
    if (core->killed) return;
    TweenBusyScope busy;
    auto& p = P();
    core->killed = true;
    core->playing = false;
    p.doomed.push_back(core);
    // Children die with their sequence, silently.
    for (size_t i = 0; i < core->entries.size(); ++i)
        if (TweenCore* child = core->entries[i].tween) Kill(child, false);
    if (fireOnKill) Fire(core->onKill);
}

bool TweenSystem::TargetAlive(const TweenCore* core) {
    if (!core->hasTarget) return true;
    Object* target = core->target.get();
    return target && !target->IsDestroyPending();
}

uint32_t NextShakeSeed() {
    uint32_t& s = P().shakeSeed;
    s = s * 1664525u + 1013904223u;
    return s;
}

}  // namespace detail

using detail::P;
using detail::TweenCore;
using detail::TweenSystem;

int Tweens::Kill(Object* target, bool complete) {
    if (!target) return 0;
    return detail::KillMatching([target](TweenCore* c) { return c->hasTarget && c->target.get() == target; },
                                complete);
}

int Tweens::KillById(const std::string& id, bool complete) {
    return detail::KillMatching([&id](TweenCore* c) { return c->hasStringId && c->stringId == id; },
                                complete);
}

int Tweens::KillById(int id, bool complete) {
    return detail::KillMatching([id](TweenCore* c) { return c->hasIntId && c->intId == id; }, complete);
}

bool Tweens::IsTweening(Object* target) {
    if (!target) return false;
    detail::EnsureInstalled();
    for (TweenCore* core : P().active)
        if (!core->killed && !core->parent && TweenSystem::TargetAlive(core) &&
            detail::HasTargetInTree(core, target))
            return true;
    return false;
}

void Tweens::SetDefaultEase(Ease ease) {
    TweenSystem::defaultEase = ease;
}
Ease Tweens::DefaultEase() {
    return TweenSystem::defaultEase;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    if (tweens < 0 || sequences < 0) {
        Log::Warn("Tweens::SetCapacity: negative capacity ({}, {}) ignored", tweens, sequences);
        return;
    }
    auto& p = P();
    while (p.tweenCapacity < tweens) p.freeTweens.push_back(detail::MakeCore(false));
    while (p.sequenceCapacity < sequences) p.freeSequences.push_back(detail::MakeCore(true));
    p.active.reserve(p.tweenCapacity + p.sequenceCapacity);
    p.doomed.reserve(p.tweenCapacity + p.sequenceCapacity);
}

int Tweens::TweenCapacity() {
    return P().tweenCapacity;
}
int Tweens::SequenceCapacity() {
    return P().sequenceCapacity;
}

int Tweens::ActiveCount() {
    detail::EnsureInstalled();
    int count = 0;
    for (TweenCore* core : P().active)
        if (!core->killed && !core->parent && TweenSystem::TargetAlive(core)) ++count;
    return count;
}

}  // namespace engine
