/*
 * Joins the views of two ad networks into single answers about the screen: how much is covered
 * now, how much a strip or an open banner takes, and where the shown ads lie. Sizes in layout
 * units are multiplied by the density, and rects with y down are flipped to a bottom-left origin.
 * Nothing is stored here, so the answers follow the SDKs' state at the call.
 */
#include "platform/ads/DeviceViews.h"

#include <algorithm>

#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/DeviceScreen.h"
#include "platform/ads/MediationSdk.h"

namespace platform::device_views {

float CoveredBottom() {
    float covered = MediationSdk::CoveredBottom();
    for (const auto& view : collab::Sdk::LiveViews()) {
        if (!view->IsVisible() || !view->IsLoaded()) continue;
        const engine::Rect rect = view->ScreenRect();
        // The half pixel absorbs rounding in the lower edge; the tallest banner wins, heights are
        // not added.
        if (rect.height > 0 && rect.yMax() + 0.5f >= DeviceScreen::kHeight)
            covered = std::max(covered, rect.height);
    }
    return covered;
}

float StripHeight() {
    const float d = static_cast<float>(DeviceScreen::Density());
    const float collapsed = static_cast<float>(
        collab::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(collab::FullWidth()).height);
    // Takes the larger strip, so space kept for it fits either network.
    return std::max(MediationSdk::GetAdaptiveBannerHeight(), collapsed) * d;
}

float OpenHeight() {
    return static_cast<float>(collab::ExpandedBannerHeight()) * static_cast<float>(DeviceScreen::Density());
}

std::vector<engine::Rect> ShownRects() {
    const auto toReference = [](const engine::Rect& device) {
        // A device rect at y 1770, 150 high, gets y 0.
        return engine::Rect{device.x, DeviceScreen::kHeight - device.y - device.height, device.width,
                            device.height};
    };
    std::vector<engine::Rect> shown;
    for (const engine::Rect& rect : MediationSdk::ShownViewRects()) shown.push_back(toReference(rect));
    for (const auto& view : collab::Sdk::LiveViews())
        if (view->IsVisible() && view->IsLoaded() && view->ScreenRect().height > 0)
            shown.push_back(toReference(view->ScreenRect()));
    return shown;
}

engine::Rect OpenBannerRect() {
    engine::Rect open{};
    for (const auto& view : collab::Sdk::LiveViews())
        if (view->IsVisible() && view->IsExpanded()) {
            const engine::Rect device = view->ScreenRect();
            open = {device.x, DeviceScreen::kHeight - device.y - device.height, device.width, device.height};
        }
    return open;
}

}  // namespace platform::device_views
