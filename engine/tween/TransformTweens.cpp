/*
 * Builds tweens on a transform's position, scale or rotation by handing a Tweens factory a getter,
 * a setter and the transform as target. The helpers that call a factory run Check first and return
 * an empty handle on null; the scalar overloads widen their number to a vector and leave the check
 * to the vector overload. The lambdas capture the raw transform pointer, so they depend on the
 * tween ending with its target.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/util/Log.h"

namespace engine {
namespace {

// Every helper checks for a transform so a missing one is a log line and a dead handle, not a crash.
bool Check(Transform* transform, const char* helper) {
    // The helper's name serves the log line alone.
    if (transform) return true;
    Log::Warn("{}: no transform", helper);
    return false;
}

// These getters and setters are used in matched pairs. Reading a world position and writing it as
// a local one would make an object under a moved parent jump.
auto PositionGet(Transform* t) {
    return [t] { return t->position(); };
}
auto PositionSet(Transform* t) {
    return [t](Vector3 v) { t->SetPosition(v); };
}
auto LocalPositionGet(Transform* t) {
    return [t] { return t->localPosition(); };
}
auto LocalPositionSet(Transform* t) {
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}
auto ScaleGet(Transform* t) {
    return [t] { return t->localScale(); };
}
auto ScaleSet(Transform* t) {
    return [t](Vector3 v) { t->SetLocalScale(v); };
}
auto LocalEulerGet(Transform* t) {
    return [t] { return t->localEulerAngles(); };
}
auto LocalEulerSet(Transform* t) {
    return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
}

}  // namespace

// The end is a world position, whatever the parent's own position is.
Tween DOMove(Transform* transform, Vector3 end, float duration) {
    if (!Check(transform, "DOMove")) return {};
    return Tweens::To<Vector3>(transform, PositionGet(transform), PositionSet(transform), end, duration);
}

// The end is in the parent's space, so the object keeps following its parent while it moves.
Tween DOLocalMove(Transform* transform, Vector3 end, float duration) {
    if (!Check(transform, "DOLocalMove")) return {};
    return Tweens::To<Vector3>(transform, LocalPositionGet(transform), LocalPositionSet(transform), end,
                               duration);
}

Tween DOScale(Transform* transform, Vector3 end, float duration) {
    if (!Check(transform, "DOScale")) return {};
    return Tweens::To<Vector3>(transform, ScaleGet(transform), ScaleSet(transform), end, duration);
}

// An end of 2 becomes (2, 2, 2), so an object that was scaled unevenly finishes even.
Tween DOScale(Transform* transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

// Uses ToAngles instead of To, so the values are treated as angles: from 350 to 10 degrees is a
// turn of 20, not of -340.
Tween DORotate(Transform* transform, Vector3 endEuler, float duration) {
    if (!Check(transform, "DORotate")) return {};
    return Tweens::ToAngles(
        transform, [transform] { return transform->eulerAngles(); },
        [transform](Vector3 v) { transform->SetEulerAngles(v); }, endEuler, duration);
}

// The same angle motion on the rotation relative to the parent.
Tween DOLocalRotate(Transform* transform, Vector3 endEuler, float duration) {
    if (!Check(transform, "DOLocalRotate")) return {};
    return Tweens::ToAngles(transform, LocalEulerGet(transform), LocalEulerSet(transform), endEuler,
                            duration);
}

// Tweens the rotation as one value instead of three separate angles. From on such a tween accepts
// a Quaternion and refuses Euler angles.
Tween DORotateQuaternion(Transform* transform, Quaternion end, float duration) {
    if (!Check(transform, "DORotateQuaternion")) return {};
    return Tweens::To<Quaternion>(
        transform, [transform] { return transform->rotation(); },
        [transform](Quaternion q) { transform->SetRotation(q); }, end, duration);
}

Tween DOLocalRotateQuaternion(Transform* transform, Quaternion end, float duration) {
    if (!Check(transform, "DOLocalRotateQuaternion")) return {};
    return Tweens::To<Quaternion>(
        transform, [transform] { return transform->localRotation(); },
        [transform](Quaternion q) { transform->SetLocalRotation(q); }, end, duration);
}

// durationOrSpeed is in seconds, or in units per second with PathTiming::Speed. In the second case
// the path is measured during this call, from where the transform is now.
Tween DOPath(Transform* transform, std::vector<Vector3> waypoints, float durationOrSpeed, PathTiming timing) {
    if (!Check(transform, "DOPath")) return {};
    return Tweens::Path(transform, PositionGet(transform), PositionSet(transform), std::move(waypoints),
                        durationOrSpeed, timing);
}

// Waypoints are in the parent's space, so with PathTiming::Speed the length and the speed are in
// that space's units too.
Tween DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float durationOrSpeed,
                  PathTiming timing) {
    if (!Check(transform, "DOLocalPath")) return {};
    return Tweens::Path(transform, LocalPositionGet(transform), LocalPositionSet(transform),
                        std::move(waypoints), durationOrSpeed, timing);
}

// A count below 1 still makes one jump, with a warning.
Tween DOJump(Transform* transform, Vector3 end, float power, int count, float duration) {
    if (!Check(transform, "DOJump")) return {};
    return Tweens::Jump(transform, PositionGet(transform), PositionSet(transform), end, power, count,
                        duration);
}

// The end is relative to the parent, and so is the y axis the hops follow.
Tween DOLocalJump(Transform* transform, Vector3 end, float power, int count, float duration) {
    if (!Check(transform, "DOLocalJump")) return {};
    return Tweens::Jump(transform, LocalPositionGet(transform), LocalPositionSet(transform), end, power,
                        count, duration);
}

// vibrato is raised to at least 1 and elasticity is held within [0, 1] by Tweens::Punch, so they
// need no check here.
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(transform, "DOPunchPosition")) return {};
    return Tweens::Punch(transform, LocalPositionGet(transform), LocalPositionSet(transform), punch, duration,
                         vibrato, elasticity);
}

// Writes the same local scale as DOScale; run together on one transform, the two overwrite each
// other's values.
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(transform, "DOPunchScale")) return {};
    return Tweens::Punch(transform, ScaleGet(transform), ScaleSet(transform), punch, duration, vibrato,
                         elasticity);
}

// Goes through Punch on Euler angles, not through ToAngles, so From refuses this tween as it does
// the other punches, jumps, paths and shakes.
Tween DOPunchRotation(Transform* transform, Vector3 punchEuler, float duration, int vibrato,
                      float elasticity) {
    if (!Check(transform, "DOPunchRotation")) return {};
    return Tweens::Punch(transform, LocalEulerGet(transform), LocalEulerSet(transform), punchEuler, duration,
                         vibrato, elasticity);
}

// Duration comes before strength here, the reverse of the punch helpers.
Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    if (!Check(transform, "DOShakePosition")) return {};
    return Tweens::Shake(transform, LocalPositionGet(transform), LocalPositionSet(transform), duration,
                         strength, vibrato, randomness, fadeOut);
}

// Shakes all three axes equally, z included; pass a vector such as (1, 1, 0) to keep z still. A
// call with just a duration lands here, as the vector overload has no default strength.
Tween DOShakePosition(Transform* transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                           fadeOut);
}

// A vector strength lets each axis of the scale shake by its own amount.
Tween DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    if (!Check(transform, "DOShakeScale")) return {};
    return Tweens::Shake(transform, ScaleGet(transform), ScaleSet(transform), duration, strength, vibrato,
                         randomness, fadeOut);
}

// One strength for every axis still does not promise an even scale at each moment, as the shake
// works on a vector.
Tween DOShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return DOShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                        fadeOut);
}

// The strength is in degrees per axis, applied to the local Euler angles.
Tween DOShakeRotation(Transform* transform, float duration, Vector3 strengthEuler, int vibrato,
                      float randomness, bool fadeOut) {
    if (!Check(transform, "DOShakeRotation")) return {};
    return Tweens::Shake(transform, LocalEulerGet(transform), LocalEulerSet(transform), duration,
                         strengthEuler, vibrato, randomness, fadeOut);
}

// The header's default strength is 90 here, against 1 for position and scale, because the unit is
// degrees.
Tween DOShakeRotation(Transform* transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                           fadeOut);
}

}  // namespace engine
