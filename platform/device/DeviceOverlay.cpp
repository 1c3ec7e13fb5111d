/*
 * Places text for the system surfaces: callers give positions and sizes in reference pixels, and
 * these methods multiply them by the canvas scale before measuring and drawing in screen pixels.
 */
#include "platform/device/DeviceOverlay.h"

namespace platform::device_overlay {

float OverlayPainter::Fit(const std::string& text, float px, bool bold, float maxWidthPx) const {
    if (maxWidthPx <= 0) return px;
    const float width = painter.MeasureText(text, px, bold).x;
    // Shrinks in proportion, never enlarges: 200 wide at size 40 with 100 allowed gives size 20.
    return width > maxWidthPx && width > 0 ? px * maxWidthPx / width : px;
}

void OverlayPainter::Text(const std::string& text, engine::Vector2 topLeft, float size, engine::Color color,
                          bool bold, float maxWidth) const {
    const float px = Fit(text, size * scale, bold, maxWidth * scale);
    painter.DrawText(text, topLeft * scale, px, color, bold);
}

void OverlayPainter::TextCentred(const std::string& text, const engine::Rect& box, float size,
                                 engine::Color color, bool bold) const {
    const float px = Fit(text, size * scale, bold, box.width * scale * 0.9f);
    const engine::Vector2 measured = painter.MeasureText(text, px, bold);
    const engine::Vector2 centre = box.center() * scale;
    // The draw position is the text's top-left corner and y points up, so half the height is
    // added.
    painter.DrawText(text, {centre.x - measured.x / 2, centre.y + measured.y / 2}, px, color, bold);
}

}  // namespace platform::device_overlay
