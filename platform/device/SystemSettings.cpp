/*
 * Counts requests for the Wi-Fi settings and logs each one instead of opening a screen; a reset
 * hook in the Platform stage sets the count back to zero.
 */
#include "platform/device/SystemSettings.h"

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"

namespace platform {

namespace {
int wifiRequests = 0;
const engine::ResetHook kSystemSettingsReset{engine::ResetStage::Platform, "system settings",
                                             [] { wifiRequests = 0; }};
}  // namespace

void SystemSettings::OpenWiFiSettings() {
    ++wifiRequests;
    engine::Log::Info("system settings: the Wi-Fi settings were asked for; this desktop has none to open");
}

int SystemSettings::WiFiSettingsRequests() {
    return wifiRequests;
}

}  // namespace platform
