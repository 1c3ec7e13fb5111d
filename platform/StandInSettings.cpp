#include "platform/StandInSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace platform {
namespace {

// "throws" is accepted for the same field but is not a status, so it is handled before this table
// is consulted.
constexpr std::pair<const char*, DependencyStatus> kDependencyNames[] = {
    {"available", DependencyStatus::Available},
    {"unavailable", DependencyStatus::UnavailableOther},
    {"missing", DependencyStatus::UnavailableMissing},
};
constexpr std::pair<const char*, FetchMode> kFetchNames[] = {
    {"success", FetchMode::Success},
    {"failure", FetchMode::Failure},
    {"throttled", FetchMode::Throttled},
    {"pending", FetchMode::Pending},
};

}  // namespace

double ReadNonNegative(engine::JsonReader& reader, const std::string& field, double fallback) {
    // An absent field returns the fallback as the exact double. A present one passes through
    // float, so 0.1 comes back as roughly 0.1000000015.
    if (!reader.Has(field)) return fallback;
    const float value = reader.Float(field, static_cast<float>(fallback));
    if (value < 0) {
        reader.Report(field + " must not be negative");
        return fallback;
    }
    return value;
}

std::optional<nlohmann::json> ReadSettingsFile(const std::string& path) {
    std::error_code ec;
    // With the error code, exists() does not throw; a path that cannot be examined counts as
    // missing and gives the defaults.
    if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return engine::ParseJson(text.str(), path);
}

StandInSettings LoadStandInSettings(const std::string& path) {
    const auto read = [&](engine::JsonReader& root, StandInSettings& settings) {
        if (root.Has("analytics")) {
            auto analytics = root.Child("analytics");
            auto& a = settings.analytics;
            // "throws" sets only the flag and leaves `dependencyResult` at its default; any other
            // value has to be one of the table's names.
            if (analytics.Has("dependency_check") && analytics.String("dependency_check", "") == "throws") {
                a.dependencyCheckThrows = true;
            } else {
                a.dependencyResult =
                    analytics.Choice("dependency_check", kDependencyNames, a.dependencyResult);
            }
            a.dependencyLatencySeconds =
                ReadNonNegative(analytics, "latency_seconds", a.dependencyLatencySeconds);
            if (analytics.Has("synchronous")) a.synchronous = analytics.Bool("synchronous", a.synchronous);
            if (analytics.Has("instance_id_fails"))
                a.instanceIdFails = analytics.Bool("instance_id_fails", a.instanceIdFails);
        }
        if (root.Has("remote_config")) {
            auto remote = root.Child("remote_config");
            auto& r = settings.remoteConfig;
            r.fetch = remote.Choice("fetch", kFetchNames, r.fetch);
            r.throttleSeconds = ReadNonNegative(remote, "throttle_seconds", r.throttleSeconds);
            r.latencySeconds = ReadNonNegative(remote, "latency_seconds", r.latencySeconds);
        }
    };
    return LoadSettingsFile<StandInSettings>(path, "analytics and remote-configuration", read);
}

}  // namespace platform
