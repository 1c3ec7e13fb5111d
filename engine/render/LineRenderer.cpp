/*
 * Turns a list of points into a ribbon of triangles with varying width and colour. Draw projects
 * the points to the screen, drops repeats, finds each point's fraction of the length, and reads
 * width and colour there; MitredSides then gives the two edges that AppendSegment fills.
 * BakeOutline follows the same steps on the points' own x and y, without a camera or transform,
 * and returns the edges alone. Points must be distinct before MitredSides, because a segment of no
 * length has no direction.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace engine {

namespace {
// Compared with squared distances, so points closer than 0.0001 count as one.
constexpr float kSamePoint = 1e-8f;
constexpr int kRoundSegments = 12;  // triangles in a half circle of a cap or a joint

// Fractions of the length at each point, 0 at the first and 1 at the last.
std::vector<float> LengthFractions(const std::vector<Vector2>& points, bool closed) {
    // On a closed line the closing edge is part of the total, so the last point stays below 1: a
    // square gives 0, 0.25, 0.5, 0.75. If the total is 0, the fractions all stay 0 instead of
    // being divided by it.
    std::vector<float> at(points.size(), 0.f);
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) at[i] = total += Vector2::Distance(points[i - 1], points[i]);
    if (closed && points.size() > 2) total += Vector2::Distance(points.back(), points.front());
    if (total > 0)
        for (float& f : at) f /= total;
    return at;
}

// The sweep is cut into kRoundSegments triangles whatever its size: 15 degrees each for a
// half-circle cap, 30 for a full circle at a joint.
void Fan(std::vector<Vertex>& out, Vector2 center, float radius, float fromAngle, float sweep, Color color) {
    for (int i = 0; i < kRoundSegments; ++i) {
        float a0 = fromAngle + sweep * static_cast<float>(i) / kRoundSegments;
        float a1 = fromAngle + sweep * static_cast<float>(i + 1) / kRoundSegments;
        out.push_back({center, color, {}});
        out.push_back({center + Vector2{std::cos(a0), std::sin(a0)} * radius, color, {}});
        out.push_back({center + Vector2{std::cos(a1), std::sin(a1)} * radius, color, {}});
    }
}
struct SegmentEnd {
    Vector2 left, right;
    Color color;
    float u;
};

// ua and ub are passed apart from the ends' own u because a tiled piece needs coordinates counted
// from the start of its tile. Across the line the picture runs from 0 on the right to 1 on the
// left.
void AppendQuad(std::vector<Vertex>& out, const SegmentEnd& a, const SegmentEnd& b, float ua, float ub) {
    Vertex ra{a.right, a.color, {ua, 0}}, rb{b.right, b.color, {ub, 0}};
    Vertex lb{b.left, b.color, {ub, 1}}, la{a.left, a.color, {ua, 1}};
    for (const Vertex& v : {ra, rb, lb, ra, lb, la}) out.push_back(v);
}

// One segment's quad; tiled, it is cut where the picture repeats, since pictures do not wrap.
void AppendSegment(std::vector<Vertex>& out, const SegmentEnd& a, const SegmentEnd& b, bool tiled) {
    // Without a rise in u there is nothing to cut, and the interpolation below would divide by
    // zero.
    if (!tiled || !(b.u > a.u)) {
        AppendQuad(out, a, b, a.u, b.u);
        return;
    }
    auto at = [&](float u) {
        float f = (u - a.u) / (b.u - a.u);
        return SegmentEnd{Vector2::Lerp(a.left, b.left, f), Vector2::Lerp(a.right, b.right, f),
                          Color::Lerp(a.color, b.color, f), u};
    };
    // From u 0.5 to 2.25 this makes three quads with picture coordinates 0.5 to 1, 0 to 1 and 0 to
    // 0.25.
    for (float from = a.u; from < b.u;) {
        float tile = std::floor(from);
        float to = std::min(b.u, tile + 1);
        AppendQuad(out, at(from), at(to), from - tile, to - tile);
        from = to;
    }
}
}  // namespace

LineSides MitredSides(const std::vector<Vector2>& points, const std::vector<float>& halfWidths, bool closed) {
    size_t n = points.size();
    auto normalOf = [&](size_t segment) {
        Vector2 d = (points[(segment + 1) % n] - points[segment]).Normalized();
        return Vector2{-d.y, d.x};
    };
    // Each point's two offset corners, shared by the segments on either side so the joints close.
    LineSides sides{std::vector<Vector2>(n), std::vector<Vector2>(n)};
    for (size_t i = 0; i < n; ++i) {
        bool hasBefore = closed || i > 0, hasAfter = closed || i + 1 < n;
        // The ends of an open line have one neighbouring segment, whose normal stands in for both,
        // so they are cut square.
        Vector2 before = hasBefore ? normalOf((i + n - 1) % n) : normalOf(i);
        Vector2 after = hasAfter ? normalOf(i) : before;
        Vector2 miter = (before + after).Normalized();
        float extent = halfWidths[i];
        // Opposite normals cancel out when the line doubles back, leaving no direction to
        // normalize.
        if (miter.SqrLength() < 0.5f) {
            miter = after;  // a full turn back
        } else {
            // Sharp turns would throw the corner far out: limit the mitre to four half widths.
            extent /= std::max(Vector2::Dot(miter, after), 0.25f);
        }
        sides.left[i] = points[i] + miter * extent;
        sides.right[i] = points[i] - miter * extent;
    }
    return sides;
}

std::vector<Vector3> LineRenderer::BakeOutline() const {
    std::vector<Vector2> flat;
    std::vector<float> halfWidths;
    std::vector<float> depth;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 p{points[i].x, points[i].y};
        if (!flat.empty() && (p - flat.back()).SqrLength() < kSamePoint) continue;
        flat.push_back(p);
        depth.push_back(points[i].z);
    }
    bool closed = loop && flat.size() >= 3;
    std::vector<Vector3> outline;
    if (flat.size() < 2) return outline;
    std::vector<float> at = LengthFractions(flat, closed);
    for (float t : at) halfWidths.push_back(WidthAt(t) / 2);
    LineSides sides = MitredSides(flat, halfWidths, closed);
    outline.reserve(flat.size() * 2);
    // Left and right corners alternate, two per kept point, and both take that point's own z.
    for (size_t i = 0; i < flat.size(); ++i) {
        outline.push_back({sides.left[i].x, sides.left[i].y, depth[i]});
        outline.push_back({sides.right[i].x, sides.right[i].y, depth[i]});
    }
    return outline;
}

void LineRenderer::Draw(const CameraView& view, Painter& painter) {
    if (points.size() < 2 || !(width > 0)) return;
    WorldPose pose = useWorldSpace ? WorldPose{} : WorldPose::Of(*transform());
    std::vector<Vector2> screen;
    std::vector<float> pixelsPerUnit;
    for (const Vector3& p : points) {
        Vector3 v = view.ToView(pose.Apply(p));
        if (!view.InFront(v.z)) return;  // a line crossing behind a pinhole camera is not drawn
        Vector3 s = view.ViewToScreen(v);
        Vector2 point{s.x, s.y};
        // Tested on the screen rather than in the world, since points apart in depth can land on
        // the same spot.
        if (!screen.empty() && (point - screen.back()).SqrLength() < kSamePoint) continue;
        screen.push_back(point);
        pixelsPerUnit.push_back(view.PixelsPerUnit(v.z));
    }
    bool closed = loop && screen.size() >= 3;
    // A loop whose last point repeats its first would otherwise end in a closing segment of no
    // length.
    if (closed && (screen.front() - screen.back()).SqrLength() < kSamePoint) {
        screen.pop_back();
        pixelsPerUnit.pop_back();
    }
    size_t n = screen.size();
    if (n < 2) return;
    std::vector<float> at = LengthFractions(screen, closed);
    std::vector<float> halfWidths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // The width is scaled by each point's own pixels per unit, so a line running away from a
        // perspective camera narrows.
        halfWidths[i] = WidthAt(at[i]) * pixelsPerUnit[i] / 2;
        colors[i] = ColorAt(at[i]);
    }
    LineSides sides = MitredSides(screen, halfWidths, closed);

    // Texture coordinates run along the line: once over it, or once per line width of length.
    std::vector<float> u(n);
    float length = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) length += Vector2::Distance(screen[i - 1], screen[i]);
        // Tiling measures in full widths at the first point: with a half width of 10 px, a point
        // 50 px along gets u = 2.5.
        u[i] =
            textureMode == LineTextureMode::Tile && halfWidths[0] > 0 ? length / (2 * halfWidths[0]) : at[i];
    }
    size_t segments = closed ? n : n - 1;
    std::vector<Vertex> triangles;
    triangles.reserve(segments * 6);
    for (size_t s = 0; s < segments; ++s) {
        size_t a = s, b = (s + 1) % n;
        // The closing segment of a loop ends at point 0, whose u is 0 and would run the picture
        // backwards. It ends at 1 instead, or one repeat further on when tiled.
        float ua = u[a], ub = b == 0 ? (textureMode == LineTextureMode::Tile ? u[a] + 1 : 1.f) : u[b];
        AppendSegment(triangles, {sides.left[a], sides.right[a], colors[a], ua},
                      {sides.left[b], sides.right[b], colors[b], ub}, textureMode == LineTextureMode::Tile);
    }
    if (sprite.empty() || !painter.HasSprite(sprite)) {
        if (roundJoints)
            for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
                Fan(triangles, screen[i], halfWidths[i], 0, 2 * kPi, colors[i]);
        if (roundCaps && !closed) {
            auto capAngle = [](Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x); };
            // Both angles point out of the line, and each cap starts a quarter turn before its
            // angle. For a line running towards larger x, startOut is pi, so the first cap sweeps
            // from pi / 2 to 3 * pi / 2.
            float startOut = capAngle(screen[1], screen[0]), endOut = capAngle(screen[n - 2], screen[n - 1]);
            Fan(triangles, screen[0], halfWidths[0], startOut - kPi / 2, kPi, colors[0]);
            Fan(triangles, screen[n - 1], halfWidths[n - 1], endOut - kPi / 2, kPi, colors[n - 1]);
        }
        painter.FillTriangles(triangles);
        return;
    }
    painter.FillTriangles(triangles, sprite);
}

}  // namespace engine
