/*
 * Turns a rect, a shape and a fill setting into painter calls. The functions in the ui namespace
 * work out outlines, pies, ring quads and covered rects in local space. Draw picks one path from
 * shape, type and fill amount, and the draw context maps the result to the screen as the last
 * step. DrawRect supplies the region for both Draw and FilledOutline, so the outline starts from
 * the same aspect-corrected rect as the picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Geometry.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"

namespace engine {

namespace ui {

std::vector<Vector2> ShapeOutline(Image::Shape shape, const Rect& r, float cornerRadius) {
    if (shape == Image::Shape::Circle || shape == Image::Shape::Ring)
        return geometry::EllipseOutline(r.center(), r.width / 2, r.height / 2, 48);
    return geometry::RoundedRectOutline(r, shape == Image::Shape::Rectangle ? 0.f : cornerRadius, 8);
}

// Four passes, each fed with the points the last one kept. An edge that crosses the border adds
// its crossing point, so a polygon can gain corners as well as lose them. One that lies wholly
// outside comes back empty, and the later passes accept that, since their loop then never runs.
std::vector<Vector2> ClipPolygon(const std::vector<Vector2>& polygon, const Rect& clip) {
    // One half-plane at a time: keep the side where inside(p) holds.
    auto cut = [](const std::vector<Vector2>& in, auto inside, auto intersect) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < in.size(); ++i) {
            Vector2 a = in[i], b = in[(i + 1) % in.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina) out.push_back(a);
            // The crossing is computed only when the two ends lie on different sides, so the
            // divisions in atX and atY never meet equal coordinates. An edge from (0,0) to (10,0)
            // cut at x = 4 gives t = 0.4 and the point (4,0).
            if (ina != inb) out.push_back(intersect(a, b));
        }
        return out;
    };
    auto atX = [](float x) {
        return [x](Vector2 a, Vector2 b) {
            float t = (x - a.x) / (b.x - a.x);
            return Vector2{x, a.y + (b.y - a.y) * t};
        };
    };
    auto atY = [](float y) {
        return [y](Vector2 a, Vector2 b) {
            float t = (y - a.y) / (b.y - a.y);
            return Vector2{a.x + (b.x - a.x) * t, y};
        };
    };
    std::vector<Vector2> p = polygon;
    p = cut(
        p, [&](Vector2 v) { return v.x >= clip.x; }, atX(clip.x));
    p = cut(
        p, [&](Vector2 v) { return v.x <= clip.xMax(); }, atX(clip.xMax()));
    p = cut(
        p, [&](Vector2 v) { return v.y >= clip.y; }, atY(clip.y));
    p = cut(
        p, [&](Vector2 v) { return v.y <= clip.yMax(); }, atY(clip.yMax()));
    return p;
}

namespace {
// A radial fill's first angle, in degrees counter-clockwise from +x, by origin (Bottom, Right, Top, Left).
float RadialStartAngle(int origin) {
    static const float kStartAngle[4] = {-90, 0, 90, 180};
    // An origin outside 0 to 3 takes the nearest valid one instead of reading past the table.
    return kStartAngle[std::clamp(origin, 0, 3)];
}
}  // namespace

// Gathers sweep distances first and turns them into points afterwards. A quarter fill clockwise
// from Bottom on a rectangle starts at -90 with a sweep of 90 and stops at 0, 45 and 90. Those are
// the angles -90, -135 and -180: bottom middle, bottom left corner, left middle.
std::vector<Vector2> RadialFillPolygon(const Rect& r, float amount, int origin, bool clockwise,
                                       bool elliptic) {
    amount = std::clamp(amount, 0.f, 1.f);
    // Angles in degrees, counter-clockwise from +x, in the rect's normalised [-1, 1] square.
    float start = RadialStartAngle(origin);
    float direction = clockwise ? -1.f : 1.f;
    float sweep = amount * 360.f;

    std::vector<float> along;  // distances along the sweep where the boundary needs a point
    along.push_back(0);
    if (elliptic) {
        // A curve needs a point every 5 degrees. The end of the sweep is left out here because it
        // is added once below.
        for (float d = 5; d < sweep; d += 5) along.push_back(d);
    } else {
        // These turns give corner angles from -675 to 765, which covers the -450 to 540 that a
        // start angle and a full sweep can reach in either direction.
        for (int k = -8; k <= 8; ++k) {
            float corner = 45.f + 90.f * k;
            float d = (corner - start) * direction;
            // The margins keep a corner that falls on the start or the end from being added twice.
            // With a sweep of 45 from Bottom the corner at 45 is skipped here and comes in as the
            // end point.
            if (d > 1e-4f && d < sweep - 1e-4f) along.push_back(d);
        }
        // Going clockwise, a rising corner angle means a falling distance, so without the sort the
        // boundary would cross itself.
        std::sort(along.begin(), along.end());
    }
    along.push_back(sweep);

    Vector2 c = r.center();
    float hw = r.width / 2, hh = r.height / 2;
    std::vector<Vector2> out{c};
    for (float d : along) {
        float a = (start + direction * d) * kDeg2Rad;
        Vector2 dir{std::cos(a), std::sin(a)};
        // Dividing by the larger component stretches the direction until it touches the square: at
        // 45 degrees (0.71, 0.71) becomes (1, 1). The half sizes then scale it to the rect.
        if (!elliptic) dir = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));  // onto the square's edge
        out.push_back({c.x + dir.x * hw, c.y + dir.y * hh});
    }
    if (!clockwise) return out;
    // Keep the polygon counter-clockwise: the centre first, then the boundary the other way round.
    std::reverse(out.begin() + 1, out.end());
    return out;
}

std::vector<std::array<Vector2, 4>> RingArcQuads(const Rect& r, float thickness, float amount, int origin,
                                                 bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    std::vector<std::array<Vector2, 4>> quads;
    const float sweep = amount * 360.f;
    // Written as negated tests, so NaN sizes are turned away along with zero and negative ones.
    if (!(sweep > 0) || !(r.width > 0) || !(r.height > 0)) return quads;
    const Vector2 c = r.center();
    const float outerX = r.width / 2, outerY = r.height / 2;
    // A band wider than the shorter half stops there, so the inner radii never go negative. In a
    // 100 by 60 rect a thickness of 40 becomes 30, leaving inner radii of 20 and 0.
    const float band = std::clamp(thickness, 0.f, std::min(outerX, outerY));
    const float innerX = outerX - band, innerY = outerY - band;
    const float start = RadialStartAngle(origin);
    const float direction = clockwise ? -1.f : 1.f;
    // Rounded up so that no step exceeds 5 degrees: a sweep of 12 gives 3 steps of 4 degrees. The
    // minimum of 1 keeps a tiny sweep visible.
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 5.f)));  // 72 round the whole ring
    auto at = [&](float degrees, float rx, float ry) {
        const float a = degrees * kDeg2Rad;
        return Vector2{c.x + std::cos(a) * rx, c.y + std::sin(a) * ry};
    };
    quads.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        // Both ends come from the step index, not from a running sum, so one quad's end angle is
        // the next one's start and no seam opens between them.
        const float a0 = start + direction * sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = start + direction * sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        // Counter-clockwise whichever way the ring fills: the lower angle first on the outer edge.
        const float lo = std::min(a0, a1), hi = std::max(a0, a1);
        quads.push_back({at(lo, outerX, outerY), at(hi, outerX, outerY), at(hi, innerX, innerY),
                         at(lo, innerX, innerY)});
    }
    return quads;
}

// Covered and uv shrink together, so a picture is uncovered and not squeezed. For a rect from x =
// 0 to 200 at amount 0.25 from the right, covered starts at 150 with width 50, and uv starts at
// 0.75 with width 0.25.
void LinearFillRects(const Rect& r, float amount, bool vertical, int origin, Rect& covered, Rect& uv) {
    amount = std::clamp(amount, 0.f, 1.f);
    covered = r;
    uv = {0, 0, 1, 1};
    bool fromEnd = origin == 1;  // Right or Top
    if (!vertical) {
        covered.width = r.width * amount;
        uv.width = amount;
        if (fromEnd) {
            covered.x = r.xMax() - covered.width;
            uv.x = 1 - amount;
        }
    } else {
        covered.height = r.height * amount;
        uv.height = amount;
        if (fromEnd) {
            covered.y = r.yMax() - covered.height;
            uv.y = 1 - amount;
        }
    }
}

}  // namespace ui

namespace {

std::vector<Vector2> ToScreen(const UIDrawContext& ctx, const std::vector<Vector2>& local) {
    std::vector<Vector2> out;
    out.reserve(local.size());
    for (Vector2 p : local) out.push_back(ctx.Point(p));
    return out;
}

}  // namespace

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || sprite.empty()) return r;
    Vector2 native = UISystem::SpriteSize(sprite);
    // An unknown sprite size or an empty rect keeps the full rect, and it also keeps zero out of
    // the divisions below.
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Shrink one side to the sprite's aspect, keeping the pivot where it was.
    Vector2 pivot = rt->pivot();
    float spriteAspect = native.x / native.y;
    // The rect is wider than the sprite, so the width gives way. A square sprite in a 200 by 100
    // rect gets width 100, and with a pivot of 0.5 the left edge moves in by 50.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

std::vector<Vector2> Image::FilledOutline() const {
    Rect r = DrawRect();
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (shape == Shape::Ring && (type != Type::Filled || fillMethod == FillMethod::Radial360)) {
        // The band's outer edge along the sweep, then its inner edge back.
        const float swept = type == Type::Filled ? amount : 1.f;
        const auto quads = ui::RingArcQuads(r, ringThickness, swept, fillOrigin, fillClockwise);
        std::vector<Vector2> outline;
        for (const auto& q : quads) {
            if (outline.empty()) outline.push_back(q[0]);
            outline.push_back(q[1]);
        }
        for (auto it = quads.rbegin(); it != quads.rend(); ++it) {
            if (it == quads.rbegin()) outline.push_back((*it)[2]);
            outline.push_back((*it)[3]);
        }
        return outline;
    }
    // A full fill takes the shape's own outline. A radial polygon at 1 would lose the rounded
    // corners and add the centre as a point.
    if (type != Type::Filled || amount >= 1) return ui::ShapeOutline(shape, r, cornerRadius);
    if (amount <= 0) return {};
    if (fillMethod == FillMethod::Radial360)
        return ui::RadialFillPolygon(r, amount, fillOrigin, fillClockwise, shape == Shape::Circle);
    Rect covered, uv;
    ui::LinearFillRects(r, amount, fillMethod == FillMethod::Vertical, fillOrigin, covered, uv);
    return ui::ClipPolygon(ui::ShapeOutline(shape, r, cornerRadius), covered);
}

void Image::Draw(UIDrawContext& ctx) {
    if (!rectTransform()) return;
    Color c = DrawColor(ctx);
    // Group alpha is already in this colour, so an element under a fully faded group stops before
    // any geometry is built.
    if (c.a <= 0) return;
    Rect r = DrawRect();
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    // Comes before the fill paths because those would paint over the ring's hole.
    if (shape == Shape::Ring && (sprite.empty() || !ctx.painter.HasSprite(sprite))) {
        if (type != Type::Filled || amount >= 1) {
            DrawRing(ctx, r, 1, c, nullptr);
        } else if (fillMethod == FillMethod::Radial360) {
            // Needs no test for zero, since RingArcQuads returns no quads then.
            DrawRing(ctx, r, amount, c, nullptr);
        } else if (amount > 0) {
            Rect covered, uv;
            ui::LinearFillRects(r, amount, fillMethod == FillMethod::Vertical, fillOrigin, covered, uv);
            // A straight fill keeps the whole band and cuts it to the covered rect, so the hole
            // stays open.
            DrawRing(ctx, r, 1, c, &covered);
        }
        return;
    }
    if (type == Type::Filled && amount < 1) {
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360)
            DrawRadialFill(ctx, r, amount, c);
        else
            DrawLinearFill(ctx, r, amount, c);
        return;
    }
    DrawWhole(ctx, r, c);
}

// Tries code-drawn art, then a picture, then the plain shape; each attempt reports whether it
// drew. Code-drawn art takes the local rect and maps it itself, while the painter wants screen
// corners.
void Image::DrawWhole(UIDrawContext& ctx, const Rect& r, Color c) {
    if (!sprite.empty() && DrawnSprites::Draw(sprite, ctx, r, c)) return;
    Vector2 q[4];
    ctx.Corners(r, q);
    if (!sprite.empty() && ctx.painter.DrawSprite(sprite, q, c)) return;
    DrawShape(ctx, r, c);
}

void Image::DrawShape(UIDrawContext& ctx, const Rect& r, Color c) {
    bool upright = ctx.toScreen.AxisAligned();
    switch (shape) {
        case Shape::Rectangle: {
            Vector2 q[4];
            ctx.Corners(r, q);
            ctx.painter.FillQuad(q, c);
            return;
        }
        case Shape::RoundedRectangle:
            if (upright) {
                // Limited in reference px to half the shorter side, then scaled to screen px: a
                // radius of 24 on a 100 by 40 rect becomes 20.
                float radius = std::clamp(cornerRadius, 0.f, std::min(r.width, r.height) / 2);
                ctx.painter.FillRoundedRect(ctx.ScreenRect(r), radius * ctx.toScreen.UniformScale(), c);
                return;
            }
            break;
        case Shape::Ring:
            DrawRing(ctx, r, 1, c, nullptr);
            return;
        case Shape::Circle:
            if (upright) {
                Rect s = ctx.ScreenRect(r);
                // A circle call takes one radius, so it is used only when both sides agree to
                // within half a screen pixel. Otherwise the ellipse goes out as a polygon.
                if (std::fabs(s.width - s.height) < 0.5f) {
                    ctx.painter.FillCircle(s.center(), s.width / 2, c);
                    return;
                }
            }
            break;
    }
    // Reached by turned rounded rectangles and circles, and by upright ellipses. Mapping each
    // outline point keeps the rotation, which a screen rectangle would lose.
    ctx.painter.FillPolygon(ToScreen(ctx, ui::ShapeOutline(shape, r, cornerRadius)), c);
}

void Image::DrawLinearFill(UIDrawContext& ctx, const Rect& r, float amount, Color c) {
    Rect covered, uv;
    ui::LinearFillRects(r, amount, fillMethod == FillMethod::Vertical, fillOrigin, covered, uv);
    Vector2 q[4];
    ctx.Corners(covered, q);
    if (!sprite.empty() && ctx.painter.DrawSprite(sprite, q, c, uv)) return;
    if (shape == Shape::Rectangle) {
        ctx.painter.FillQuad(q, c);
        return;
    }
    auto clipped = ui::ClipPolygon(ui::ShapeOutline(shape, r, cornerRadius), covered);
    // A cut can leave fewer than three points, which enclose no area.
    if (clipped.size() >= 3) ctx.painter.FillPolygon(ToScreen(ctx, clipped), c);
}

void Image::DrawRing(UIDrawContext& ctx, const Rect& r, float amount, Color c, const Rect* clip) {
    const auto quads = ui::RingArcQuads(r, ringThickness, amount, fillOrigin, fillClockwise);
    if (clip) {
        for (const auto& q : quads) {
            // Each quad is cut in local space, where the clip rect is upright, and mapped to the
            // screen afterwards.
            auto part = ui::ClipPolygon({q.begin(), q.end()}, *clip);
            if (part.size() >= 3) ctx.painter.FillPolygon(ToScreen(ctx, part), c);
        }
        return;
    }
    std::vector<Vertex> triangles;
    // Two triangles per quad share the diagonal from corner 0 to corner 2, so a full ring of 72
    // quads needs 432 vertices in one call.
    triangles.reserve(quads.size() * 6);
    for (const auto& q : quads)
        for (int corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(Vertex{ctx.Point(q[corner]), c, {}});
    if (!triangles.empty()) ctx.painter.FillTriangles(triangles);
}

void Image::DrawRadialFill(UIDrawContext& ctx, const Rect& r, float amount, Color c) {
    auto pie = ui::RadialFillPolygon(r, amount, fillOrigin, fillClockwise, shape == Shape::Circle);
    // The size tests protect the divisions in the lambda, which turn a local point into a 0 to 1
    // position across the rect.
    if (!sprite.empty() && ctx.painter.HasSprite(sprite) && r.width > 0 && r.height > 0) {
        // A fan from the centre, textured with the matching part of the picture.
        auto vertex = [&](Vector2 p) {
            return Vertex{ctx.Point(p), c, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}};
        };
        std::vector<Vertex> triangles;
        // Each triangle joins the centre to two neighbouring boundary points, so a pie of 4 points
        // gives 2 triangles.
        for (size_t i = 1; i + 1 < pie.size(); ++i) {
            triangles.push_back(vertex(pie[0]));
            triangles.push_back(vertex(pie[i]));
            triangles.push_back(vertex(pie[i + 1]));
        }
        ctx.painter.FillTriangles(triangles, sprite);
        return;
    }
    ctx.painter.FillPolygon(ToScreen(ctx, pie), c);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vector2 native = UISystem::SpriteSize(sprite);
    if (!rt || native.x <= 0 || native.y <= 0) {
        Log::Warn("Image '{}': no size known for sprite '{}'; size left as it is", gameObject()->name,
                  sprite);
        return;
    }
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, native.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, native.y);
}

// A value of -1 means no opinion: LayoutProperty skips negatives, so an image without a known
// sprite size leaves the choice to other elements.
float Image::LayoutPreferred(int axis) const {
    if (sprite.empty()) return -1;
    Vector2 native = UISystem::SpriteSize(sprite);
    float v = axis == 0 ? native.x : native.y;
    return v > 0 ? v : -1;
}

}  // namespace engine
