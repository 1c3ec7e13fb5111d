#pragma once
// A 2D affine map (rotation, scale, shear, translation). UI drawing and hit testing project each
// element's transform onto the screen plane with it; a rotation about x or y squashes, as seen head-on.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
    // The identity when the map is degenerate (scale 0): callers check Invertible() first.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) <= 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Neither rotated nor mirrored nor sheared: rectangles stay upright rectangles.
    bool AxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f && a > 0 && d > 0; }
    // Length scale of the map (screen pixels per local unit on average).
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Translation, then rotation, then scale (a transform's local pose), seen along the z axis.
    static Affine2 FromTRS(Vector2 t, const Quaternion& q, Vector3 s) {
        Vector3 col0 = q * Vector3(s.x, 0, 0);
        Vector3 col1 = q * Vector3(0, s.y, 0);
        return {col0.x, col0.y, col1.x, col1.y, t.x, t.y};
    }
};

}  // namespace engine
