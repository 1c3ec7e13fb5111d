#include "platform/device/DeviceOverlay.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace platform::device_overlay {
namespace {
constexpr float kReferenceWidth = 1080;
}

OverlayPainter::OverlayPainter(engine::Painter& painter)
    : painter_(painter), scale_(static_cast<float>(std::max(1, painter.width())) / kReferenceWidth) {}

void OverlayPainter::Dim(engine::Color color) const {
    const float w = static_cast<float>(painter_.width()), h = static_cast<float>(painter_.height());
    const engine::Vector2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    painter_.FillQuad(corners, color);
}

void OverlayPainter::Box(const engine::Rect& reference, engine::Color color, float radius) const {
    const engine::Rect r{reference.x * scale_, reference.y * scale_, reference.width * scale_,
                         reference.height * scale_};
    if (radius > 0) {
        painter_.FillRoundedRect(r, radius * scale_, color);
        return;
    }
    const engine::Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    painter_.FillQuad(corners, color);
}

float OverlayPainter::Fit(const std::string& text, float px, bool bold, float maxWidthPx) const {
    if (maxWidthPx <= 0) return px;
    const float width = painter_.MeasureText(text, px, bold).x;
    return width > maxWidthPx && width > 0 ? px * maxWidthPx / width : px;
}

void OverlayPainter::Text(const std::string& text, engine::Vector2 topLeft, float size, engine::Color color,
                          bool bold, float maxWidth) const {
    const float px = Fit(text, size * scale_, bold, maxWidth * scale_);
    painter_.DrawText(text, topLeft * scale_, px, color, bold);
}

void OverlayPainter::TextCentred(const std::string& text, const engine::Rect& box, float size,
                                 engine::Color color, bool bold) const {
    const float px = Fit(text, size * scale_, bold, box.width * scale_ * 0.9f);
    const engine::Vector2 measured = painter_.MeasureText(text, px, bold);
    const engine::Vector2 centre = box.center() * scale_;
    painter_.DrawText(text, {centre.x - measured.x / 2, centre.y + measured.y / 2}, px, color, bold);
}

engine::Vector2 ScreenToReference(engine::Vector2 screen) {
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    return screen * (kReferenceWidth / width);
}

}  // namespace platform::device_overlay
