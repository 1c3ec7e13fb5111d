/*
 * Draws the chapter icons from simple shapes and registers them as named sprites. Register ties
 * each name to a drawing function; when the sprite is drawn, a closure fits a centred square into
 * the given rectangle, wraps it in a Sketch and calls that function. The functions work in
 * coordinates from -1 to 1, so a picture scales with its square. Later shapes cover earlier ones,
 * so the order of calls is part of each picture.
 */
#include "lobby/decoration/ChapterIcons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"

namespace ChapterIcons {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr Vector2 kNativeSize{200, 200};
constexpr Color kWhite{1, 1, 1, 1};

// Draws in a square of unit half-side around the picture's middle, y up.
struct Sketch {
    // Held by reference, so a Sketch is good only for the draw call that made it.
    engine::UIDrawContext& ctx;
    Rect square;
    Color tint;

    // In a 200-wide square centred on (100, 100), the unit point (0.5, -0.5) becomes (150, 50)
    // before the context maps it to the painter's space.
    Vector2 At(float x, float y) const {
        return ctx.Point(
            {square.center().x + x * square.width / 2, square.center().y + y * square.height / 2});
    }
    // Lengths are scaled by half the square's width on screen: at 200 wide, 0.3 gives 30. The
    // absolute value keeps a mirrored width from turning radii negative.
    float Px(float r) const { return r * std::fabs(ctx.ScreenRect(square).width) / 2; }
    void Box(float x0, float y0, float x1, float y1, float radius, Color color) const {
        // The mapping may flip an axis and swap the corners, so the rectangle is rebuilt from the
        // smaller coordinates and absolute sizes.
        const Vector2 lo = At(x0, y0), hi = At(x1, y1);
        const Rect on{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                      std::fabs(hi.y - lo.y)};
        ctx.painter.FillRoundedRect(on, Px(radius), color * tint);
    }
    void Disc(float x, float y, float r, Color color) const {
        ctx.painter.FillCircle(At(x, y), Px(r), color * tint);
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) const {
        ctx.painter.DrawLine(At(a.x, a.y), At(b.x, b.y), Px(width), color * tint);
    }
    void Shape(std::initializer_list<Vector2> unit, Color color) const {
        std::vector<Vector2> points;
        for (Vector2 p : unit) points.push_back(At(p.x, p.y));
        ctx.painter.FillPolygon(points, color * tint);
    }
};

// The bedroom: a bed with its pillow and blanket on a lilac wall.
void Bedroom(const Sketch& s) {
    s.Box(-1, -1, 1, 1, 0.3f, {0.55f, 0.42f, 0.36f, 1});                   // the floor
    // Covers the floor from -0.45 upwards, leaving only the strip below it and the bits at its
    // rounded corners.
    s.Box(-1, -0.45f, 1, 1, 0.3f, {0.72f, 0.65f, 0.91f, 1});               // the wall
    s.Box(-0.75f, -0.55f, -0.6f, 0.35f, 0.06f, {0.45f, 0.3f, 0.22f, 1});   // the headboard
    s.Box(-0.62f, -0.55f, 0.78f, -0.1f, 0.1f, kWhite);                     // the mattress
    s.Box(-0.55f, -0.12f, -0.15f, 0.12f, 0.1f, {0.98f, 0.94f, 0.85f, 1});  // the pillow
    // Drawn last and ending at the mattress's right edge, 0.78, so it lies over the bed.
    s.Box(-0.1f, -0.5f, 0.78f, 0.02f, 0.12f, {0.93f, 0.45f, 0.55f, 1});    // the blanket
}

// The garden: a sun over green grass and a flower.
void Garden(const Sketch& s) {
    s.Box(-1, -1, 1, 1, 0.3f, {0.36f, 0.72f, 0.36f, 1});    // the grass
    s.Box(-1, -0.4f, 1, 1, 0.3f, {0.6f, 0.84f, 0.97f, 1});  // the sky
    s.Disc(0.5f, 0.55f, 0.24f, {1, 0.82f, 0.25f, 1});
    s.Box(-0.07f, -0.6f, 0.07f, 0.2f, 0.05f, {0.2f, 0.55f, 0.25f, 1});                   // the stem
    s.Shape({{0.05f, -0.3f}, {0.45f, -0.05f}, {0.3f, -0.4f}}, {0.2f, 0.55f, 0.25f, 1});  // a leaf
    // Five petals a fifth of a turn apart, the first straight up at (0, 0.5). Neighbouring centres
    // are about 0.24 apart and each radius is 0.16, so the petals overlap.
    for (int i = 0; i < 5; ++i) {
        const float a = 1.5708f + 6.2832f * static_cast<float>(i) / 5;
        s.Disc(std::cos(a) * 0.2f, 0.3f + std::sin(a) * 0.2f, 0.16f, {0.95f, 0.42f, 0.6f, 1});
    }
    // The petals stop 0.04 short of the flower's middle; this disc closes the gap and must come
    // after them.
    s.Disc(0, 0.3f, 0.12f, {1, 0.85f, 0.3f, 1});
}

// The cafe: a steaming cup on its saucer before a warm wall.
void Cafe(const Sketch& s) {
    s.Box(-1, -1, 1, 1, 0.3f, {0.96f, 0.78f, 0.55f, 1});
    s.Box(-0.75f, -0.62f, 0.75f, -0.48f, 0.07f, kWhite);  // the saucer
    s.Disc(0.45f, -0.05f, 0.24f, kWhite);                 // the handle
    // A smaller disc in the wall's colour makes the white one a ring. Change the wall and this
    // colour must follow. The cup drawn next hides the ring's left part.
    s.Disc(0.45f, -0.05f, 0.12f, {0.96f, 0.78f, 0.55f, 1});
    s.Shape({{-0.55f, 0.25f}, {0.5f, 0.25f}, {0.35f, -0.5f}, {-0.4f, -0.5f}}, kWhite);  // the cup
    s.Box(-0.5f, 0.12f, 0.45f, 0.25f, 0.05f, {0.45f, 0.28f, 0.18f, 1});                 // the coffee
    // Each wisp is two strokes, leaning right by 0.1 and back again, slightly see-through.
    for (float x : {-0.25f, 0.1f}) {                                                    // the steam
        s.Line({x, 0.38f}, {x + 0.1f, 0.6f}, 0.07f, {1, 1, 1, 0.85f});
        s.Line({x + 0.1f, 0.6f}, {x, 0.82f}, 0.07f, {1, 1, 1, 0.85f});
    }
}

}  // namespace

void Register() {
    // The first name stands for the whole set, so a repeated call does nothing.
    if (engine::DrawnSprites::Has("decor_ch0_icon")) return;
    const std::pair<const char*, void (*)(const Sketch&)> pictures[] = {
        {"decor_ch0_icon", Bedroom}, {"decor_ch1_icon", Garden}, {"decor_ch2_icon", Cafe}};
    for (const auto& picture : pictures) {
        // The function pointer is copied into the closure, which outlives the local array of
        // pictures.
        void (*draw)(const Sketch&) = picture.second;
        engine::DrawnSprites::Register(
            picture.first, kNativeSize, [draw](engine::UIDrawContext& ctx, const Rect& local, Color tint) {
                // The shorter side sets the square, so the picture is never stretched: a 300 by
                // 200 rectangle gives a 200 square with 50 free on the left and right.
                const float side = std::min(local.width, local.height);
                const Vector2 c = local.center();
                draw(Sketch{ctx, {c.x - side / 2, c.y - side / 2, side, side}, tint});
            });
    }
}

}  // namespace ChapterIcons
