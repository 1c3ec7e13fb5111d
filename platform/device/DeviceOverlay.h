#pragma once
// Drawing of the simulated system surfaces (the permission dialog, the notification toast). They lay
// out in the UI's reference pixels (1080 x 1920, origin bottom left) and scale with the painter's
// width, so a window and an offscreen picture look alike.
#include <string>

#include "engine/render/Painter.h"

namespace platform::device_overlay {

// Screen layers above the game's UI (order 0) and above full-screen ads (1000): system surfaces
// cover everything the app draws.
inline constexpr int kPermissionDialogOrder = 1100;
inline constexpr int kToastOrder = 1200;

class OverlayPainter {
public:
    explicit OverlayPainter(engine::Painter& painter);
    float scale() const { return scale_; }

    void Dim(engine::Color color) const;
    void Box(const engine::Rect& reference, engine::Color color, float radius = 0) const;
    // One line with its top-left corner at a reference point, shrunk to maxWidth when given.
    void Text(const std::string& text, engine::Vector2 topLeft, float size, engine::Color color,
              bool bold = false, float maxWidth = 0) const;
    void TextCentred(const std::string& text, const engine::Rect& box, float size, engine::Color color,
                     bool bold = false) const;

private:
    float Fit(const std::string& text, float px, bool bold, float maxWidthPx) const;
    engine::Painter& painter_;
    float scale_;
};

// Reference pixels under a screen pixel (the pointer).
engine::Vector2 ScreenToReference(engine::Vector2 screen);

}  // namespace platform::device_overlay
