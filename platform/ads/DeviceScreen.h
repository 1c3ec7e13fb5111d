#pragma once
// The phone the ad SDKs believe they run on: the UI's reference screen, 1080 x 1920 pixels, shown
// scaled in the window (or the offscreen picture). The whole screen is its safe area; its density
// (pixels per layout unit) is a setting. Device pixels have their origin at the top left, y down, as
// the SDKs' layout units do.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace platform {

class DeviceScreen {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;

    // The whole screen, in device pixels.
    static engine::Rect SafeArea() { return {0, 0, kWidth, kHeight}; }
    static double Density();
    // Dots per inch: 160 at a density of 1, as phones count them.
    static double Dpi() { return Density() * 160; }
    // Layout units across the screen.
    static double WidthInLayoutUnits() { return kWidth / Density(); }

    // A rectangle in device pixels from the top left to the painter's pixels (origin bottom left).
    static engine::Rect ToPainter(const engine::Rect& topLeftRect, const engine::Painter& painter);
    // Painter pixels per device pixel.
    static float PainterScale(const engine::Painter& painter);
};

}  // namespace platform
