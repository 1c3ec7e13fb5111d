/*
 * Maps the reference screen's pixels to a painter's and reads the density setting.
 */
#include "platform/ads/DeviceScreen.h"

#include "platform/ads/AdsStandInSettings.h"

namespace platform {

double DeviceScreen::Density() {
    return CurrentAdsStandInSettings().ads.density;
}

float DeviceScreen::PainterScale(const engine::Painter& painter) {
    return static_cast<float>(painter.width()) / kWidth;
}

engine::Rect DeviceScreen::ToPainter(const engine::Rect& r, const engine::Painter& painter) {
    const float scale = PainterScale(painter);
    // With a 540 x 960 painter, y 1820 and height 100 give 960 - 1920 * 0.5 = 0.
    return {r.x * scale, static_cast<float>(painter.height()) - (r.y + r.height) * scale, r.width * scale,
            r.height * scale};
}

}  // namespace platform
