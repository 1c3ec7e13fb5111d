// The handle operations, tween creation and sequence building.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenCore.h"
#include "engine/util/Log.h"

namespace engine {
namespace detail {
namespace {

// Guards durations, delays and intervals alike. Infinity would pass the >= 0 test, so it needs the
// finite test; NaN, infinite and negative input all become 0 with a log line.
float CheckedDuration(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warn("Tweens: {} {} is not a duration; using 0", what, seconds);
    return 0;
}

// The record for an operation that needs a top-level tween (nested ones are driven by their sequence).
TweenCore* ResolveTopLevel(TweenId id, const char* operation) {
    // A dead handle gives null without a log line, so operations on a finished tween quietly do
    // nothing.
    TweenCore* core = TweenSystem::Resolve(id);
    if (core && core->parent) {
        Log::Warn("Tweens: {} on a tween inside a sequence is ignored; control the sequence", operation);
        return nullptr;
    }
    return core;
}

// Climbs to the outermost sequence. The climb ends because ResolveAdoptable keeps a sequence from
// containing itself.
const TweenCore* TopOf(const TweenCore* core) {
    while (core->parent) core = core->parent;
    return core;
}

// Typed tweens and the vector motions both get their record here. The start value is not read yet,
// so the object may still change before the tween starts.
TweenCore* NewValueTween(Object* target, AnyAccessor accessor, ValueKind kind, Motion motion, TweenValue end,
                         float duration) {
    TweenCore* core = TweenSystem::Create(false);
    core->kind = kind;
    core->motion = motion;
    core->accessor = std::move(accessor);
    core->end = end;
    core->duration = CheckedDuration(duration, "duration");
    // A tween without a target is valid; hasTarget then keeps its default.
    if (target) {
        core->target = target;
        core->hasTarget = true;
    }
    return core;
}

// Null (and a log line) without both a getter and a setter.
template <class T>
TweenCore* NewTypedTween(Object* target, TweenGetter<T> getter, TweenSetter<T> setter, ValueKind kind,
                         Motion motion, T end, float duration) {
    // Tested before a record is created, so a refused tween leaves nothing behind in the system.
    if (!getter || !setter) {
        Log::Error("Tweens: a tween needs both a getter and a setter");
        return nullptr;
    }
    return NewValueTween(target, Accessor<T>{std::move(getter), std::move(setter)}, kind, motion, Pack(end),
                         duration);
}

// kind must agree with T: the accessor and the end value are stored as T, while later checks such
// as PackFrom go by kind.
template <class T>
TweenId CreateTyped(Object* target, TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration,
                    ValueKind kind) {
    TweenCore* core =
        NewTypedTween<T>(target, std::move(getter), std::move(setter), kind, Motion::Value, end, duration);
    return core ? TweenSystem::IdOf(core) : TweenId{};
}

// Accepts a value of the tween's own family: an int for a Float tween or a Vector2 for a Vector3
// tween passes, a Color for either does not. On false, out is left untouched.
template <class T>
bool PackFrom(ValueKind kind, T value, TweenValue& out) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
        if (kind != ValueKind::Float && kind != ValueKind::Int) return false;
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
        if (kind != ValueKind::Vector2 && kind != ValueKind::Vector3) return false;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (kind != ValueKind::Quaternion) return false;
    } else {
        // Color is the one type left among the From instantiations below.
        if (kind != ValueKind::Color) return false;
    }
    out = Pack(value);
    return true;
}

// ---- sequences ----

TweenCore* ResolveBuildable(TweenId id) {
    // Gate for every building call: null means the sequence is dead, is not a sequence or can no
    // longer change, and the caller must leave it alone.
    TweenCore* seq = TweenSystem::Resolve(id);
    if (!seq) return nullptr;
    if (!seq->isSequence) {
        Log::Warn("Tweens: Append, Join and Insert need a sequence");
        return nullptr;
    }
    // A parent counted this sequence's full length when it took it in, so growing it afterwards
    // would leave the parent's duration too short.
    if (seq->startedOnce || seq->parent) {
        Log::Warn("Tweens: a sequence cannot change once it has started or is nested");
        return nullptr;
    }
    return seq;
}

// Gate for a tween about to enter seq. The caller must have passed seq through ResolveBuildable
// first.
TweenCore* ResolveAdoptable(TweenCore* seq, TweenId id) {
    TweenCore* child = TweenSystem::Resolve(id);
    if (!child) {
        Log::Warn("Tweens: a dead tween cannot join a sequence");
        return nullptr;
    }
    // seq comes without a parent, so this catches a sequence added to itself. A longer cycle is
    // stopped earlier, since a sequence already nested in child is not buildable.
    for (const TweenCore* s = seq; s; s = s->parent)
        if (s == child) {
            Log::Warn("Tweens: a sequence cannot contain itself");
            return nullptr;
        }
    if (child->parent) {
        Log::Warn("Tweens: a tween can be in one sequence only");
        return nullptr;
    }
    // Its place in time is set by the sequence from now on, so it must come in at its very
    // beginning.
    if (child->startedOnce || child->elapsed > 0) {
        Log::Warn("Tweens: a tween that has started cannot join a sequence");
        return nullptr;
    }
    // Must happen before InsertAt, which adds the child's full length to the sequence; an endless
    // one has no finite length to add.
    if (child->loops < 0) {
        Log::Warn("Tweens: an endless tween in a sequence plays once");
        child->loops = 1;
    }
    return child;
}

// Takes the child over: with parent set, the top-level operations such as Pause and Kill refuse it
// from here on.
void InsertAt(TweenCore* seq, double at, TweenCore* child) {
    child->parent = seq;
    auto& entries = seq->entries;
    // upper_bound places the new entry after those with an equal time, so entries stay sorted and
    // ties keep the order they were added in. Adding 1 to times 0, 1, 1, 3 puts it just before the
    // 3.
    auto pos = std::upper_bound(entries.begin(), entries.end(), at,
                                [](double t, const SequenceEntry& e) { return t < e.at; });
    entries.insert(pos, SequenceEntry{at, child, {}});
    // Grows the sequence only if this child ends later. With duration 2, a child at 1 with delay
    // 0.5 and full length 2 ends at 3.5, which becomes the new duration.
    seq->duration = std::max(seq->duration, at + child->delay + child->FullDuration());
    // Join reads this to start its tween alongside this one.
    seq->lastInsertAt = at;
}

// An entry with a null child stands for a callback. lastInsertAt is left alone, so a Join after a
// callback still lines up with the last tween added.
void InsertCallbackAt(TweenCore* seq, double at, std::function<void()> callback) {
    auto& entries = seq->entries;
    auto pos = std::upper_bound(entries.begin(), entries.end(), at,
                                [](double t, const SequenceEntry& e) { return t < e.at; });
    entries.insert(pos, SequenceEntry{at, nullptr, std::move(callback)});
    seq->duration = std::max(seq->duration, at);
}

// There is no upper limit: a time past the current end is valid and lengthens the sequence.
double CheckedTime(double at) {
    if (std::isfinite(at) && at >= 0) return at;
    Log::Warn("Tweens: sequence time {} is not a time; using 0", at);
    return 0;
}

}  // namespace

// ---- queries ----

bool TweenOps::IsActive(TweenId id) {
    // Active means the record still exists, so a paused tween counts, and so does a completed one
    // that was not killed.
    return TweenSystem::Resolve(id) != nullptr;
}

// A nested tween is driven by its sequence, so the outermost playing flag decides.
bool TweenOps::IsPlaying(TweenId id) {
    const TweenCore* core = TweenSystem::Resolve(id);
    return core && TopOf(core)->playing;
}

// Unlike IsPlaying, this reads the tween's own flag, even when it is nested.
bool TweenOps::IsBackwards(TweenId id) {
    const TweenCore* core = TweenSystem::Resolve(id);
    return core && core->backwards;
}

// False once the record is gone, so a tween killed on completion does not read as complete.
bool TweenOps::IsComplete(TweenId id) {
    const TweenCore* core = TweenSystem::Resolve(id);
    return core && core->complete;
}

// Kept as a double in the record and narrowed just for the caller; 0 also stands for a dead
// handle.
float TweenOps::Elapsed(TweenId id) {
    const TweenCore* core = TweenSystem::Resolve(id);
    return core ? static_cast<float>(core->elapsed) : 0.f;
}

// The length of a single loop, without the delay.
float TweenOps::Duration(TweenId id) {
    const TweenCore* core = TweenSystem::Resolve(id);
    return core ? static_cast<float>(core->duration) : 0.f;
}

int TweenOps::CompletedLoops(TweenId id) {
    const TweenCore* core = TweenSystem::Resolve(id);
    // Avoids dividing by zero: a tween without length counts as 1 loop once complete, whatever its
    // loop setting, and 0 before.
    if (!core || core->duration <= 0) return core && core->complete ? 1 : 0;
    if (core->complete) return core->loops;
    // The small addition offsets rounding, so a quotient of 2.9999999999 counts as 3 loops, not 2.
    return static_cast<int>(std::floor(core->elapsed / core->duration + 1e-9));
}

// ---- settings ----

void TweenOps::SetId(TweenId id, const std::string& value) {
    // The string and int ids are stored separately, so a tween can carry both at once.
    if (TweenCore* core = TweenSystem::Resolve(id)) {
        core->stringId = value;
        core->hasStringId = true;
    }
}

void TweenOps::SetIntId(TweenId id, int value) {
    if (TweenCore* core = TweenSystem::Resolve(id)) {
        core->intId = value;
        core->hasIntId = true;
    }
}

// Null detaches the tween from its target. Nested tweens may be changed too, as this does not
// touch their timing.
void TweenOps::SetTarget(TweenId id, Object* target) {
    if (TweenCore* core = TweenSystem::Resolve(id)) {
        core->target = target;
        core->hasTarget = target != nullptr;
    }
}

// Refused inside a sequence, whose duration was computed from the child's loops when it was added.
void TweenOps::SetLoops(TweenId id, int loops, LoopType type) {
    TweenCore* core = ResolveTopLevel(id, "SetLoops");
    if (!core) return;
    if (loops == 0 || loops < -1) {
        Log::Warn("Tweens: {} loops is not a loop count (1 or more, or -1 for endless); using 1", loops);
        loops = 1;
    }
    core->loops = loops;
    core->loopType = type;
    const double full = core->FullDuration();
    // Cutting the loops can leave elapsed past the new end. With duration 1 and elapsed 2.5, a
    // change from 4 loops to 2 pulls elapsed back to 2 and marks the tween complete.
    if (core->elapsed > full) core->elapsed = full;
    // Also clears the flag: a tween complete after 2 loops and now set to 5 has time left again.
    // The finite test keeps an endless tween from counting as complete.
    core->complete = core->startupDone && std::isfinite(full) && core->elapsed >= full && core->duration > 0;
}

void TweenOps::SetDelay(TweenId id, float seconds) {
    // Like the loops, the delay was counted into a sequence's duration on insertion, so a nested
    // tween may not change it.
    if (TweenCore* core = ResolveTopLevel(id, "SetDelay")) core->delay = CheckedDuration(seconds, "delay");
}

void TweenOps::SetUpdate(TweenId id, UpdateType type, bool unscaled) {
    if (TweenCore* core = ResolveTopLevel(id, "SetUpdate")) {
        core->updateType = type;
        core->unscaled = unscaled;
    }
}

void TweenOps::SetUnscaled(TweenId id, bool unscaled) {
    // Changes the clock choice and keeps the update type, where SetUpdate sets both.
    if (TweenCore* core = ResolveTopLevel(id, "SetUpdate")) core->unscaled = unscaled;
}

void TweenOps::SetTimeScale(TweenId id, float scale) {
    TweenCore* core = ResolveTopLevel(id, "SetTimeScale");
    if (!core) return;
    // Zero is allowed. Negative scales are refused, as direction is carried by the backwards flag;
    // a refused value leaves the old scale in place.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warn("Tweens: time scale {} ignored", scale);
        return;
    }
    core->timeScale = scale;
}

void TweenOps::SetAutoKill(TweenId id, bool autoKill) {
    if (TweenCore* core = TweenSystem::Resolve(id)) core->autoKill = autoKill;
}

// Each event has one slot, so a second callback replaces the first, and an empty function clears
// it.
void TweenOps::SetCallback(TweenId id, Callback which, std::function<void()> callback) {
    TweenCore* core = TweenSystem::Resolve(id);
    if (!core) return;
    switch (which) {
        case Callback::Start:
            core->onStart = std::move(callback);
            break;
        case Callback::Update:
            core->onUpdate = std::move(callback);
            break;
        case Callback::StepComplete:
            core->onStepComplete = std::move(callback);
            break;
        case Callback::Complete:
            core->onComplete = std::move(callback);
            break;
        case Callback::Kill:
            core->onKill = std::move(callback);
            break;
        case Callback::Rewind:
            core->onRewind = std::move(callback);
            break;
    }
}

void TweenOps::SetEase(TweenId id, Ease ease, float overshoot) {
    TweenCore* core = TweenSystem::Resolve(id);
    if (!core) return;
    // Easing a sequence's children individually still works, because the test is on the tween
    // itself and not on its parent.
    if (core->isSequence) {
        Log::Warn("Tweens: a sequence plays its timeline linearly; SetEase ignored");
        return;
    }
    core->ease = ease;
    core->overshoot = overshoot;
}

void TweenOps::SetRelative(TweenId id, bool relative) {
    TweenCore* core = TweenSystem::Resolve(id);
    if (!core || core->isSequence) return;
    // From also runs the startup, so SetRelative has to be called before From.
    if (core->startupDone) {
        Log::Warn("Tweens: SetRelative after the tween started (or after From) is ignored");
        return;
    }
    core->relative = relative;
}

// Applies the starting value at once instead of at the first update, so the object shows it even
// while the tween is still waiting out a delay.
template <class T>
void TweenOps::From(TweenId id, T value) {
    TweenBusyScope busy;
    TweenCore* core = TweenSystem::Resolve(id);
    if (!core) return;
    // A path, jump, punch or shake has no single start value to replace.
    if (core->isSequence || (core->motion != Motion::Value && core->motion != Motion::Angles)) {
        Log::Warn("Tweens: From works on value tweens only");
        return;
    }
    if (core->startupDone) {
        Log::Warn("Tweens: From after the tween started is ignored");
        return;
    }
    TweenValue packed;
    // Packed into a local first, so a value of the wrong type leaves the record unchanged.
    if (!PackFrom(core->kind, value, packed)) {
        Log::Warn("Tweens: From value of another type than the tween's; ignored");
        return;
    }
    // The value and its flag are in place before Startup and ApplyFrom run on the record.
    core->from = packed;
    core->hasFrom = true;
    Startup(core);
    ApplyFrom(core);
}
// The template's body is in a .cpp file, so a type missing from this list would fail at link time.
template void TweenOps::From<float>(TweenId, float);
template void TweenOps::From<int>(TweenId, int);
template void TweenOps::From<Vector2>(TweenId, Vector2);
template void TweenOps::From<Vector3>(TweenId, Vector3);
template void TweenOps::From<Quaternion>(TweenId, Quaternion);
template void TweenOps::From<Color>(TweenId, Color);

// ---- control ----

void TweenOps::Play(TweenId id) {
    TweenCore* core = ResolveTopLevel(id, "Play");
    if (!core) return;
    // Play resumes in the direction the tween last had; PlayForward and PlayBackwards choose one.
    if (core->backwards)
        detail::PlayBackwards(core);
    else
        detail::PlayForward(core);
}

void TweenOps::Pause(TweenId id) {
    // Only the flag changes. elapsed stays, so Play goes on from the same point.
    if (TweenCore* core = ResolveTopLevel(id, "Pause")) core->playing = false;
}

void TweenOps::PlayForward(TweenId id) {
    if (TweenCore* core = ResolveTopLevel(id, "PlayForward")) detail::PlayForward(core);
}

void TweenOps::PlayBackwards(TweenId id) {
    if (TweenCore* core = ResolveTopLevel(id, "PlayBackwards")) detail::PlayBackwards(core);
}

void TweenOps::SmoothRewind(TweenId id) {
    if (TweenCore* core = ResolveTopLevel(id, "SmoothRewind")) detail::SmoothRewind(core);
}

void TweenOps::Rewind(TweenId id) {
    // The scope opens before the record is looked up, so it covers every use of core in this call.
    // Restart, Complete and Kill do the same.
    TweenBusyScope busy;
    if (TweenCore* core = ResolveTopLevel(id, "Rewind")) detail::Rewind(core, true);
}

void TweenOps::Restart(TweenId id, bool includeDelay) {
    TweenBusyScope busy;
    if (TweenCore* core = ResolveTopLevel(id, "Restart")) detail::Restart(core, includeDelay);
}

void TweenOps::Complete(TweenId id) {
    TweenBusyScope busy;
    if (TweenCore* core = ResolveTopLevel(id, "Complete")) detail::Complete(core);
}

void TweenOps::Kill(TweenId id, bool complete) {
    TweenBusyScope busy;
    TweenCore* core = ResolveTopLevel(id, "Kill");
    if (!core) return;
    // Completes first, as there is no record to complete after the kill. core is used again on the
    // next line, still within the busy scope.
    if (complete) detail::Complete(core);
    TweenSystem::Kill(core, true);
}

// ---- creation ----

TweenId TweenOps::Create(Object* target, TweenGetter<float> getter, TweenSetter<float> setter, float end,
                         float duration) {
    // Each Create overload fixes the kind that belongs to its value type, so callers cannot pair
    // them wrongly.
    return CreateTyped<float>(target, std::move(getter), std::move(setter), end, duration, ValueKind::Float);
}

TweenId TweenOps::Create(Object* target, TweenGetter<int> getter, TweenSetter<int> setter, int end,
                         float duration) {
    return CreateTyped<int>(target, std::move(getter), std::move(setter), end, duration, ValueKind::Int);
}

TweenId TweenOps::Create(Object* target, TweenGetter<Vector2> getter, TweenSetter<Vector2> setter,
                         Vector2 end, float duration) {
    return CreateTyped<Vector2>(target, std::move(getter), std::move(setter), end, duration,
                                ValueKind::Vector2);
}

TweenId TweenOps::Create(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                         Vector3 end, float duration) {
    return CreateTyped<Vector3>(target, std::move(getter), std::move(setter), end, duration,
                                ValueKind::Vector3);
}

TweenId TweenOps::Create(Object* target, TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter,
                         Quaternion end, float duration) {
    return CreateTyped<Quaternion>(target, std::move(getter), std::move(setter), end, duration,
                                   ValueKind::Quaternion);
}

TweenId TweenOps::Create(Object* target, TweenGetter<Color> getter, TweenSetter<Color> setter, Color end,
                         float duration) {
    return CreateTyped<Color>(target, std::move(getter), std::move(setter), end, duration, ValueKind::Color);
}

// ---- sequence building ----

void TweenOps::Append(TweenId sequence, TweenId tween) {
    TweenCore* seq = ResolveBuildable(sequence);
    if (!seq) return;
    if (TweenCore* child = ResolveAdoptable(seq, tween)) InsertAt(seq, seq->duration, child);
}

void TweenOps::Join(TweenId sequence, TweenId tween) {
    TweenCore* seq = ResolveBuildable(sequence);
    if (!seq) return;
    // Starts with the most recently added tween, not at the end. After Append of A (1 second) and
    // B, a joined C starts at 1 together with B; after Insert it follows the inserted time.
    if (TweenCore* child = ResolveAdoptable(seq, tween)) InsertAt(seq, seq->lastInsertAt, child);
}

void TweenOps::Insert(TweenId sequence, double at, TweenId tween) {
    TweenCore* seq = ResolveBuildable(sequence);
    if (!seq) return;
    // The time is absolute within the sequence and may overlap tweens already there. It is checked
    // only once the child is accepted, so a refused child logs one problem, not two.
    if (TweenCore* child = ResolveAdoptable(seq, tween)) InsertAt(seq, CheckedTime(at), child);
}

void TweenOps::AppendInterval(TweenId sequence, float seconds) {
    // An interval has no entry of its own; it moves the end, so the next Append starts later. A
    // Join still goes to the last tween, before the gap.
    if (TweenCore* seq = ResolveBuildable(sequence)) seq->duration += CheckedDuration(seconds, "interval");
}

void TweenOps::PrependInterval(TweenId sequence, float seconds) {
    TweenCore* seq = ResolveBuildable(sequence);
    if (!seq) return;
    const double shift = CheckedDuration(seconds, "interval");
    // Every entry moves by the same amount, so the order holds without sorting: times 0 and 2 with
    // an interval of 1 become 1 and 3. lastInsertAt moves too, or a later Join would start too
    // early.
    for (auto& entry : seq->entries) entry.at += shift;
    seq->duration += shift;
    seq->lastInsertAt += shift;
}

// Sits at the current end and adds no length. A tween appended next gets the same time but a later
// place in the entries.
void TweenOps::AppendCallback(TweenId sequence, std::function<void()> callback) {
    if (TweenCore* seq = ResolveBuildable(sequence))
        InsertCallbackAt(seq, seq->duration, std::move(callback));
}

void TweenOps::InsertCallback(TweenId sequence, double at, std::function<void()> callback) {
    // A time past the end lengthens the sequence up to the callback.
    if (TweenCore* seq = ResolveBuildable(sequence))
        InsertCallbackAt(seq, CheckedTime(at), std::move(callback));
}

}  // namespace detail

// ---- Tweens: the motions on any Vector3 value ----

using detail::Motion;
using detail::TweenCore;
using detail::TweenSystem;
using detail::ValueKind;

namespace {

// The meaning of end depends on the motion: target angles, a landing point, the punch or the
// shake's strength. Path passes zero here and keeps its points separately.
TweenCore* NewVectorMotion(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                           Motion motion, Vector3 end, float duration) {
    return detail::NewTypedTween<Vector3>(target, std::move(getter), std::move(setter), ValueKind::Vector3,
                                          motion, end, duration);
}

// Turns a refused creation into an empty handle, so callers can return it without a test.
Tween HandleOf(TweenCore* core) {
    return core ? Tween(TweenSystem::IdOf(core)) : Tween();
}

}  // namespace

Tween Tweens::ToAngles(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                       Vector3 endAngles, float duration) {
    return HandleOf(
        NewVectorMotion(target, std::move(getter), std::move(setter), Motion::Angles, endAngles, duration));
}

Tween Tweens::Path(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                   std::vector<Vector3> waypoints, float durationOrSpeed, PathTiming timing) {
    // Just a warning: the tween is still created, with its start as the only point.
    if (waypoints.empty()) Log::Warn("Tweens: a path without waypoints stays where it is");
    float duration = durationOrSpeed;
    if (timing == PathTiming::Speed) {
        // Written as a negated comparison so NaN is caught as well as zero and negative speeds.
        if (!(durationOrSpeed > 0) || !std::isfinite(durationOrSpeed)) {
            Log::Warn("Tweens: path speed {} is not a speed; the path completes at once", durationOrSpeed);
            duration = 0;
        } else if (getter && (!target || !target->IsDestroyPending())) {
            // Measured now, from the current value: from the origin through (3, 0, 0) and (3, 4,
            // 0) is 7 units, which at speed 2 takes 3.5 seconds. The duration is not recomputed if
            // the object moves before the tween starts. This must precede the call below, which
            // moves the getter away.
            float length = 0;
            Vector3 last = getter();
            for (const Vector3& point : waypoints) {
                length += Vector3::Distance(last, point);
                last = point;
            }
            duration = length / durationOrSpeed;
        }
    }
    TweenCore* core =
        NewVectorMotion(target, std::move(getter), std::move(setter), Motion::Path, {}, duration);
    if (!core) return {};
    core->points.clear();
    // Index 0 is reserved for the start, so n waypoints make n + 1 points.
    core->points.push_back({});  // the start, read when the tween starts
    core->points.insert(core->points.end(), waypoints.begin(), waypoints.end());
    return HandleOf(core);
}

Tween Tweens::Jump(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue,
                   float power, int count, float duration) {
    if (count < 1) Log::Warn("Tweens: {} jumps; jumping once", count);
    TweenCore* core =
        NewVectorMotion(target, std::move(getter), std::move(setter), Motion::Jump, endValue, duration);
    if (!core) return {};
    core->power = power;
    // The same lower limit as the warning above announces; 0 or -3 becomes 1.
    core->count = std::max(1, count);
    return HandleOf(core);
}

Tween Tweens::Punch(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch,
                    float duration, int vibrato, float elasticity) {
    TweenCore* core =
        NewVectorMotion(target, std::move(getter), std::move(setter), Motion::Punch, punch, duration);
    if (!core) return {};
    // Out-of-range settings are corrected without a log line: a vibrato of 0 becomes 1 and an
    // elasticity of 1.5 becomes 1.
    core->count = std::max(1, vibrato);
    core->elasticity = std::clamp(elasticity, 0.f, 1.f);
    return HandleOf(core);
}

Tween Tweens::Shake(Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, float duration,
                    Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    TweenCore* core =
        NewVectorMotion(target, std::move(getter), std::move(setter), Motion::Shake, strength, duration);
    if (!core) return {};
    core->count = std::max(1, vibrato);
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    // Each shake takes its own seed at creation and keeps it in its record.
    core->seed = detail::NextShakeSeed();
    return HandleOf(core);
}

engine::Sequence Tweens::NewSequence() {
    // true asks for a sequence record, the kind ResolveBuildable accepts. It has no target or
    // accessor and gets its length from what is added to it.
    TweenCore* core = TweenSystem::Create(true);
    return engine::Sequence(TweenSystem::IdOf(core));
}

}  // namespace engine
