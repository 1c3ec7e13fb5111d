// The files the platform stand-ins keep in the data folder: the permissions given, the consent answer,
// the installation's ids, and the JSON-lines logs (read back, and opened to append after whatever a
// crash or a bad disk left at their end).
#include "fuzz/FuzzSupport.h"
#include "platform/JsonLines.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/PermissionService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Split input = fuzz::SplitInput(data, size, 5);
    switch (input.choice) {
        case 0: {
            const std::string file = fuzz::WriteScratch("permissions.json", input.text);
            platform::PermissionService service({}, file);
            service.HasUserAuthorizedPermission("android.permission.CAMERA");
            break;
        }
        case 1:
            platform::PlatformPaths::SetDataDirectory(fuzz::ScratchDir().string());
            fuzz::WriteScratch("consent.json", input.text);
            platform::ConsentSdk::Reset();
            platform::ConsentSdk::PersonalisedAdsAccepted();
            platform::ConsentSdk::Reset();
            platform::PlatformPaths::Reset();
            break;
        case 2:
            platform::ReadPlatformIds(input.text);
            break;
        case 3: {
            const std::string file = fuzz::WriteScratch("analytics.jsonl", input.text);
            platform::ReadJsonLines(file);
            platform::ReadAnalyticsLog(file);
            break;
        }
        default: {
            const std::string file = fuzz::WriteScratch("attribution.jsonl", input.text);
            platform::JsonLinesWriter writer(file);
            writer.Append({{"kind", "event"}});
            platform::ReadJsonLines(file);
            break;
        }
    }
    return 0;
}
