#pragma once
// How the stand-in SDKs behave: what tests set directly, and what the driver sets through an
// optional platform_settings.json in the data directory, for example
//   {"analytics": {"dependency_check": "unavailable", "latency_seconds": 0.5},
//    "remote_config": {"fetch": "throttled", "throttle_seconds": 600, "latency_seconds": 1}}
// A mistyped field or an unknown choice is reported and keeps its default.
#include <optional>
#include <string>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"
#include "platform/PlatformPaths.h"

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

// The parsed settings file, or none when the path is empty, the file is missing (quietly) or it is
// not JSON (reported).
std::optional<nlohmann::json> ReadSettingsFile(const std::string& path);

// The field's number when it is present and not negative; otherwise the fallback (a negative one is
// reported). Latencies, durations and amounts of every stand-in's settings are read this way.
double ReadNonNegative(engine::JsonReader& reader, const std::string& field, double fallback);

// Defaults, then what `read(root, settings)` takes from the file; the fields it could not use keep
// their defaults and are reported once, under `what` ("ad", "audio-ad" ...).
template <class Settings, class Read>
Settings LoadSettingsFile(const std::string& path, const char* what, Read read) {
    Settings settings;
    auto json = ReadSettingsFile(path);
    if (!json) return settings;
    engine::JsonReader root(*json, path);
    read(root, settings);
    if (!root.Ok())
        engine::Log::Warn("{}: {} problem(s) in the {} settings; those keep their defaults", path,
                          root.Problems(), what);
    return settings;
}

// The settings a stand-in runs with: what a test set, else platform_settings.json in the data
// directory, read at the first use (the data directory is known by then).
template <class Settings>
class SettingsInUse {
public:
    using Loader = Settings (*)(const std::string& path);
    explicit SettingsInUse(Loader load) : load_(load) {}

    const Settings& Get() {
        if (!loaded_) Use(load_(PlatformPaths::DataFile("platform_settings.json")));
        return settings_;
    }
    void Use(Settings settings) {
        loaded_ = true;
        settings_ = std::move(settings);
    }
    // Back to reading the file at the next use.
    void Reset() {
        loaded_ = false;
        settings_ = Settings{};
    }

private:
    Loader load_;
    bool loaded_ = false;
    Settings settings_;
};

}  // namespace platform
