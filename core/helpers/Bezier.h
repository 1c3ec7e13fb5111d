/*
 * Evaluates position and slope on a cubic curve from the four control points passed on each call,
 * with no stored state; the two GetPoint versions agree up to rounding.
 */
#pragma once
// Cubic Bezier curves through four control points; t is clamped to [0, 1].
#include "engine/core/Math.h"

class BezierMath {
public:
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                    engine::Vector3 p3, float t) {
        t = engine::mathf::Clamp01(t);
        float u = 1 - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t) {
        t = engine::mathf::Clamp01(t);
        float u = 1 - t;
        // The slope with respect to t, not a unit direction: at t = 0 it is 3 * (p1 - p0), so it
        // is zero there when p0 and p1 coincide.
        return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
    }
};

// The same point by repeated linear interpolation (de Casteljau).
class BezierLerp {
public:
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                    engine::Vector3 p3, float t) {
        t = engine::mathf::Clamp01(t);
        using engine::Vector3;
        Vector3 a = Vector3::Lerp(p0, p1, t), b = Vector3::Lerp(p1, p2, t), c = Vector3::Lerp(p2, p3, t);
        Vector3 d = Vector3::Lerp(a, b, t), e = Vector3::Lerp(b, c, t);
        return Vector3::Lerp(d, e, t);
    }
};
