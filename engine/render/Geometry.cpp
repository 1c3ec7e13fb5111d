/*
 * Turns circles, ellipses and rounded rectangles into point rings, cuts rings into triangles and
 * tests points against them. A ring is closed implicitly: its last point joins the first without
 * being repeated. Triangulate relies on SignedArea2 for the winding and on Cross and
 * TriangleContains for finding ears. Nothing is stored between calls.
 */
#include "engine/render/Geometry.h"

#include <cmath>

namespace engine::geometry {

// A radius of 10 gives ceil(20.9) = 21 segments; a radius of 2 would give 5 and is raised to 12,
// and one of 100 would give 210 and is cut to 128.
int CircleSegments(float radiusPx) {
    // About one segment per 3 px of circumference, within bounds.
    int segments = static_cast<int>(std::ceil(2 * kPi * std::fabs(radiusPx) / 3.f));
    return std::clamp(segments, 12, 128);
}

std::vector<Vector2> EllipseOutline(Vector2 center, float radiusX, float radiusY, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vector2> out;
    out.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + std::cos(a) * radiusX, center.y + std::sin(a) * radiusY});
    }
    return out;
}

std::vector<Vector2> RoundedRectOutline(const Rect& rect, float radius, int segmentsPerCorner) {
    float r = std::clamp(radius, 0.f, std::min(rect.width, rect.height) / 2);
    std::vector<Vector2> out;
    if (r <= 0.f) {
        out = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
        return out;
    }
    segmentsPerCorner = std::max(segmentsPerCorner, 1);
    // Corner centres counter-clockwise from the bottom right, each arc sweeping a quarter turn.
    const Vector2 centres[4] = {{rect.xMax() - r, rect.y + r},
                                {rect.xMax() - r, rect.yMax() - r},
                                {rect.x + r, rect.yMax() - r},
                                {rect.x + r, rect.y + r}};
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    out.reserve(4 * (segmentsPerCorner + 1));
    // Both ends of each arc are included, hence segmentsPerCorner + 1 points per corner. The
    // straight sides are simply the gaps between one arc's last point and the next arc's first;
    // when the radius is half a side, those two points fall together.
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            float a =
                starts[corner] + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segmentsPerCorner);
            out.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    return out;
}

// Sums the cross product of each edge's ends, wrapping from the last point to the first. The unit
// square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float SignedArea2(const std::vector<Vector2>& points) {
    float sum = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vector2& p = points[i];
        const Vector2& q = points[(i + 1) % n];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

// Positive when a, b, c turn counter-clockwise (y up), negative when clockwise, 0 when they lie on
// one line.
static float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Works for either winding, since p only has to be on the same side of all three edges. A point on
// an edge gives a zero, which counts as inside.
bool TriangleContains(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

std::vector<int> Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> out;
    // Drop repeated neighbours: they make zero-length edges that no ear test can judge.
    std::vector<int> ring;
    ring.reserve(points.size());
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (ring.empty() || !(points[ring.back()] == points[i])) ring.push_back(i);
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return out;

    std::vector<Vector2> ordered;
    for (int i : ring) ordered.push_back(points[i]);
    // The ear test below takes a positive Cross as a convex corner, which holds only for a
    // counter-clockwise ring.
    if (SignedArea2(ordered) < 0) std::reverse(ring.begin(), ring.end());

    out.reserve((ring.size() - 2) * 3);
    int guard = static_cast<int>(ring.size() * ring.size()) + 8;
    size_t i = 0;
    size_t sinceLastEar = 0;
    while (ring.size() > 3 && guard-- > 0) {
        size_t n = ring.size();
        int prev = ring[(i + n - 1) % n], cur = ring[i % n], next = ring[(i + 1) % n];
        const Vector2 &a = points[prev], &b = points[cur], &c = points[next];
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            int other = ring[k];
            if (other == prev || other == cur || other == next) continue;
            const Vector2& p = points[other];
            // A point at the same place as a corner, as where an outline touches itself, would
            // count as inside and block a usable ear.
            if (p == a || p == b || p == c) continue;
            if (TriangleContains(a, b, c, p)) ear = false;
        }
        if (!ear && sinceLastEar >= n) {
            // A full pass found no ear: only collinear or self-touching points are left. Drop a flat
            // vertex if there is one, else clip this one anyway rather than give up on the shape.
            bool flat = std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(1.f, (c - a).SqrLength());
            if (!flat) out.insert(out.end(), {prev, cur, next});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            sinceLastEar = 0;
            continue;
        }
        if (ear) {
            out.insert(out.end(), {prev, cur, next});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            sinceLastEar = 0;
            // Erasing moves the next vertex into slot i, so i stays put unless the last slot was
            // the one removed.
            if (i >= ring.size()) i = 0;
            continue;
        }
        i = (i + 1) % n;
        ++sinceLastEar;
    }
    if (ring.size() == 3 && Cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

// Counts the edges crossed by a ray from p towards larger x; an odd count is inside. The two >
// tests put a vertex level with p on one side only, so it is not counted twice, and they reject
// level edges before the division by b.y - a.y.
bool PolygonContains(const std::vector<Vector2>& points, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, n = points.size(), j = n - 1; i < n; j = i++) {
        const Vector2 &a = points[i], &b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace engine::geometry
