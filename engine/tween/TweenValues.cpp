// Reading, computing and writing the tweened values: plain values, angles, paths, jumps, punches, shakes.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenCore.h"

namespace engine::detail {
namespace {

// Has no general body, so a value type without a specialization below fails the build. Each
// specialization reads as many slots of `v` as its type needs, starting at v[0].
template <class T>
T Unpack(const TweenValue& p);
template <>
float Unpack<float>(const TweenValue& p) {
    return p.v[0];
}
// Rounds to the nearest whole number instead of cutting off, so 2.6 gives 3, and an end value that
// arrives as 9.9999 still lands on 10.
template <>
int Unpack<int>(const TweenValue& p) {
    return static_cast<int>(std::lround(p.v[0]));
}
template <>
Vector2 Unpack<Vector2>(const TweenValue& p) {
    return {p.v[0], p.v[1]};
}
template <>
Vector3 Unpack<Vector3>(const TweenValue& p) {
    return {p.v[0], p.v[1], p.v[2]};
}
template <>
Quaternion Unpack<Quaternion>(const TweenValue& p) {
    return {p.v[0], p.v[1], p.v[2], p.v[3]};
}
template <>
Color Unpack<Color>(const TweenValue& p) {
    return {p.v[0], p.v[1], p.v[2], p.v[3]};
}

TweenValue Read(const TweenCore* core) {
    return std::visit(
        [](const auto& accessor) -> TweenValue {
            // A core without an accessor reads as a default TweenValue.
            if constexpr (std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>)
                return {};
            else
                return Pack(accessor.get());
        },
        core->accessor);
}

void Write(const TweenCore* core, const TweenValue& value) {
    std::visit(
        [&value](const auto& accessor) {
            using A = std::decay_t<decltype(accessor)>;
            // The getter's return type picks the Unpack specialization, so getter and setter must
            // agree on the type. Without an accessor nothing is written.
            if constexpr (!std::is_same_v<A, std::monostate>) {
                using T = std::decay_t<decltype(accessor.get())>;
                accessor.set(Unpack<T>(value));
            }
        },
        core->accessor);
}

TweenValue Add(const TweenValue& a, const TweenValue& b) {
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
TweenValue Sub(const TweenValue& a, const TweenValue& b) {
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]}};
}

// Brings a difference in degrees into (-180, 180], the shortest way round: 340 becomes -20, -270
// becomes 90 and -180 becomes 180. fmod drops the whole turns first, so a single correction is
// enough.
float WrapAngleDelta(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r > 180.f) r -= 360.f;
    if (r <= -180.f) r += 360.f;
    return r;
}

// The rotation q applied n times.
Quaternion Power(Quaternion q, int n) {
    q = q.Normalized();
    // q and -q are the same rotation; the one with w >= 0 has an angle of at most 180 degrees, so
    // the repeated step takes the short way round.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(std::max(0.f, 1.f - q.w * q.w));
    // s is the sine of half the angle. Near 0 there is no usable axis to divide out.
    if (s < 1e-6f) return Quaternion::identity();
    float angle = 2.f * std::acos(std::min(q.w, 1.f)) * kRad2Deg;
    // A quarter turn about z has w = s = 0.7071, so the angle is 90, and n = 3 gives 270 degrees
    // about the same axis.
    return Quaternion::AngleAxis(angle * static_cast<float>(n), Vector3{q.x / s, q.y / s, q.z / s});
}

// Makes lengths[i] the distance along the path from the first point to point i. The list never
// decreases, which the binary search in PathPoint relies on; it must be rebuilt whenever the
// points change.
void MeasurePath(TweenCore* core) {
    auto& lengths = core->lengths;
    lengths.assign(core->points.size(), 0.f);
    for (size_t i = 1; i < core->points.size(); ++i)
        lengths[i] = lengths[i - 1] + Vector3::Distance(core->points[i - 1], core->points[i]);
}

// An even speed along the path; past its ends (overshooting eases) it runs on along the end segments.
Vector3 PathPoint(const TweenCore* core, float e) {
    const auto& points = core->points;
    const auto& lengths = core->lengths;
    if (points.size() < 2 || lengths.back() <= 0) return points.empty() ? Vector3{} : points.back();
    const float total = lengths.back();
    const float distance = e * total;
    size_t segment;
    if (distance <= 0) {
        // Repeated points at the start make segments of length 0. They are skipped, because a
        // distance below 0 needs a segment with a direction.
        segment = 1;
        while (segment + 1 < points.size() && lengths[segment] <= 0) ++segment;
    } else if (distance >= total) {
        // Steps back over zero-length segments at the end for the same reason.
        segment = points.size() - 1;
        while (segment > 1 && lengths[segment] - lengths[segment - 1] <= 0) --segment;
    } else {
        // The first length greater than the distance ends the segment. With lengths 0, 3, 3, 7 and
        // e = 0.5 the distance is 3.5, the segment is 3 and `along` is 0.5 / 4 = 0.125. The empty
        // segment 2 is never chosen.
        segment = std::upper_bound(lengths.begin(), lengths.end(), distance) - lengths.begin();
    }
    const float segmentLength = lengths[segment] - lengths[segment - 1];
    if (segmentLength <= 0) return points[segment];
    const float along = (distance - lengths[segment - 1]) / segmentLength;
    return Vector3::Lerp(points[segment - 1], points[segment], along);
}

// The fraction of the current hop drives the parabola: with count 2 and t = 0.25, hops is 0.5, f
// is 0.5 and the height is the full power.
float JumpHeight(const TweenCore* core, float t) {
    float hops = t * static_cast<float>(core->count);
    float f = hops - std::floor(hops);
    if (t >= 1.f) f = 0;
    return core->power * 4.f * f * (1.f - f);  // a parabola per hop, `power` at its top
}

// Swings through `count` half waves that shrink to nothing at t = 1; swings against the punch are
// scaled by elasticity. With count 4 and elasticity 0.5, t = 0.125 gives 0.875 of the punch and t
// = 0.375 gives -0.625 * 0.5 = -0.3125.
Vector3 PunchOffset(const TweenCore* core, float t) {
    float wave = (1.f - t) * std::sin(kPi * static_cast<float>(core->count) * t);
    if (wave < 0) wave *= core->elasticity;
    Vector3 punch = Unpack<Vector3>(core->end);
    return punch * wave;
}

// A small generator of its own: a shake is the same every run from the same seed.
struct ShakeRandom {
    uint32_t state;
    float Next01() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
};

void BuildShake(TweenCore* core) {
    const Vector3 strength = Unpack<Vector3>(core->end);
    const bool flat = strength.z == 0;  // a 2D shake turns within the xy plane
    // `count` is stops per second here: 10 over 0.5 seconds makes 5. At least 2 keeps one
    // displaced point between the two resting ends.
    const int stops = std::max(2, static_cast<int>(std::lround(core->count * core->duration)));
    auto& points = core->points;
    // The first and last points stay zero, since the loop below fills only 1 to stops - 1. The
    // shake therefore begins and ends at the start value.
    points.assign(stops + 1, Vector3{});
    // The shifts and xors in Next01 can never leave state 0, so a seed of 0 is replaced by 1.
    ShakeRandom random{core->seed ? core->seed : 1u};
    Vector3 direction;
    if (flat) {
        float angle = random.Range(0, 2 * kPi);
        direction = {std::cos(angle), std::sin(angle), 0};
    } else {
        direction = Vector3{random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1)}.Normalized();
        if (direction.SqrLength() == 0) direction = Vector3::up();
    }
    const float spread = std::clamp(core->randomness, 0.f, 180.f);
    for (int k = 1; k < stops; ++k) {
        if (k > 1) {
            Quaternion turn =
                flat ? Quaternion::Euler(0, 0, random.Range(-spread, spread))
                     : Quaternion::Euler(random.Range(-spread, spread), random.Range(-spread, spread),
                                         random.Range(-spread, spread));
            // Each stop flips to the opposite side and then turns by up to `spread` degrees per
            // axis; with spread 0 the shake goes back and forth on one line.
            direction = turn * -direction;
        }
        // With 5 stops the strength falls from 0.8 at k = 1 to 0.2 at k = 4.
        float fade = core->fadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(stops) : 1.f;
        points[k] = Vector3::Scale(direction, strength) * fade;
    }
}

Vector3 ShakeOffset(const TweenCore* core, float t) {
    const auto& points = core->points;
    if (points.size() < 2) return {};
    const float f = t * static_cast<float>(points.size() - 1);
    // Stops at the second to last point so that i + 1 stays in range: with 6 points and t = 1, f
    // is 5, i is 4 and the blend is 1, which is the last point.
    size_t i = std::min(static_cast<size_t>(std::max(0.f, f)), points.size() - 2);
    return Vector3::Lerp(points[i], points[i + 1], f - static_cast<float>(i));
}

}  // namespace

// Fixes the start and end values once, from what the target holds at this moment. ApplyValue
// depends on the results, so it has to come after this.
void Startup(TweenCore* core) {
    if (core->startupDone) return;
    core->startupDone = true;
    const TweenValue current = Read(core);
    switch (core->motion) {
        case Motion::Value:
        case Motion::Angles:
            core->start = core->hasFrom ? core->from : current;
            if (core->kind == ValueKind::Quaternion) {
                if (core->relative)
                    core->end = Pack(Unpack<Quaternion>(current) * Unpack<Quaternion>(core->end));
                break;
            }
            // Relative ends count from the current value, even when the tween starts at `from`.
            if (core->relative) core->end = Add(current, core->end);
            core->change = Sub(core->end, core->start);
            // From 350 to 10 the change is -340, wrapped to 20. A relative turn is left whole, so
            // +720 still makes two full turns.
            if (core->motion == Motion::Angles && !core->relative)
                for (float& axis : core->change.v) axis = WrapAngleDelta(axis);
            break;
        case Motion::Path:
            core->start = current;
            if (!core->points.empty()) {
                const Vector3 origin = Unpack<Vector3>(current);
                if (core->relative)
                    for (size_t i = 1; i < core->points.size(); ++i) core->points[i] += origin;
                // Slot 0 is reserved for the starting position, so whatever it held is replaced.
                // This must precede MeasurePath, which measures the first segment from it.
                core->points[0] = origin;
            }
            MeasurePath(core);
            break;
        case Motion::Jump:
            core->start = current;
            if (core->relative) core->end = Add(current, core->end);
            core->change = Sub(core->end, core->start);
            break;
        case Motion::Punch:
            core->start = current;
            break;
        case Motion::Shake:
            core->start = current;
            BuildShake(core);
            break;
    }
}

// Writes the value for progress t within loop `loopIndex`. Everything is computed from the stored
// start, never from the last written value, so no error builds up from frame to frame.
void ApplyValue(TweenCore* core, int loopIndex, float t) {
    const float e = EvaluateEase(core->ease, t, core->overshoot);
    const float loopOffset = core->loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.f;
    switch (core->motion) {
        case Motion::Value:
        case Motion::Angles: {
            if (core->kind == ValueKind::Quaternion) {
                Quaternion from = Unpack<Quaternion>(core->start), to = Unpack<Quaternion>(core->end);
                if (loopOffset > 0) {
                    Quaternion step = from.Inverse() * to;
                    // Each earlier loop adds one whole step, so loop 2 of a 90 degree turn runs
                    // from 180 to 270.
                    from = from * Power(step, loopIndex);
                    to = from * step;
                }
                Write(core, Pack(Quaternion::SlerpUnclamped(from, to, e)));
                break;
            }
            TweenValue value;
            // From 0 with a change of 10, loop 2 at e = 0.5 gives 10 * 2.5 = 25.
            for (int i = 0; i < 4; ++i) value.v[i] = core->start.v[i] + core->change.v[i] * (loopOffset + e);
            Write(core, value);
            break;
        }
        case Motion::Path: {
            Vector3 position = PathPoint(core, e);
            // Shifts each further loop by the path's first-to-last offset, so it begins where the
            // previous one ended.
            if (loopOffset > 0 && core->points.size() > 1)
                position += (core->points.back() - core->points.front()) * loopOffset;
            Write(core, Pack(position));
            break;
        }
        case Motion::Jump: {
            TweenValue value;
            for (int i = 0; i < 3; ++i) value.v[i] = core->start.v[i] + core->change.v[i] * (loopOffset + e);
            // The height uses the plain t, so hops are evenly timed while the ease shapes only the
            // travel.
            value.v[1] += JumpHeight(core, t);
            Write(core, value);
            break;
        }
        case Motion::Punch:
            // Clamped because an overshooting ease would leave the 0 to 1 range in which the wave
            // dies out.
            Write(core, Pack(Unpack<Vector3>(core->start) + PunchOffset(core, std::clamp(e, 0.f, 1.f))));
            break;
        case Motion::Shake:
            Write(core, Pack(Unpack<Vector3>(core->start) + ShakeOffset(core, std::clamp(e, 0.f, 1.f))));
            break;
    }
}

// Puts the target on the start value, which Startup must have filled in before.
void ApplyFrom(TweenCore* core) {
    Write(core, core->start);
}

}  // namespace engine::detail
