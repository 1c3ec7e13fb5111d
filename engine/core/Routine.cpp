/*
 * Runs coroutines on behalf of their owners: Start registers an entry and runs it to its first
 * wait, and the two resume passes continue the entries whose wait is over. An entry keeps the
 * outermost coroutine as root and the innermost as leaf; awaiting a child moves the leaf down, and
 * the child's end moves it back up. Awaiters only record what to wait for. Stopped or ended
 * entries stay in the list, marked finished, until a pass sweeps them at its end, so indices and
 * pointers hold while it runs.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

struct RoutineEntry {
    uint64_t id = 0;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost coroutine, whose wait decides when to resume
    Ref<Behaviour> owner;
    // Only compared, never followed, so it still matches in StopAllOwnedBy after the Ref has gone
    // null.
    const Behaviour* ownerKey = nullptr;
    bool running = false;
    // While running is also set, this means the frame is still to be destroyed.
    bool finished = false;
};

namespace {
struct Scheduler {
    std::vector<std::unique_ptr<RoutineEntry>> entries;  // start order
    std::unordered_map<uint64_t, RoutineEntry*> byId;
    uint64_t nextId = 1;
};
Scheduler& Sched() {
    // Never deleted, so it is still there for objects destroyed at program exit.
    static Scheduler* s = new Scheduler();
    return *s;
}

void Finish(RoutineEntry* e) {
    if (e->finished) return;
    e->finished = true;
    Sched().byId.erase(e->id);
    if (e->root) {
        // The handles are cleared before the frame is destroyed, because destructors of its locals
        // may call back into the scheduler.
        auto root = std::exchange(e->root, {});
        e->leaf = {};
        root.destroy();  // destroys nested routines held in its frame too
    }
}

void Resume(RoutineEntry* e) {
    FrameChanges::Note();  // a routine may change anything
    e->running = true;
    e->leaf.resume();
    e->running = false;
    if (e->finished) {  // stopped while it ran
        // Finish does nothing for an entry already marked finished, so the mark set by Stop is
        // taken off first.
        e->finished = false;
        Finish(e);
        return;
    }
    if (e->root.done()) {
        // The exception must be read before Finish destroys the promise that holds it.
        if (auto ex = e->root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Log::Error("Routine ended by an exception: {}", err.what());
            } catch (...) {
                Log::Error("Routine ended by an exception");
            }
        }
        Finish(e);
    }
}

void Stop(RoutineEntry* e) {
    if (e->finished) return;
    // A coroutine must not be destroyed while it executes. Removing the id at once already makes
    // IsRunning false.
    if (e->running) {
        e->finished = true;  // Resume() destroys it once it suspends
        Sched().byId.erase(e->id);
        return;
    }
    Finish(e);
}

// When this is false the passes stop the routine rather than pause it, so reactivating the owner
// does not bring it back.
bool OwnerCanRun(RoutineEntry* e) {
    Behaviour* b = e->owner.get();
    return b && !b->IsDestroyPending() && b->gameObject()->activeInHierarchy();
}

bool Due(const WaitState& w) {
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::GameSeconds:
            // resumeFrame makes even a wait of 0 seconds last into the next frame: started in
            // frame 10, it is due from frame 11. The 1e-6 absorbs rounding in the summed time.
            return Time::frameCount >= w.resumeFrame && Time::time + 1e-6 >= w.until;
        case WaitKind::RealSeconds:
            return Time::frameCount >= w.resumeFrame && Time::unscaledTime + 1e-6 >= w.until;
        case WaitKind::Frames: return Time::frameCount >= w.resumeFrame;
        // ResumeEndOfFrame picks these up itself.
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Condition:
            return Time::frameCount >= w.resumeFrame && (*w.condition)() == w.conditionValue;
        case WaitKind::Operation: return w.operation->isDone();
        case WaitKind::Child: return false;
    }
    return false;
}

WaitState MakeWait(WaitKind kind, double until = 0, int64_t resumeFrame = 0) {
    WaitState w;
    w.kind = kind;
    w.until = until;
    w.resumeFrame = resumeFrame;
    return w;
}

void SetWait(Routine::Handle h, WaitState w) {
    auto& p = h.promise();
    p.wait = std::move(w);
    // The coroutine that suspends becomes the leaf, so the passes look at its wait and not at
    // those of its parents.
    if (p.entry) p.entry->leaf = h;
}
}  // namespace

// At a coroutine's end, control passes straight to the parent waiting for it. A root, or a child
// that ended without suspending, has no parent set and returns to whoever resumed it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.entry) p.entry->leaf = p.parent;
        p.parent.promise().wait = {};
        return p.parent;
    }
    return std::noop_coroutine();
}

// Runs the child at once, inside the parent's await; returning false lets the parent continue
// without suspending.
bool Routine::await_suspend(Handle awaiting) {
    auto& parent = awaiting.promise();
    auto& child = handle_.promise();
    // Set before the child runs, so that its own waits can move the leaf.
    child.entry = parent.entry;
    if (parent.entry) parent.entry->leaf = handle_;
    handle_.resume();
    if (handle_.done()) {
        if (parent.entry) parent.entry->leaf = awaiting;
        return false;  // finished synchronously: go straight on
    }
    // Set only after the child has suspended; otherwise a child ending at once would resume the
    // parent from within this very call.
    child.parent = awaiting;
    parent.wait = MakeWait(WaitKind::Child);
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Negative durations count as 0.
    SetWait(h, MakeWait(WaitKind::GameSeconds, Time::time + std::max(0.f, seconds_), Time::frameCount + 1));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, MakeWait(WaitKind::RealSeconds, Time::unscaledTime + std::max(0.f, seconds_), Time::frameCount + 1));
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    SetWait(h, MakeWait(WaitKind::Frames, 0, Time::frameCount + frames_));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { SetWait(h, MakeWait(WaitKind::EndOfFrame)); }

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitState w = MakeWait(WaitKind::Condition, 0, Time::frameCount + 1);
    // Points into the awaiter, which lives in the coroutine's frame for as long as the wait lasts.
    w.condition = &condition_;
    w.conditionValue = resumeWhen_;
    SetWait(h, std::move(w));
}

bool WaitForOperation::await_ready() const noexcept { return !op_ || op_->isDone(); }

void WaitForOperation::await_suspend(Routine::Handle h) const {
    WaitState w = MakeWait(WaitKind::Operation);
    w.operation = op_.get();
    w.operationKeepAlive = op_;
    SetWait(h, std::move(w));
}

// Ids start at 1, so a default handle's 0 matches no routine.
bool RoutineHandle::IsRunning() const { return id_ != 0 && Sched().byId.count(id_) > 0; }

void RoutineHandle::Stop() const {
    auto it = Sched().byId.find(id_);
    if (it != Sched().byId.end()) engine::Stop(it->second);
}

namespace routines {

RoutineHandle Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner || owner->IsDestroyPending() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warn("StartRoutine: '{}' is inactive; the routine does not run",
                  owner && owner->gameObject() ? owner->gameObject()->name : std::string("?"));
        return {};
    }
    auto& s = Sched();
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = s.nextId++;
    e->root = routine.Release();
    e->leaf = e->root;
    e->owner = owner;
    e->ownerKey = owner;
    // Must come before Resume, since the first wait finds its entry through the promise.
    e->root.promise().entry = e;
    s.entries.push_back(std::move(entry));
    s.byId[e->id] = e;
    RoutineHandle handle(e->id);
    // A routine that never waits ends here, and the returned handle reads as not running.
    Resume(e);  // runs synchronously to its first wait
    return handle;
}

void StopAllOwnedBy(const Behaviour* owner) {
    auto& s = Sched();
    // Goes by index because destroying a frame may start routines and grow the list.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (!e->finished && e->ownerKey == owner) Stop(e);
    }
}

static void Sweep() {
    auto& s = Sched();
    // A running entry stays, as Resume still uses it once the coroutine returns.
    std::erase_if(s.entries, [](auto& e) { return e->finished && !e->running; });
}

void ResumeDue() {
    auto& s = Sched();
    // Routines started while this pass runs are appended; their waits are not due until a later frame.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->finished || e->running) continue;
        if (!OwnerCanRun(e)) {
            Stop(e);
            continue;
        }
        if (Due(e->leaf.promise().wait)) Resume(e);
    }
    Sweep();
}

void ResumeEndOfFrame() {
    auto& s = Sched();
    // The count is fixed up front, so a routine started during this pass that waits for the end of
    // a frame is left for the next pass.
    size_t count = s.entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->finished || e->running || e->leaf.promise().wait.kind != WaitKind::EndOfFrame) continue;
        if (!OwnerCanRun(e)) {
            Stop(e);
            continue;
        }
        e->leaf.promise().wait = {};
        Resume(e);
    }
    Sweep();
}

void Clear() {
    auto& s = Sched();
    for (auto& e : s.entries) Stop(e.get());
    s.entries.clear();
    s.byId.clear();
}

// Stopped entries leave byId at once, so those awaiting the sweep are not counted.
size_t RunningCount() { return Sched().byId.size(); }

}  // namespace routines
}  // namespace engine
