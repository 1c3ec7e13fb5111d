#pragma once
// Drawing shared by the simulated SDKs' screens (full-screen ads, banners, the consent popup). They
// lay themselves out in the UI's reference pixels (1080 x 1920, origin bottom left) and scale to the
// painter, so a window and an offscreen picture look alike.
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace platform::ads_drawing {

// Screen layers: above the game's UI (order 0), among the device's own views.
inline constexpr int kAdViewLayerOrder = engine::Renderer::kDeviceLayerOrder;
inline constexpr int kFullScreenLayerOrder = 1000;

struct Canvas {
    engine::Painter& painter;
    float scale;  // painter pixels per reference pixel
    explicit Canvas(engine::Painter& p);

    engine::Rect ToPainter(const engine::Rect& reference) const;
    void Dim(engine::Color color) const;  // the whole picture
    void Box(const engine::Rect& reference, engine::Color color, float radius = 0) const;
    void Circle(engine::Vector2 centre, float radius, engine::Color color) const;
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color) const;
    // One line centred on x with its top at `top`; shrunk to fit maxWidth (reference pixels).
    void TextCentred(const std::string& text, float centreX, float top, float size, engine::Color color,
                     bool bold = false, float maxWidth = 0) const;
    // One line centred in a box.
    void TextInBox(const std::string& text, const engine::Rect& box, float size, engine::Color color,
                   bool bold = false) const;
};

// Reference pixels from screen pixels (the pointer), for the screen's current size.
engine::Vector2 ScreenToReference(engine::Vector2 screen);

}  // namespace platform::ads_drawing
