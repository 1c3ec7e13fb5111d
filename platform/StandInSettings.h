#pragma once
// How the stand-in SDKs behave: what tests set directly, and what the driver sets through an
// optional platform_settings.json in the data directory, for example
//   {"analytics": {"dependency_check": "unavailable", "latency_seconds": 0.5},
//    "remote_config": {"fetch": "throttled", "throttle_seconds": 600, "latency_seconds": 1}}
// A mistyped field or an unknown choice is reported and keeps its default.
#include <string>

namespace platform {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
enum class FetchMode { Success, Failure, Throttled, Pending };

struct AnalyticsStandIn {
    DependencyStatus dependencyResult = DependencyStatus::Available;
    bool dependencyCheckThrows = false;   // the check request itself throws
    double dependencyLatencySeconds = 0;  // monotonic seconds before the worker completes the check
    bool synchronous = false;             // complete the check at once on the calling thread
    bool instanceIdFails = false;
};

struct RemoteConfigStandIn {
    FetchMode fetch = FetchMode::Success;
    double throttleSeconds = 3600;  // how long a throttled fetch is refused from now
    double latencySeconds = 0;      // monotonic seconds before a fetch, defaults or activation completes
};

struct StandInSettings {
    AnalyticsStandIn analytics;
    RemoteConfigStandIn remoteConfig;
};

// Reads the file; a missing file gives the defaults quietly, a malformed one is reported.
StandInSettings LoadStandInSettings(const std::string& path);

}  // namespace platform
