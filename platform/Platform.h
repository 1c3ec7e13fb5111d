#pragma once
// The process-wide stand-in SDKs. Built on first use: with a data directory (PlatformPaths) they write
// analytics.jsonl and attribution.jsonl there, read remote_config.json (or --remote-config FILE), keep
// the remote-configuration cache and the two ids there, and take their settings from
// platform_settings.json there; without one they keep everything in memory.
//
// Tests: after engine::Runtime::Reset, call UseRecording (or Reset), since the stand-ins' completions
// run from a frame-loop system that the runtime reset removes.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/MainThreadQueue.h"
#include "platform/StandInSettings.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/http/HttpClient.h"
#include "platform/remote_config/RemoteConfigService.h"

namespace platform {

struct PlatformBackends {
    std::shared_ptr<AnalyticsSink> analytics;
    std::shared_ptr<AttributionSink> attribution;
    std::shared_ptr<RemoteConfigBackend> remoteConfig;
    StandInSettings settings;
    std::string analyticsInstanceId = "test-analytics-instance";
    std::string attributionDeviceId = "test-attribution-device";
    bool recordingHttp = false;  // a RecordingHttpClient instead of the one that sends nothing
};

// The two ids kept in platform_ids.json (analytics instance, attribution device); nothing (reported)
// when the text is not such a record.
std::optional<std::pair<std::string, std::string>> ReadPlatformIds(const std::string& text);

// What UseRecording hands back to the test, kept across a simulated restart.
struct RecordingBackends {
    std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
    std::shared_ptr<RecordingAttributionSink> attribution = std::make_shared<RecordingAttributionSink>();
    std::shared_ptr<RecordingRemoteConfigBackend> remoteConfig =
        std::make_shared<RecordingRemoteConfigBackend>();
};

class Platform {
public:
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static RemoteConfigService& RemoteConfig();
    static HttpClient& Http();
    static MainThreadQueue& MainThread();

    // Replaces every stand-in (and drops pending completions).
    static void Use(PlatformBackends backends);
    // Recording back ends with these settings; pass the same RecordingBackends again to "restart".
    static RecordingBackends UseRecording(StandInSettings settings = {}, RecordingBackends backends = {});
    static RecordingHttpClient* RecordingHttp();  // null unless the recording HTTP client is in use
    // Drops every stand-in; the next use builds them from PlatformPaths again.
    static void Reset();
};

}  // namespace platform
