#pragma once
// Internal to the tween library: the pooled tween record, the pool and the playback functions.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

enum class ValueKind : uint8_t { Float, Int, Vector2, Vector3, Quaternion, Color };
// How a value moves between its start and end.
enum class Motion : uint8_t { Value, Angles, Path, Jump, Punch, Shake };

// Every tweened value packed as up to four floats, so start, end and change share one form.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};
inline TweenValue Pack(float v) {
    return {{v, 0, 0, 0}};
}
inline TweenValue Pack(int v) {
    return {{static_cast<float>(v), 0, 0, 0}};
}
inline TweenValue Pack(Vector2 v) {
    return {{v.x, v.y, 0, 0}};
}
inline TweenValue Pack(Vector3 v) {
    return {{v.x, v.y, v.z, 0}};
}
inline TweenValue Pack(Quaternion q) {
    return {{q.x, q.y, q.z, q.w}};
}
inline TweenValue Pack(Color c) {
    return {{c.r, c.g, c.b, c.a}};
}

template <class T>
struct Accessor {
    TweenGetter<T> get;
    TweenSetter<T> set;
};
using AnyAccessor = std::variant<std::monostate, Accessor<float>, Accessor<int>, Accessor<Vector2>,
                                 Accessor<Vector3>, Accessor<Quaternion>, Accessor<Color>>;

struct TweenCore;

// A nested tween or a callback, at a time on its sequence's timeline.
struct SequenceEntry {
    double at = 0;
    TweenCore* tween = nullptr;
    std::function<void()> callback;
};

struct TweenCore {
    // ---- identity ----
    uint32_t index = 0;       // slot + 1, as handles carry it
    uint32_t generation = 1;  // bumped on recycle
    bool isSequence = false;
    bool inUse = false;
    bool killed = false;          // killed and waiting to be recycled; handles already read it as dead
    TweenCore* parent = nullptr;  // the sequence that drives it

    // ---- settings ----
    double duration = 0;  // one loop, seconds
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float overshoot = kDefaultOvershoot;
    float delay = 0;
    float timeScale = 1;
    UpdateType updateType = UpdateType::Normal;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    std::string stringId;
    bool hasStringId = false;
    int intId = 0;
    bool hasIntId = false;
    Ref<Object> target;
    bool hasTarget = false;
    bool targetLost = false;  // a nested tween whose target went: it stays inert in its sequence

    // ---- state ----
    bool playing = true;
    bool backwards = false;
    bool delayDone = false;
    double delayElapsed = 0;
    double elapsed = 0;  // all loops counted, in [0, FullDuration()]
    bool startedOnce = false;
    bool startupDone = false;
    bool complete = false;
    int64_t createdFrame = 0;
    uint64_t createdFixedTick = 0;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;

    // ---- value tweens ----
    ValueKind kind = ValueKind::Float;
    Motion motion = Motion::Value;
    AnyAccessor accessor;
    TweenValue start, end, change, from;
    bool hasFrom = false;
    std::vector<Vector3> points;  // path: start then waypoints; shake: the offsets to pass through
    std::vector<float> lengths;   // path: distance from the start to each point
    float power = 0;              // jump height
    int count = 0;                // jumps, or punch half swings / shakes per second
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    uint32_t seed = 0;

    // ---- sequences ----
    std::vector<SequenceEntry> entries;  // sorted by time, ties in insertion order
    double lastInsertAt = 0;
    double local = 0;         // the timeline position the children were last driven to
    bool zeroPending = true;  // callbacks at time 0 still to fire on the next forward step

    double FullDuration() const;  // +inf when endless
    bool Endless() const { return loops < 0 && duration > 0; }
};

// Seconds under which two times count as equal: far below a frame, far above float drift.
constexpr double kTimeEpsilon = 1e-4;

// ---- the pool (TweenSystem.cpp) ----
class TweenSystem {
public:
    static TweenCore* Create(bool sequence);
    // The live record behind a handle, or null (a tween whose target is gone is killed here).
    static TweenCore* Resolve(TweenId id);
    static TweenId IdOf(const TweenCore* core) { return {core->index, core->generation}; }
    // Marks it and its children dead; recycled once no tween code is running.
    static void Kill(TweenCore* core, bool fireOnKill);
    static bool TargetAlive(const TweenCore* core);
    static Ease defaultEase;
};

// Keeps recycling until the outermost tween call returns, so no record goes while a caller holds it.
class TweenBusyScope {
public:
    TweenBusyScope();
    ~TweenBusyScope();
    TweenBusyScope(const TweenBusyScope&) = delete;
    TweenBusyScope& operator=(const TweenBusyScope&) = delete;
};

// ---- playback (TweenPlayback.cpp) ----
enum class GotoMode {
    Update,  // a time step: every callback
    Jump,    // Complete and the like: callbacks, at most one step completion
    Silent,  // values only
};
// One frame's time step for a top-level tween.
void Advance(TweenCore* core, double dt);
// Moves to a position (all loops counted) and applies the value.
void Goto(TweenCore* core, double to, GotoMode mode, bool forward);
void PlayForward(TweenCore* core);
void PlayBackwards(TweenCore* core);
void SmoothRewind(TweenCore* core);
void Rewind(TweenCore* core, bool fireOnRewind);
void Restart(TweenCore* core, bool includeDelay);
void Complete(TweenCore* core);
// A callback may kill the tween it runs on (callers check core->killed after it) or replace itself.
void Fire(std::function<void()>& callback);

// ---- values (TweenValues.cpp) ----
// Reads the start value and settles the end and change; runs once, when the tween first starts.
void Startup(TweenCore* core);
// The value at a loop index and a progress t in [0, 1] (before easing).
void ApplyValue(TweenCore* core, int loopIndex, float t);
// Sets the From value at once.
void ApplyFrom(TweenCore* core);
uint32_t NextShakeSeed();

}  // namespace engine::detail
