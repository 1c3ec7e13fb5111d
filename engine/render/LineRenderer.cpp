#include "engine/render/LineRenderer.h"

#include <cmath>

namespace engine {

void LineRenderer::Draw(const CameraView& view, Painter& painter) {
    if (points.size() < 2 || !(width > 0)) return;
    WorldPose pose = useWorldSpace ? WorldPose{} : WorldPose::Of(*transform());
    std::vector<Vector2> screen;
    std::vector<float> halfWidths;
    for (const Vector3& p : points) {
        Vector3 v = view.ToView(pose.Apply(p));
        if (!view.InFront(v.z)) return;  // a line crossing behind a pinhole camera is not drawn
        Vector3 s = view.ViewToScreen(v);
        Vector2 point{s.x, s.y};
        if (!screen.empty() && (point - screen.back()).SqrLength() < 1e-8f) continue;
        screen.push_back(point);
        halfWidths.push_back(width * view.PixelsPerUnit(v.z) / 2);
    }
    bool closed = loop && screen.size() >= 3;
    if (closed && (screen.front() - screen.back()).SqrLength() < 1e-8f) {
        screen.pop_back();
        halfWidths.pop_back();
    }
    size_t n = screen.size();
    if (n < 2) return;
    size_t segments = closed ? n : n - 1;
    auto normalOf = [&](size_t segment) {
        Vector2 d = (screen[(segment + 1) % n] - screen[segment]).Normalized();
        return Vector2{-d.y, d.x};
    };
    // Each point's two offset corners, shared by the segments on either side so the joints close.
    std::vector<Vector2> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasBefore = closed || i > 0, hasAfter = closed || i + 1 < n;
        Vector2 before = hasBefore ? normalOf((i + n - 1) % n) : normalOf(i);
        Vector2 after = hasAfter ? normalOf(i) : before;
        Vector2 miter = (before + after).Normalized();
        float extent = halfWidths[i];
        if (miter.SqrLength() < 0.5f) {
            miter = after;  // a full turn back
        } else {
            // Sharp turns would throw the corner far out: limit the mitre to four half widths.
            extent /= std::max(Vector2::Dot(miter, after), 0.25f);
        }
        left[i] = screen[i] + miter * extent;
        right[i] = screen[i] - miter * extent;
    }
    std::vector<Vertex> triangles;
    triangles.reserve(segments * 6);
    for (size_t s = 0; s < segments; ++s) {
        size_t a = s, b = (s + 1) % n;
        for (Vector2 p : {right[a], right[b], left[b], right[a], left[b], left[a]})
            triangles.push_back({p, color, {}});
    }
    painter.FillTriangles(triangles);
}

}  // namespace engine
