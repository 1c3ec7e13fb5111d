#pragma once
// Drawing of the simulated system surfaces (the permission dialog, the notification toast). They draw
// on the ad screens' canvas (reference pixels, 1080 x 1920, origin bottom left, scaled with the
// painter's width), so a window and an offscreen picture look alike.
#include <string>

#include "engine/render/Painter.h"
#include "platform/ads/AdDrawing.h"

namespace platform::device_overlay {

// Screen layers above the game's UI (order 0) and above full-screen ads (1000): system surfaces
// cover everything the app draws.
inline constexpr int kPermissionDialogOrder = 1100;
inline constexpr int kToastOrder = 1200;

// The canvas's dim and boxes, with the texts a system surface writes.
class OverlayPainter : public ads_drawing::Canvas {
public:
    explicit OverlayPainter(engine::Painter& painter) : Canvas(painter) {}

    // One line with its top-left corner at a reference point, shrunk to maxWidth when given.
    void Text(const std::string& text, engine::Vector2 topLeft, float size, engine::Color color,
              bool bold = false, float maxWidth = 0) const;
    void TextCentred(const std::string& text, const engine::Rect& box, float size, engine::Color color,
                     bool bold = false) const;

private:
    float Fit(const std::string& text, float px, bool bold, float maxWidthPx) const;
};

// Reference pixels under a screen pixel (the pointer).
using ads_drawing::ScreenToReference;

}  // namespace platform::device_overlay
