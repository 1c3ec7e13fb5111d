#pragma once
// The application's build constants. The ids, keys and signing details are not in the repository:
// they come from settings.local.json (platform/settings/PlatformSettings.h), under the same names as
// here, and are empty when it is absent.
#include <string>

struct BrisvelConfig {
    static constexpr const char* VersionName = "1.0.66";
    static constexpr const char* package_name = "com.tm.minigame.lumora";
    static constexpr const char* ProductName = "Serolin";
    static constexpr const char* OPEN_LINK_RATE = "market://details?id=com.tm.minigame.lumora";

    static std::string GoogleMobileAds_Android();  // the second ad network's application id
    // The attribution developer key: 22 letters and digits; any other text is reported and reads empty.
    static std::string Appsflyer_Devkey();
    static std::string MORE_GAME_URI();
    static std::string Apple_App_ID();
    // Build-only signing details; the game itself never reads them.
    static std::string settingKeyStore();
    static std::string settingAliasName();
    static std::string keystorePass();
    static std::string keyaliasPass();
    // The host of the ad-revenue report endpoint (no scheme, no port, no path).
    static std::string RevenueReportHost();
};
