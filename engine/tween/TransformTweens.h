#pragma once
// Tween helpers on a Transform. Each targets the transform: it dies with its object, and
// Tweens::Kill(transform) stops it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, Vector3 end, float duration);  // local scale
Tween DOScale(Transform* transform, float end, float duration);
// Euler angles in degrees, each axis the short way round (relative: by exactly the given angles).
Tween DORotate(Transform* transform, Vector3 endEuler, float duration);
Tween DOLocalRotate(Transform* transform, Vector3 endEuler, float duration);
Tween DORotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, Quaternion end, float duration);

// Straight segments from the current position through the waypoints, at an even speed.
Tween DOPath(Transform* transform, std::vector<Vector3> waypoints, float durationOrSpeed,
             PathTiming timing = PathTiming::Duration);
Tween DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float durationOrSpeed,
                  PathTiming timing = PathTiming::Duration);
// Hops `count` times, `power` high on y, while moving to the end position.
Tween DOJump(Transform* transform, Vector3 end, float power, int count, float duration);
Tween DOLocalJump(Transform* transform, Vector3 end, float power, int count, float duration);

// Punches and shakes work on the local values and end where they started.
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchRotation(Transform* transform, Vector3 punchEuler, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* transform, float duration, Vector3 strengthEuler, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* transform, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

}  // namespace engine
