#pragma once
// A black strip at the bottom of the screen, as tall as the banner in device pixels, kept across
// scene loads. The game creates it hidden and never shows it.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class BlackBorderBanner : public engine::Behaviour {
public:
    static inline engine::Ref<BlackBorderBanner> Instance;
    BlackBorderBanner() { Instance = this; }

    // The look is built by BuildBlackBorderBanner (ui/ads/AdViews.h).
    static constexpr int kSortingOrder = 700;

    engine::Ref<engine::RectTransform> borderBanner;
    float bannerHeight = 60;  // layout units, when the mediation banner gives none

    void Start() override;

    struct ScreenMetrics {
        float widthPixels = 0;
        float dpi = 0;
    };
    // The device's screen (DeviceScreen).
    static ScreenMetrics DeviceScreenMetrics();
    // The mediation banner's layout height (0 when it has none).
    static float MediationBannerLayoutHeight();

    float GetHeightInPixel();
    // Layout units to pixels at dpi / 100; without a mediation layout height, 90 units on a screen at
    // least 728 pixels wide, else 50 (kept in bannerHeight).
    float GetHeightInPixel(float mediationLayoutHeight, ScreenMetrics screen);
    void ToggleBorder(bool isToggle);
    // The strip's height while it shows, else 0. Nothing calls it.
    float GetBorderBannerHeight() const;
};
