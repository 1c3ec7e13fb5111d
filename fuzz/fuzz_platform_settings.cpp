// The platform settings files: platform_settings.json in every section's reader, and the local
// settings file of ids and keys.
#include "fuzz/FuzzSupport.h"
#include "platform/StandInSettings.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/AudioAdStandInSettings.h"
#include "platform/device/DeviceStandInSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/store/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Split input = fuzz::SplitInput(data, size, 6);
    // Written before the switch because all six choices read this same file; they differ just in
    // which reader gets it. A first byte of 9 gives 9 % 6 = 3, the audio ad section.
    const std::string file = fuzz::WriteScratch("platform_settings.json", input.text);
    switch (input.choice) {
        case 0:
            platform::LoadStandInSettings(file);
            break;
        case 1:
            platform::LoadAdsStandInSettings(file);
            break;
        case 2:
            platform::LoadDeviceStandInSettings(file);
            break;
        case 3:
            platform::LoadAudioAdsStandIn(file);
            break;
        case 4:
            platform::LoadStoreStandIn(file);
            break;
        default:
            // PlatformSettings is reached through static calls, so its state can outlast one run.
            // The order is choose the file, read a value from it, then reset, so that the next
            // input doesn't start from this one's settings.
            platform::PlatformSettings::UseFile(file);
            platform::PlatformSettings::Get("StoreAppId");
            platform::PlatformSettings::Reset();
            break;
    }
    return 0;
}
