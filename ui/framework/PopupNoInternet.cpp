/*
 * Polls the network on a timer and acts only when the answer changes. isStopGame remembers the
 * last state acted on, so the pause hold is taken once per outage and released once when the
 * network returns.
 */
#include "ui/framework/PopupNoInternet.h"

#include "engine/core/Time.h"
#include "platform/ads/NetworkReachability.h"
#include "platform/device/SystemSettings.h"
#include "ui/UiBuild.h"

// The first frame checks at once; the period until the first loss of network is the interval.
void PopupNoInternet::Awake() {
    timeCheckInternet = interval;
    timeToCheckInternet = interval;
}

void PopupNoInternet::Start() {
    UiBuild::OnClick(btnOpenSetting, this, &PopupNoInternet::OpenWiFiSettings);
}

void PopupNoInternet::ShowOverlay(bool shown) {
    // The overlay is a child, so hiding it leaves this object active and Update running.
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(shown);
}

void PopupNoInternet::Update() {
    // Unscaled time keeps the checks going whatever the time scale is during a pause.
    timeCheckInternet += engine::Time::unscaledDeltaTime;
    if (timeCheckInternet < timeToCheckInternet) return;
    timeCheckInternet = 0;
    const bool reachable = platform::Network::IsReachable();
    if (reachable && isStopGame) {
        isStopGame = false;
        hold_.Release();
        timeToCheckInternet = interval;
        ShowOverlay(false);
    } else if (!reachable && !isStopGame) {
        isStopGame = true;
        // With the default interval, a loss is noticed within about 10 s and a return within about
        // 1 s.
        timeToCheckInternet = kOfflinePeriod;
        ShowOverlay(true);
        hold_.Take();
    }
}

void PopupNoInternet::OpenWiFiSettings() {
    platform::SystemSettings::OpenWiFiSettings();
}
