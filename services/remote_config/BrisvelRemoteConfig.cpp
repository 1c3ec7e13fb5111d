/*
 * Answers typed configuration reads from two places: the platform's remote config service and the
 * text table in playfabConfig. Service reads are gated by InitSuccess, which turns true once the
 * task started by RemoteConfigFirebaseInit completes; that same call fills the table from
 * preferences without waiting for the service. FetchData asks the service for newer values, and
 * FetchComplete activates them. Number reads from both places go through the same strict parsers,
 * so a bad text and a missing key end alike in the caller's default.
 */
#include "services/remote_config/BrisvelRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/helpers/ServicesLink.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

using engine::Log;
using platform::Platform;

namespace {
// Core reads its remote values through its link to this layer.
[[maybe_unused]] const bool kLinkedToCore = [] {
    // Runs while this unit's static objects are initialised; the constant exists only for that
    // side effect. Core code can then call these getters without including this layer.
    ServicesLink::remoteInt = &BrisvelRemoteConfig::GetIntConfig;
    ServicesLink::remoteBool = &BrisvelRemoteConfig::GetBoolConfig;
    return true;
}();

std::string TimeText(int64_t unixSeconds) {
    return engine::DateTime::FromUnixLocal(unixSeconds).ToString();
}

// One optional sign, then the number: from_chars takes a minus but no plus.
bool DropPlusSign(std::string_view& text) {
    // "+5" becomes "5", while "-5" passes untouched. The second sign is refused here because "+-5"
    // would otherwise reach from_chars as "-5" and be read as a valid number. A lone "+" leaves
    // nothing and fails at the last line.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    return !text.empty();
}

}  // namespace

std::optional<int> BrisvelRemoteConfig::ParseInt(std::string_view text) {
    if (!DropPlusSign(text)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars stops at the first character it cannot use, so "12abc" gives 12 without an error;
    // comparing end with the end of the text is what rejects it. "2147483648" comes back as out of
    // range, and a leading space fails because from_chars skips none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> BrisvelRemoteConfig::ParseFloat(std::string_view text) {
    if (!DropPlusSign(text)) return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The finiteness test is needed because from_chars reads "inf" and "nan" as valid floats.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> BrisvelRemoteConfig::ActiveText(const std::string& key) {
    // An empty text that the service returns is still a value: GetStringConfig hands it on, while
    // the number getters fail to parse it and use their default.
    if (!InitSuccess) return std::nullopt;
    auto value = Platform::RemoteConfig().GetValue(key);
    if (!value) return std::nullopt;
    return value->text;
}

bool BrisvelRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
    if (!InitSuccess) return defaultValue;
    auto value = Platform::RemoteConfig().GetValue(key);
    if (!value) return defaultValue;
    // The conversion is the service value's own, not ParseInt, which is why this getter does not
    // go through ActiveText.
    return value->BooleanValue().value_or(defaultValue);
}

int BrisvelRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
    auto text = ActiveText(key);
    if (!text) return defaultValue;
    return ParseInt(*text).value_or(defaultValue);
}

float BrisvelRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
    auto text = ActiveText(key);
    if (!text) return defaultValue;
    return ParseFloat(*text).value_or(defaultValue);
}

std::string BrisvelRemoteConfig::GetStringConfig(const std::string& key, const std::string& defaultValue) {
    return ActiveText(key).value_or(defaultValue);
}

platform::Task<> BrisvelRemoteConfig::RemoteConfigFirebaseInit() {
    // isInit records that the start was made, not that it worked: after a failed hand-over, later
    // calls return the same failed task until ResetLaunchState.
    if (isInit) return defaultsTask_;
    isInit = true;
    // Marked before anyone else continues the task: they may read the configuration.
    defaultsTask_ = Platform::RemoteConfig().SetDefaultsAsync({});
    // A canceled or faulted task leaves InitSuccess false, so the service getters go on returning
    // their callers' defaults.
    defaultsTask_.ContinueWith([](const platform::Task<>& task) {
        if (task.Status() != platform::TaskStatus::Completed) return;
        InitSuccess = true;
        Log::Info("RemoteConfig configured and ready!");
    });
    // Needs nothing from the service, so the table can be read before the defaults task ends.
    LoadCachedTable();
    return defaultsTask_;
}

void BrisvelRemoteConfig::LoadCachedTable() {
    const std::string cached = engine::Prefs::GetString("CONFIG_CACHED", "");
    if (cached.empty()) return;
    auto json = engine::ParseJson(cached, "CONFIG_CACHED");  // logs a JSON error itself
    if (!json) return;
    if (!json->is_object()) {
        Log::Error("CONFIG_CACHED is not a JSON object; ignored");
        return;
    }
    // Entries are judged one by one: {"a": "1", "b": 2} yields a table with only "a", since
    // numbers are not turned into text.
    std::map<std::string, std::string> table;
    for (const auto& [key, value] : json->items()) {
        if (value.is_string()) {
            table[key] = value.get<std::string>();
        } else {
            Log::Error("CONFIG_CACHED: \"{}\" is not text; skipped", key);
        }
    }
    // OnLoadConfig replaces the whole table, so a result with no usable entry is held back instead
    // of emptying it.
    if (!table.empty()) OnLoadConfig(&table);
}

platform::Task<> BrisvelRemoteConfig::FetchData() {
    Log::Info("Fetching data...");
    // The returned task covers the fetch alone. Activation is a second task started in
    // FetchComplete, so a caller continuing from this one may still read the earlier values.
    auto fetch = Platform::RemoteConfig().FetchAsync(kCacheExpirationSeconds);
    fetch.ContinueWith(FetchComplete);
    return fetch;
}

void BrisvelRemoteConfig::FetchComplete(const platform::Task<>& fetch) {
    if (fetch.IsCanceled()) {
        Log::Info("Fetch canceled.");
    } else if (fetch.IsFaulted()) {
        Log::Info("Fetch encountered an error.");
    } else {
        Log::Info("Fetch completed successfully!");
    }
    // The task's outcome above is only logged; whether to activate is decided by the status the
    // service itself keeps.
    auto& remote = Platform::RemoteConfig();
    const platform::FetchInfo info = remote.Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success: {
            // Fetched values do not reach the getters until they are activated.
            auto activation = remote.ActivateAsync();
            activation.ContinueWith([](const platform::Task<bool>&) {
                Log::Info("Remote data loaded and ready (last fetch time {}).",
                          TimeText(Platform::RemoteConfig().Info().fetchTime));
            });
            break;
        }
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until {}", TimeText(info.throttledEndTime));
            } else {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case platform::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}

std::string BrisvelRemoteConfig::PlayfabStringConfig(const std::string& key,
                                                     const std::string& defaultValue) {
    // The Playfab readers look only in the table and ignore InitSuccess, so they work even when
    // the service never accepted its defaults.
    auto found = playfabConfig.find(key);
    return found == playfabConfig.end() ? defaultValue : found->second;
}

int BrisvelRemoteConfig::PlayfabIntConfig(const std::string& key, int defaultValue) {
    auto found = playfabConfig.find(key);
    if (found == playfabConfig.end()) return defaultValue;
    return ParseInt(found->second).value_or(defaultValue);
}

float BrisvelRemoteConfig::PlayfabFloatConfig(const std::string& key, float defaultValue) {
    auto found = playfabConfig.find(key);
    if (found == playfabConfig.end()) return defaultValue;
    return ParseFloat(found->second).value_or(defaultValue);
}

bool BrisvelRemoteConfig::PlayfabBoolConfig(const std::string& key, bool defaultValue) {
    auto found = playfabConfig.find(key);
    if (found == playfabConfig.end()) return defaultValue;
    auto number = ParseInt(found->second);
    // A number other than 1 is a definite false: "0" and "2" both give false. Text such as "true"
    // does not parse and gives the default.
    return number ? *number == 1 : defaultValue;
}

void BrisvelRemoteConfig::OnLoadConfig(const std::map<std::string, std::string>* table) {
    // The map is copied, so the caller's table need only live for the call.
    if (table) playfabConfig = *table;
}

void BrisvelRemoteConfig::ResetLaunchState() {
    isInit = false;
    InitSuccess = false;
    defaultsTask_ = {};
    playfabConfig.clear();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kRemoteConfigReset{engine::ResetStage::Game, "remote config",
                                           [] { BrisvelRemoteConfig::ResetLaunchState(); }};
}  // namespace
