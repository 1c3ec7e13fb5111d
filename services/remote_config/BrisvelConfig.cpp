/*
 * Each accessor looks its value up in the platform settings on every call, under a key equal to
 * its own name, so renaming one means renaming the key in the settings too. Only the attribution
 * key is checked for its form.
 */
#include "services/remote_config/BrisvelConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/util/Log.h"
#include "platform/settings/PlatformSettings.h"

using platform::PlatformSettings;

std::string BrisvelConfig::GoogleMobileAds_Android() {
    return PlatformSettings::Get("GoogleMobileAds_Android");
}

std::string BrisvelConfig::Appsflyer_Devkey() {
    std::string key = PlatformSettings::Get("Appsflyer_Devkey");
    // The character is taken as unsigned because isalnum is undefined for negative values, which a
    // plain char can hold.
    const bool wellFormed = key.size() == 22 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                                return std::isalnum(c) != 0;
                            });
    // An empty key passes without a report; one of 21 characters, or with a dash in it, is logged
    // by name and reads empty.
    if (!key.empty() && !wellFormed) {
        engine::Log::Error("settings: Appsflyer_Devkey must be 22 letters and digits; it is ignored");
        return {};
    }
    return key;
}

std::string BrisvelConfig::MORE_GAME_URI() {
    return PlatformSettings::Get("MORE_GAME_URI");
}
std::string BrisvelConfig::Apple_App_ID() {
    return PlatformSettings::Get("Apple_App_ID");
}
std::string BrisvelConfig::settingKeyStore() {
    return PlatformSettings::Get("settingKeyStore");
}
std::string BrisvelConfig::settingAliasName() {
    return PlatformSettings::Get("settingAliasName");
}
std::string BrisvelConfig::keystorePass() {
    return PlatformSettings::Get("keystorePass");
}
std::string BrisvelConfig::keyaliasPass() {
    return PlatformSettings::Get("keyaliasPass");
}
std::string BrisvelConfig::RevenueReportHost() {
    return PlatformSettings::Get("RevenueReportHost");
}
