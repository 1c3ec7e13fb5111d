/*
 * Tests whether the pointer is over UI and does small vector, angle and rotation calculations; the
 * angle methods measure from the X axis towards Z.
 */
#include "core/helpers/TalmorExtensions.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

using engine::Vector2;
using engine::Vector3;

bool TalmorExtensions::IsPointerOverUIObject() {
    if (engine::EventSystem::IsPointerOverUI()) return true;
    return engine::Input::touchCount() > 0 &&
           engine::EventSystem::IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
}

Vector3 TalmorExtensions::RandomPoint(const Bounds& bounds) {
    const Vector3 min = bounds.center - bounds.extents;
    const Vector3 max = bounds.center + bounds.extents;
    // Braces evaluate left to right, so the draws come in the order x, y, z; another order would
    // give other points from the same seed.
    return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y),
            engine::Random::Range(min.z, max.z)};
}

Vector3 TalmorExtensions::GetVectorFromAngle(float angle) {
    float radians = angle * engine::kDeg2Rad;
    return {std::cos(radians), 0, std::sin(radians)};
}

float TalmorExtensions::GetAngleFromVector(Vector3 dir) {
    if (dir.Length() <= 1e-5f) return 0;
    Vector3 unit = dir.Normalized();
    float degrees = std::atan2(unit.z, unit.x) * engine::kRad2Deg;
    // atan2 gives -180 to 180, so negative results are moved up a turn: (0, 0, -1) gives -90, then
    // 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

Vector3 TalmorExtensions::Set(Vector3 vector3, std::optional<float> x, std::optional<float> y,
                              std::optional<float> z) {
    // An omitted coordinate keeps its old value, while a passed 0 replaces it.
    return {x.value_or(vector3.x), y.value_or(vector3.y), z.value_or(vector3.z)};
}

Vector2 TalmorExtensions::Set(Vector2 vector2, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(vector2.x), y.value_or(vector2.y)};
}

bool TalmorExtensions::Approximately(engine::Quaternion quatA, engine::Quaternion value,
                                     float acceptableRange) {
    float dot = quatA.x * value.x + quatA.y * value.y + quatA.z * value.z + quatA.w * value.w;
    // A quaternion and its negation are the same rotation, hence the absolute value. For unit
    // quaternions 90 degrees apart the dot is about 0.707 and the measure 0.293.
    return 1 - std::fabs(dot) < acceptableRange;
}
