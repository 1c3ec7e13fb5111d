#pragma once
// The operating system's own settings screens. A phone opens its Wi-Fi settings; the desktop has no such
// screen to open, so the request is recorded and logged.
namespace platform {

class SystemSettings {
public:
    static void OpenWiFiSettings();
    // Requests made since the last reset.
    static int WiFiSettingsRequests();
};

}  // namespace platform
