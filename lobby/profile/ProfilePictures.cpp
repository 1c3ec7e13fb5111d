/*
 * Turns the looks in a JSON file into sprites painted as vector shapes. Register reads the file
 * and walks its faces, backgrounds and frames; an entry becomes a small look, captured by value in
 * a lambda that is stored under a sprite name. When the sprite is drawn, the lambda gets a Pen
 * that maps unit coordinates onto the image's rect, and the Draw functions paint with it from back
 * to front. Nothing is kept here but what those lambdas hold, and the star lock's own registration
 * marks the work as done.
 */
#include "lobby/profile/ProfilePictures.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/animation/AnimationFields.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"

namespace {
using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::animation_fields::ReadColor;

// The sizes the sprites are registered with; the drawings themselves use only unit coordinates and
// follow the rect they are given.
constexpr Vector2 kFaceSize{256, 256};
constexpr Vector2 kFrameSize{132, 132};  // a little wider than the avatar's 104 px background
constexpr Vector2 kIconSize{160, 160};
constexpr Vector2 kLockSize{72, 72};
constexpr Vector2 kMaskSize{104, 104};
// Fixed colours that the JSON can't change; the ink is also the hair's fallback.
const Color kInk{0.16f, 0.14f, 0.22f, 1};
const Color kLockBody{0.36f, 0.34f, 0.42f, 1};
const Color kLockShackle{0.62f, 0.6f, 0.68f, 1};
const Color kStarGold{1.f, 0.8f, 0.2f, 1};
const Color kIconWell{0.92f, 0.9f, 0.96f, 1};

// Draws in a unit square: (-1, -1) bottom left to (1, 1) top right of the largest square centred in
// the image's rect, each colour tinted by the image's.
class Pen {
public:
    // The shorter side sets the square, so a 200 by 100 rect gets a 100 by 100 square in its
    // middle and the picture isn't stretched. The context is held by reference, so a Pen must not
    // outlive the draw call.
    Pen(engine::UIDrawContext& ctx, const Rect& local, Color tint) : ctx_(ctx), tint_(tint) {
        const float side = std::min(local.width, local.height);
        const Vector2 c = local.center();
        square_ = {c.x - side / 2, c.y - side / 2, side, side};
        screen_ = ctx.ScreenRect(square_);
    }
    // Unit to local to painter coordinates: in a square 100 wide, x = 0.5 lies 25 to the right of
    // the centre.
    Vector2 At(float x, float y) const {
        return ctx_.Point(
            {square_.center().x + x * square_.width / 2, square_.center().y + y * square_.height / 2});
    }
    // Lengths count in half sides: on a square 100 px wide on screen, 0.07 gives 3.5 px. The
    // absolute value keeps a radius positive if the screen rect's width is negative.
    float Scale(float r) const { return r * std::fabs(screen_.width) / 2; }
    void Disc(float x, float y, float r, Color color) const {
        ctx_.painter.FillCircle(At(x, y), Scale(r), color * tint_);
    }
    // The arc of an ellipse from angle a0 to a1 (radians, counter-clockwise), closed by its chord.
    void Arc(float x, float y, float rx, float ry, float a0, float a1, Color color) const {
        std::vector<Vector2> points;
        // The end is included, so 24 equal steps give 25 points, from a0 to a1.
        for (int i = 0; i <= 24; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 24;
            points.push_back(At(x + std::cos(a) * rx, y + std::sin(a) * ry));
        }
        ctx_.painter.FillPolygon(points, color * tint_);
    }
    void Polygon(std::initializer_list<Vector2> unit, Color color) const {
        std::vector<Vector2> points;
        for (Vector2 p : unit) points.push_back(At(p.x, p.y));
        ctx_.painter.FillPolygon(points, color * tint_);
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) const {
        ctx_.painter.DrawLine(At(a.x, a.y), At(b.x, b.y), Scale(width), color * tint_);
    }
    void RoundedSquare(float half, float radius, Color color) const {
        const Vector2 lo = At(-half, -half), hi = At(half, half);
        ctx_.painter.FillRoundedRect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, Scale(radius), color * tint_);
    }

private:
    engine::UIDrawContext& ctx_;
    Color tint_;
    Rect square_, screen_;
};

// The strings are matched by name in DrawFace; an unknown one draws no ears, dot eyes or a smile.
struct FaceLook {
    Color disc, skin, hair;
    bool hasHair = false;
    std::string ears, eyes, mouth;
};

// The order of painting matters: the head covers the inner part of the ears, and the hair, eyes
// and mouth lie on the head.
void DrawFace(const Pen& pen, const FaceLook& look) {
    pen.Disc(0, 0, 1, look.disc);
    // The head reaches from -0.70 to 0.54, which leaves room above it for the ears.
    const float fy = -0.08f, fr = 0.62f;
    if (look.ears == "cat") {
        pen.Polygon({{-0.6f, 0.2f}, {-0.52f, 0.86f}, {-0.1f, 0.5f}}, look.skin);
        // The mirrored points are listed in another order so that both triangles wind the same
        // way.
        pen.Polygon({{0.6f, 0.2f}, {0.1f, 0.5f}, {0.52f, 0.86f}}, look.skin);
    } else if (look.ears == "bear") {
        pen.Disc(-0.5f, 0.46f, 0.22f, look.skin);
        pen.Disc(0.5f, 0.46f, 0.22f, look.skin);
    }
    pen.Disc(0, fy, fr, look.skin);
    // Stopping 0.15 radians short of each side makes the chord the hairline, at about y = 0.07,
    // above the eyes at -0.06.
    if (look.hasHair) pen.Arc(0, fy + 0.06f, fr * 1.02f, fr * 0.95f, 0.15f, engine::kPi - 0.15f, look.hair);
    const float ey = fy + 0.02f, ex = 0.24f;
    if (look.eyes == "happy") {
        for (float side : {-1.f, 1.f}) {
            pen.Line({side * ex - 0.1f, ey - 0.02f}, {side * ex, ey + 0.07f}, 0.05f, kInk);
            pen.Line({side * ex, ey + 0.07f}, {side * ex + 0.1f, ey - 0.02f}, 0.05f, kInk);
        }
    } else if (look.eyes == "wink") {
        pen.Disc(-ex, ey, 0.07f, kInk);
        pen.Line({ex - 0.1f, ey}, {ex + 0.1f, ey}, 0.05f, kInk);
    } else if (look.eyes == "glasses") {
        for (float side : {-1.f, 1.f}) {
            // Three nested discs, largest first: a rim 0.05 wide, the lens in skin colour, then
            // the pupil.
            pen.Disc(side * ex, ey, 0.17f, kInk);
            pen.Disc(side * ex, ey, 0.12f, look.skin);
            pen.Disc(side * ex, ey, 0.05f, kInk);
        }
        // The bridge ends at 0.09 from the middle, within the rims, which run from 0.07 to 0.12
        // there.
        pen.Line({-ex + 0.15f, ey}, {ex - 0.15f, ey}, 0.04f, kInk);
    } else {
        pen.Disc(-ex, ey, 0.07f, kInk);
        pen.Disc(ex, ey, 0.07f, kInk);
    }
    const float my = fy - 0.26f;
    if (look.mouth == "open") {
        // Angles from pi to 2 pi trace the lower half, so the chord is the mouth's flat upper
        // edge.
        pen.Arc(0, my + 0.06f, 0.2f, 0.17f, engine::kPi, 2 * engine::kPi, kInk);
    } else if (look.mouth == "flat") {
        pen.Line({-0.13f, my}, {0.13f, my}, 0.05f, kInk);
    } else {
        pen.Arc(0, my + 0.06f, 0.22f, 0.14f, engine::kPi, 2 * engine::kPi, kInk);
        // The smaller skin-coloured half lies 0.03 higher and covers the upper part of the ink
        // one; a crescent about 0.07 thick at its middle remains.
        pen.Arc(0, my + 0.09f, 0.18f, 0.1f, engine::kPi, 2 * engine::kPi, look.skin);
    }
}

// The ring colour also paints the keyhole of the frame's lock. A pattern name that DrawPattern
// doesn't know leaves the ring plain.
struct FrameLook {
    Color ring, accent;
    std::string pattern;
    bool rounded = false;
};

// The ring's pattern, on its outer band (the avatar's background covers the middle).
void DrawPattern(const Pen& pen, const FrameLook& look, float outer) {
    // Centre line of the dots and petals. With outer = 1 a petal spans 0.81 to 1.03, so it stands
    // out past the ring's edge at 0.9.
    const float band = outer * 0.92f;
    if (look.pattern == "dots") {
        for (int i = 0; i < 12; ++i) {
            const float a = 2 * engine::kPi * static_cast<float>(i) / 12;
            pen.Disc(std::cos(a) * band, std::sin(a) * band, outer * 0.06f, look.accent);
        }
    } else if (look.pattern == "stripes") {
        // Every second of 16 wedges is painted: eight of 22.5 degrees, with gaps as wide.
        for (int i = 0; i < 16; i += 2) {
            const float a0 = 2 * engine::kPi * static_cast<float>(i) / 16, a1 = a0 + 2 * engine::kPi / 16;
            pen.Polygon({{0, 0},
                         {std::cos(a0) * outer, std::sin(a0) * outer},
                         {std::cos(a1) * outer, std::sin(a1) * outer}},
                        look.accent);
        }
    } else if (look.pattern == "double") {
        // The second disc covers all but a thin accent band, from 0.88 to 0.93 of the outer
        // radius.
        pen.Disc(0, 0, outer * 0.93f, look.accent);
        pen.Disc(0, 0, outer * 0.88f, look.ring);
    } else if (look.pattern == "petals") {
        for (int i = 0; i < 10; ++i) {
            const float a = 2 * engine::kPi * static_cast<float>(i) / 10;
            pen.Disc(std::cos(a) * band, std::sin(a) * band, outer * 0.11f, look.accent);
        }
    } else if (look.pattern == "crown") {
        for (int i = 0; i < 8; ++i) {
            // The added pi / 8 turns the spikes by half a step, so the first points to 22.5
            // degrees and none straight up.
            const float a = 2 * engine::kPi * static_cast<float>(i) / 8 + engine::kPi / 8;
            const float b = 0.18f;
            pen.Polygon({{std::cos(a - b) * outer * 0.9f, std::sin(a - b) * outer * 0.9f},
                         {std::cos(a) * outer, std::sin(a) * outer},
                         {std::cos(a + b) * outer * 0.9f, std::sin(a + b) * outer * 0.9f}},
                        look.accent);
        }
    }
}

// The base stops at 0.9 of the outer radius and leaves the rest to the pattern, which follows a
// circle even on a rounded square.
void DrawRing(const Pen& pen, const FrameLook& look, float outer) {
    if (look.rounded)
        pen.RoundedSquare(outer * 0.9f, outer * 0.35f, look.ring);
    else
        pen.Disc(0, 0, outer * 0.9f, look.ring);
    DrawPattern(pen, look, outer);
}

void DrawPadlock(const Pen& pen, Color body, Color mark, bool star) {
    // The shackle: an arch of short strokes above the body.
    constexpr int kStrokes = 10;
    // Each stroke starts where the last one ended, along a half ellipse 0.72 wide and 0.5 high.
    // The body comes afterwards and covers the stroke ends that reach below its top edge.
    for (int i = 0; i < kStrokes; ++i) {
        const float a0 = engine::kPi * static_cast<float>(i) / kStrokes;
        const float a1 = engine::kPi * static_cast<float>(i + 1) / kStrokes;
        pen.Line({std::cos(a0) * 0.36f, 0.15f + std::sin(a0) * 0.5f},
                 {std::cos(a1) * 0.36f, 0.15f + std::sin(a1) * 0.5f}, 0.14f, kLockShackle);
    }
    pen.Polygon({{-0.7f, -0.85f}, {0.7f, -0.85f}, {0.7f, 0.15f}, {-0.7f, 0.15f}}, body);
    if (star) {
        std::vector<Vector2> points;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, from the top: even ones at 0.32, odd ones at 0.14,
            // which makes five points.
            const float a = engine::kPi / 2 + engine::kPi * static_cast<float>(i) / 5;
            const float r = i % 2 ? 0.14f : 0.32f;
            points.push_back({std::cos(a) * r, -0.35f + std::sin(a) * r});
        }
        // A star isn't convex, so it is filled as triangles fanned from its centre; the modulo
        // joins the last corner to the first.
        for (size_t i = 0; i < points.size(); ++i)
            pen.Polygon({{0, -0.35f}, points[i], points[(i + 1) % points.size()]}, mark);
    } else {
        pen.Disc(0, -0.28f, 0.13f, mark);
        pen.Polygon({{-0.06f, -0.3f}, {0.06f, -0.3f}, {0.09f, -0.62f}, {-0.09f, -0.62f}}, mark);
    }
}

// The drawing is copied into the stored callback and runs long after this call, so it must own
// what it uses. A new Pen is made for each draw because the rect and tint can differ.
template <class Draw>
void Add(const std::string& sprite, Vector2 size, Draw draw) {
    engine::DrawnSprites::Register(
        sprite, size,
        [draw](engine::UIDrawContext& ctx, const Rect& local, Color tint) { draw(Pen(ctx, local, tint)); });
}

void RegisterFaces(engine::JsonReader& reader) {
    const nlohmann::json* faces = reader.Object("faces");
    if (!faces) return;
    if (faces->empty()) reader.Report("faces: none are drawn; the avatars would show blank");
    for (const auto& [name, value] : faces->items()) {
        engine::JsonReader r = reader.Nested(value, "faces: " + name);
        FaceLook look;
        look.disc = ReadColor(r, "disc", {0.7f, 0.8f, 1, 1});
        look.skin = ReadColor(r, "skin", {1, 0.86f, 0.7f, 1});
        // Asked apart from the colour, since the fallback ink would hide that no hair was given.
        look.hasHair = r.Has("hair");
        look.hair = ReadColor(r, "hair", kInk);
        look.ears = r.String("ears", "none");
        look.eyes = r.String("eyes", "dots");
        look.mouth = r.String("mouth", "smile");
        Add(name, kFaceSize, [look](const Pen& pen) { DrawFace(pen, look); });
    }
}

void RegisterBackgrounds(engine::JsonReader& reader) {
    const nlohmann::json* backgrounds = reader.Object("backgrounds");
    if (!backgrounds) return;
    if (backgrounds->empty()) reader.Report("backgrounds: none are drawn; the avatars would show blank");
    // One reader serves the whole section, because an entry's value is the colour itself, read by
    // its key; a face needs a reader of its own.
    engine::JsonReader r = reader.Nested(*backgrounds, "backgrounds");
    for (const auto& [name, value] : backgrounds->items()) {
        const Color color = ReadColor(r, name, {0.6f, 0.6f, 0.7f, 1});
        Add(name, kFaceSize, [color](const Pen& pen) { pen.Disc(0, 0, 1, color); });
    }
}

// One entry yields four sprites from the same look, under the names it gives: the frame, its
// chooser icon, its lock and its mask.
void RegisterFrames(engine::JsonReader& reader) {
    const nlohmann::json* frames = reader.Array("frames");
    if (!frames) return;
    if (frames->empty()) reader.Report("frames: none are drawn; the frames would show blank");
    for (size_t i = 0; i < frames->size(); ++i) {
        engine::JsonReader r = reader.Nested((*frames)[i], fmt::format("frames[{}]", i));
        FrameLook look;
        look.ring = ReadColor(r, "ring", {1, 1, 1, 1});
        look.accent = ReadColor(r, "accent", {0.8f, 0.8f, 0.85f, 1});
        look.pattern = r.String("pattern", "plain");
        look.rounded = r.String("shape", "circle") == "rounded";
        Add(r.String("frame", ""), kFrameSize, [look](const Pen& pen) { DrawRing(pen, look, 1); });
        Add(r.String("icon", ""), kIconSize, [look](const Pen& pen) {
            DrawRing(pen, look, 1);
            // The well hides the middle, stripes included, and leaves the ring visible from 0.66
            // outwards.
            pen.Disc(0, 0, 0.66f, kIconWell);
        });
        Add(r.String("lock", ""), kLockSize,
            [look](const Pen& pen) { DrawPadlock(pen, kLockBody, look.ring, false); });
        // The mask takes the frame's shape but fills the whole square, without a pattern.
        Add(r.String("mask", ""), kMaskSize, [look](const Pen& pen) {
            if (look.rounded)
                pen.RoundedSquare(1, 0.4f, {1, 1, 1, 1});
            else
                pen.Disc(0, 0, 1, {1, 1, 1, 1});
        });
    }
}
}  // namespace

namespace ProfilePictures {

void Register() {
    // The star lock is added before the file is loaded, so a failed load isn't tried again, and
    // both locks exist even without the file.
    if (engine::DrawnSprites::Has(kStarLock)) return;
    Add(kLock, kLockSize, [](const Pen& pen) { DrawPadlock(pen, kLockBody, kLockShackle, false); });
    Add(kStarLock, kLockSize, [](const Pen& pen) { DrawPadlock(pen, kLockBody, kStarGold, true); });
    auto json = engine::LoadJson("lobby/ProfilePictures.json");
    if (!json) return;
    engine::JsonReader reader(*json, "ProfilePictures.json");
    RegisterFaces(reader);
    RegisterBackgrounds(reader);
    RegisterFrames(reader);
}

}  // namespace ProfilePictures
