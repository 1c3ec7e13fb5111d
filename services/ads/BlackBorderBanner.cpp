/*
 * Fits a strip to the banner's height and switches it on or off. Showing it measures the height
 * afresh, from the mediation banner if that reports one and from the screen width if not; hiding
 * it leaves the size alone.
 */
#include "services/ads/BlackBorderBanner.h"

#include "engine/ui/Image.h"
#include "platform/ads/DeviceScreen.h"
#include "services/ads/AdManager.h"
#include "services/ads/MaxMediationController.h"

void BlackBorderBanner::Start() {
    ToggleBorder(false);
}

BlackBorderBanner::ScreenMetrics BlackBorderBanner::DeviceScreenMetrics() {
    return {platform::DeviceScreen::kWidth, static_cast<float>(platform::DeviceScreen::Dpi())};
}

float BlackBorderBanner::MediationBannerLayoutHeight() {
    if (!AdManager::HasInstance()) return 0;  // asking must not create the facade
    // Another kind of back end, or none, makes the cast null; the 0 then selects the fallback
    // height.
    auto* mediation = dynamic_cast<MaxMediationController*>(AdManager::Instance().Mediation());
    return mediation ? mediation->GetHeightBannerView() : 0;
}

float BlackBorderBanner::GetHeightInPixel() {
    return GetHeightInPixel(MediationBannerLayoutHeight(), DeviceScreenMetrics());
}

float BlackBorderBanner::GetHeightInPixel(float mediationLayoutHeight, ScreenMetrics screen) {
    // At 320 dpi the factor is 3.2, so a 50 unit banner gives a strip of 160 pixels.
    const float pixelsPerUnit = screen.dpi / 100;
    if (mediationLayoutHeight > 0) return mediationLayoutHeight * pixelsPerUnit;
    bannerHeight = screen.widthPixels >= 728 ? 90.f : 50.f;
    return bannerHeight * pixelsPerUnit;
}

void BlackBorderBanner::ToggleBorder(bool isToggle) {
    if (!borderBanner) return;
    if (isToggle) borderBanner->SetSizeDelta({borderBanner->sizeDelta().x, GetHeightInPixel()});
    borderBanner->gameObject()->SetActive(isToggle);
}

float BlackBorderBanner::GetBorderBannerHeight() const {
    if (!borderBanner || !borderBanner->gameObject()->activeSelf()) return 0;
    return borderBanner->sizeDelta().y;
}
