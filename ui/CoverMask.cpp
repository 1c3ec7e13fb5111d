/*
 * Covers the canvas with a ring of triangles around a circular hole and claims the points outside
 * that hole as hits. Draw and HitTest both get the circle from Hole, one with the map to the
 * screen and the other with the map to the canvas, so the visible opening and the one for taps
 * stay the same shape.
 */
#include "ui/CoverMask.h"

#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
constexpr int kSegments = 64;

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void CoverMask::Hole(const engine::Affine2& map, engine::Vector2& centre, float& radius) const {
    engine::Rect local = rectTransform() ? rectTransform()->rect() : engine::Rect{};
    centre = map.Apply(local.center());
    // Mapped as a vector, so position drops out and scale stays: a width of 100 at scale 6 gives a
    // radius of 300. The height plays no part.
    engine::Vector2 edge = map.ApplyVector({local.width / 2, 0});
    radius = std::hypot(edge.x, edge.y);
}

void CoverMask::Draw(engine::UIDrawContext& ctx) {
    const engine::Color color = DrawColor(ctx);
    if (color.a <= 0) return;
    engine::Vector2 centre;
    float radius = 0;
    Hole(ctx.toScreen, centre, radius);
    const engine::Rect screen = engine::UISystem::CanvasRectToScreen(
        {0, 0, engine::ui::kReferenceWidth, engine::ui::kReferenceHeight});
    // A ring from the hole out past the farthest corner, cut to the canvas.
    float outer = 1;
    // The hole need not be centred on the screen, so all four corners are measured.
    for (engine::Vector2 corner :
         {engine::Vector2{screen.x, screen.y}, engine::Vector2{screen.xMax(), screen.y},
          engine::Vector2{screen.x, screen.yMax()}, engine::Vector2{screen.xMax(), screen.yMax()}})
        outer = std::max(outer, Distance(centre, corner) + 2);
    // The hole already reaches past the corners; a ring drawn now would be turned inside out.
    if (radius >= outer) return;
    std::vector<engine::Vertex> triangles;
    triangles.reserve(kSegments * 6);
    auto at = [&](int i, float r) {
        float angle = 2 * engine::kPi * static_cast<float>(i) / kSegments;
        return engine::Vertex{{centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r}, color, {}};
    };
    // At the last step i + 1 is 64, a full turn, which closes the ring. Each segment is two
    // triangles, hence six vertices.
    for (int i = 0; i < kSegments; ++i) {
        engine::Vertex innerA = at(i, radius), innerB = at(i + 1, radius);
        engine::Vertex outerA = at(i, outer), outerB = at(i + 1, outer);
        triangles.insert(triangles.end(), {innerA, outerA, outerB, innerA, outerB, innerB});
    }
    ctx.painter.PushClip(screen);
    ctx.painter.FillTriangles(triangles);
    ctx.painter.PopClip();
}

bool CoverMask::HitTest(engine::Vector2 canvasPoint, const engine::Affine2& toCanvas) const {
    engine::Vector2 centre;
    float radius = 0;
    Hole(toCanvas, centre, radius);
    // At scale 0 the radius is 0, so every point but the exact centre is a hit.
    return Distance(canvasPoint, centre) > radius;
}
