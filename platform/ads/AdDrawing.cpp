/*
 * Draws shapes and text for ad screens laid out in reference pixels, by multiplying positions and
 * sizes by one factor before handing them to the painter. The factor comes from the width alone,
 * so a layout keeps its proportions on a picture of another shape. Pointer positions take the
 * opposite path through ScreenToReference, which lets a press be compared with the same rectangles
 * that were drawn.
 */
#include "platform/ads/AdDrawing.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace platform::ads_drawing {
namespace {
constexpr float kReferenceWidth = 1080;
}

// A painter 540 pixels wide gives scale 0.5. The width is read once here, so a canvas belongs to
// the painter's size at construction.
Canvas::Canvas(engine::Painter& p) : painter(p), scale(static_cast<float>(p.width()) / kReferenceWidth) {}

engine::Rect Canvas::ToPainter(const engine::Rect& r) const {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// Works in painter pixels without the scale, so it covers the full height whatever the picture's
// proportions.
void Canvas::Dim(engine::Color color) const {
    const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    const engine::Vector2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    painter.FillQuad(corners, color);
}

void Canvas::Box(const engine::Rect& reference, engine::Color color, float radius) const {
    const engine::Rect r = ToPainter(reference);
    if (radius > 0) {
        painter.FillRoundedRect(r, radius * scale, color);
        return;
    }
    const engine::Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    painter.FillQuad(corners, color);
}

void Canvas::Circle(engine::Vector2 centre, float radius, engine::Color color) const {
    painter.FillCircle(centre * scale, radius * scale, color);
}

void Canvas::Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color) const {
    painter.DrawLine(a * scale, b * scale, width * scale, color);
}

void Canvas::TextCentred(const std::string& text, float centreX, float top, float size, engine::Color color,
                         bool bold, float maxWidth) const {
    float px = size * scale;
    engine::Vector2 measured = painter.MeasureText(text, px, bold);
    // A maxWidth of 0 sets no limit. At scale 0.5, maxWidth 400 allows 200 pixels, so text
    // measuring 300 has its size cut to two thirds.
    if (maxWidth > 0 && measured.x > maxWidth * scale && measured.x > 0) {
        px *= maxWidth * scale / measured.x;
        // Measured again because the centring below needs the width at the reduced size.
        measured = painter.MeasureText(text, px, bold);
    }
    painter.DrawText(text, {centreX * scale - measured.x / 2, top * scale}, px, color, bold);
}

void Canvas::TextInBox(const std::string& text, const engine::Rect& box, float size, engine::Color color,
                       bool bold) const {
    float px = size * scale;
    engine::Vector2 measured = painter.MeasureText(text, px, bold);
    // Text may fill 92% of the box: in a box 200 pixels wide, text measuring 230 is over 184, so
    // its size is multiplied by 0.8.
    if (measured.x > box.width * scale * 0.92f && measured.x > 0) {
        px *= box.width * scale * 0.92f / measured.x;
        measured = painter.MeasureText(text, px, bold);
    }
    const engine::Vector2 centre = box.center() * scale;
    // The y axis points up, so the text's top lies half its height above the centre.
    painter.DrawText(text, {centre.x - measured.x / 2, centre.y + measured.y / 2}, px, color, bold);
}

engine::Vector2 ScreenToReference(engine::Vector2 screen) {
    // At least 1, so that a screen reporting no width does not divide by zero.
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    return screen * (kReferenceWidth / width);
}

}  // namespace platform::ads_drawing
