/*
 * Value types for positions, rotations and colours with their arithmetic, plus scalar helpers that
 * clamp, blend, wrap and ease. Vectors and colours work component by component, while quaternions
 * compose and rotate vectors through their two operator* overloads. No state is kept between
 * calls: a damped spring's velocity belongs to the caller, who passes the same variable in again
 * each time. Some blends clamp t and others let it run past the ends, so they are not
 * interchangeable.
 */
#pragma once
// Small vector, quaternion and colour types shared by the engine and the game.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, without a tolerance, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-6 or less gives zero instead of a division by almost nothing, so
    // callers must expect a length of either 1 or 0.
    Vector2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vector2{}; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped, unlike in mathf::Lerp: 1.5 lands half the distance beyond b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Vectors convert implicitly both ways, and this way drops z: a Vector3 passed through a
    // Vector2 comes back with z = 0.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vector3{}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right x up gives forward, (0, 0, 1), and up x
    // right gives (0, 0, -1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
    // The default is the identity rotation, not all zeros.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    constexpr bool operator==(const Quaternion&) const = default;
    // The right-hand rotation applies first: (a * b) * v turns v by b and then by a. Swapping the
    // operands generally gives another rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v with two cross products instead of a matrix, which holds only for a unit
    // quaternion. For 90 degrees about Z (z = w = 0.7071) and v = (1, 0, 0), t is (0, 1.414, 0), t
    // * w adds (0, 1, 0) and the last term adds (-1, 0, 0), giving (0, 1, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Dividing the conjugate by the squared length makes this right for quaternions that are not
    // of unit length too. One that is almost zero has no inverse and gives the identity.
    Quaternion Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        if (n < 1e-12f) return {};
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quaternion Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n < 1e-12f ? Quaternion{} : Quaternion{x / n, y / n, z / n, w / n};
    }
    // Degrees, applied Z then X then Y (the usual game-engine convention).
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Vector3 EulerAngles() const;  // degrees in [0, 360)
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // t may run past 0 and 1 (overshooting eases).
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // The smallest turn between the two in degrees, 0 to 180, whichever sign each quaternion has.
    static float Angle(Quaternion a, Quaternion b);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Takes the colour as 0xRRGGBB: 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0.
    // Bits above the lowest 24 are ignored, so alpha comes only from its own argument.
    static Color FromHex(unsigned rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
};

namespace mathf {
// Needs lo <= hi; with the bounds swapped the result is hi whatever v is.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0, avoiding a division by zero. The ends may run downwards: a = 10, b = 0, v =
// 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// The tolerance is 1e-5 up to magnitude 1 and grows with the larger value beyond that: around 1000
// it is 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b))); }
// Returns the target itself on the last step, so callers may test for arrival with ==. A negative
// maxDelta moves away from the target.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor, unlike fmod, keeps a negative t in range: t = -1 with length 3 gives 2.
inline float Repeat(float t, float length) { return length == 0 ? 0 : t - std::floor(t / length) * length; }
// Rises to length and falls back over a period of twice the length: t = 5 with length 3 gives 3 -
// |5 - 3| = 1.
inline float PingPong(float t, float length) { float r = Repeat(t, length * 2); return length - std::fabs(r - length); }
// The nearest whole number; a value exactly halfway goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long long RoundHalfToEven(float value) {
    // floor also serves negative values: -2.5 gives -3 with fraction 0.5, and as -3 is odd it
    // steps up to -2. The remainder of a negative odd number is -1, hence the test against 0 and
    // not 1. The value must fit in a long long.
    const float floor = std::floor(value);
    const float fraction = value - floor;
    long long rounded = static_cast<long long>(floor);
    if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) ++rounded;
    return rounded;
}
// A critically damped spring toward `target`: it settles in about `smoothTime` seconds without
// overshooting from rest. `velocity` is the spring's state, kept by the caller between calls. The step is
// the exact solution of x'' + 2w x' + w^2 x = 0 with w = 2 / smoothTime, so a frame's length changes
// nothing but where along the curve it lands. No speed limit.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The lower bound keeps a smoothTime of zero or less from dividing by zero or turning the
    // spring into one that runs away.
    const float omega = 2.f / std::max(0.0001f, smoothTime);
    const float offset = current - target;
    const float drift = (velocity + omega * offset) * deltaTime;
    const float decay = std::exp(-omega * deltaTime);
    // This is the derivative of the position returned below, taken at the same moment, so the next
    // call continues the same curve. It must use the old offset and drift. A deltaTime of 0 gives
    // drift 0 and decay 1, leaving position and velocity unchanged.
    velocity = (velocity - omega * drift) * decay;
    return target + (offset + drift) * decay;
}
}  // namespace mathf

// The same spring on each axis of a vector.
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    // Each axis keeps its own component of velocity, so the caller must hold one velocity vector
    // for each value being damped.
    return {mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}
// A step of at most `maxDistanceDelta` along the straight line to `target`, landing on it when closer.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toward = target - current;
    const float distance = toward.Length();
    // The test for zero distance matters when the step is negative: the first test then fails, and
    // the division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + toward * (maxDistanceDelta / distance);
}
// The normalised blend of two rotations, t clamped to 0..1, along the shorter way round.
inline Quaternion NlerpRotation(Quaternion a, Quaternion b, float t) {
    t = mathf::Clamp01(t);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b when the dot product is negative picks the nearer of its two equivalent forms, so
    // the blend does not go the long way round.
    const float sign = dot < 0 ? -1.f : 1.f;
    const float s = 1 - t;
    return Quaternion{a.x * s + b.x * t * sign, a.y * s + b.y * t * sign, a.z * s + b.z * t * sign,
                      a.w * s + b.w * t * sign}
        .Normalized();
}

}  // namespace engine
