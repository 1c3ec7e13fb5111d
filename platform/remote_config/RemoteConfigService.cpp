/*
 * Serves configuration values by key as text, with the activated remote values ahead of the
 * in-code defaults. A value passes through three stages: a back end loads and parses it, a
 * completed fetch stores it in the cache as fetched, and activation copies it to the active set
 * that lookups read. A fetch alone therefore changes no lookup. Setting defaults, fetching and
 * activating are posted to the main-thread queue with the configured latency, and their effects
 * appear when the callback runs. The cache is saved after each successful load and each activation
 * that changes it, and the constructor reads it back.
 */
#include "platform/remote_config/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"

namespace platform {
namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char holds for non-ASCII bytes on many platforms.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A keyed map, not an ordered object: the file's order is not needed to read it, and an ordered object
// looks each key up in a line (100,000 keys took over a minute of frozen frames).
nlohmann::json ValuesJson(const ConfigValues& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json.emplace(key, value);
    return json;
}

// Reads a string map leniently: a missing object gives an empty map, and an entry that is not text
// is reported and left out while the others are kept.
ConfigValues ValuesFromJson(engine::JsonReader& reader, const std::string& field) {
    ConfigValues values;
    const nlohmann::json* object = reader.Object(field);
    if (!object) return values;
    for (const auto& [key, value] : object->items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            reader.Report(field + "." + key + " is not text");
        }
    }
    return values;
}

// A file path split into the directory the file store works in and the file's name.
std::pair<engine::FileStore, std::string> StoreFor(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string parent = p.parent_path().string();
    // A bare name such as "cache.json" has an empty parent, so the store is opened on "." instead.
    return {engine::FileStore(parent.empty() ? "." : parent), p.filename().string()};
}

}  // namespace

std::optional<bool> RemoteValue::BooleanValue() const {
    // Only these four spellings count. "TRUE" becomes "true" and gives true, while "yes", "1.0" or
    // " true" with its space gives nullopt.
    const std::string lower = Lower(text);
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}

std::optional<ConfigValues> ParseRemoteValues(const std::string& text, const std::string& sourceName,
                                              std::string& error) {
    auto json = engine::ParseJson(text, sourceName);
    if (!json) {
        error = sourceName + " is not valid JSON";
        return std::nullopt;
    }
    if (!json->is_object()) {
        error = sourceName + " must hold one JSON object of keys and values";
        return std::nullopt;
    }
    ConfigValues values;
    for (const auto& [key, value] : json->items()) {
        if (value.is_null()) {
            engine::Log::Error("{}: \"{}\" is null; skipped", sourceName, key);
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            // dump() writes the JSON form: 5 becomes "5", true becomes "true" and [1,2] becomes
            // "[1,2]". A JSON true can thus still be read through BooleanValue.
            values[key] = value.dump();
        }
    }
    return values;
}

// ---- back ends ----

std::optional<ConfigValues> RecordingRemoteConfigBackend::LoadRemote(std::string& error) {
    // Counted before the outcome is known, so failed loads are included.
    ++remoteLoads;
    if (!remote) error = "the remote configuration server cannot be reached";
    return remote;
}

FileRemoteConfigBackend::FileRemoteConfigBackend(std::string sourcePath, std::string cachePath)
    : sourcePath_(std::move(sourcePath)), cachePath_(std::move(cachePath)) {}

std::optional<ConfigValues> FileRemoteConfigBackend::LoadRemote(std::string& error) {
    // Cleared first so that an early return below does not report the damage of an earlier load. A
    // missing or unreadable source leaves it false, and CompleteFetch then logs a warning rather
    // than an error.
    lastLoadDamaged_ = false;
    std::error_code ec;
    if (sourcePath_.empty() || !std::filesystem::is_regular_file(sourcePath_, ec)) {
        error =
            "no remote configuration source" + (sourcePath_.empty() ? std::string() : " at " + sourcePath_);
        return std::nullopt;
    }
    // The size is checked before anything is read into memory. A file of exactly 4194304 bytes
    // passes, one byte more is refused. The !ec test matters because file_size returns the largest
    // uintmax_t on an error, which would look like an oversized file.
    if (const uintmax_t size = std::filesystem::file_size(sourcePath_, ec); !ec && size > kMaxSourceBytes) {
        lastLoadDamaged_ = true;
        error = fmt::format("{} is {} bytes, more than the {} a remote configuration may hold; refused",
                            sourcePath_, size, kMaxSourceBytes);
        return std::nullopt;
    }
    auto [store, name] = StoreFor(sourcePath_);
    auto read = store.Read(name);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    auto values = ParseRemoteValues(read.contents, sourcePath_, error);
    lastLoadDamaged_ = !values.has_value();
    return values;
}

// Any failure to read or parse the file gives an empty cache with hasFetched false, so the service
// starts as if nothing had been fetched and the next successful fetch writes a new file.
RemoteConfigCache FileRemoteConfigBackend::LoadCache() {
    if (cachePath_.empty()) return memory_;
    RemoteConfigCache cache;
    std::error_code ec;
    if (!std::filesystem::exists(cachePath_, ec)) return cache;
    auto [store, name] = StoreFor(cachePath_);
    auto read = store.Read(name);
    if (!read) {
        engine::Log::Error("remote config: {}", read.error);
        return cache;
    }
    auto json = engine::ParseJson(read.contents, cachePath_);
    if (!json) return cache;
    engine::JsonReader reader(*json, cachePath_);
    cache.hasFetched = reader.Bool("has_fetched", false);
    cache.fetched = ValuesFromJson(reader, "fetched");
    const auto& root = reader.Json();
    // The type is tested before get. A missing or non-integer time leaves 0, which makes the
    // fetched values look very old and so due for a new load under ordinary expiry times.
    if (root.contains("fetch_time") && root["fetch_time"].is_number_integer())
        cache.fetchTime = root["fetch_time"].get<int64_t>();
    cache.fetchedActivated = reader.Bool("fetched_activated", false);
    cache.active = ValuesFromJson(reader, "active");
    return cache;
}

void FileRemoteConfigBackend::SaveCache(const RemoteConfigCache& cache) {
    if (cachePath_.empty()) {
        memory_ = cache;
        return;
    }
    nlohmann::json json;
    json["has_fetched"] = cache.hasFetched;
    json["fetched"] = ValuesJson(cache.fetched);
    json["fetch_time"] = cache.fetchTime;
    json["fetched_activated"] = cache.fetchedActivated;
    json["active"] = ValuesJson(cache.active);
    auto [store, name] = StoreFor(cachePath_);
    store.Write(name, engine::DumpJson(json, engine::JsonStyle::Pretty));  // reports its own failure
}

// ---- service ----

RemoteConfigService::RemoteConfigService(std::shared_ptr<RemoteConfigBackend> backend,
                                         RemoteConfigStandIn settings, MainThreadQueue& mainThread)
    : backend_(std::move(backend)),
      settings_(settings),
      mainThread_(mainThread),
      cache_(backend_->LoadCache()) {
    // Only the time is restored from the cache. The fetch status stays Pending until a fetch
    // completes in this run.
    info_.fetchTime = cache_.hasFetched ? cache_.fetchTime : 0;
}

Task<> RemoteConfigService::SetDefaultsAsync(ConfigValues defaults) {
    Task<> task;
    // The whole map is replaced, not merged, so keys from an earlier call disappear. The callback
    // uses this, so the service must still exist when it runs; the same holds for fetching and
    // activating.
    mainThread_.Post(settings_.latencySeconds, [this, task, defaults = std::move(defaults)]() mutable {
        defaults_ = std::move(defaults);
        task.Finish(TaskStatus::Completed);
    });
    return task;
}

Task<> RemoteConfigService::FetchAsync(double cacheExpirationSeconds) {
    // Noted at the call rather than after the latency, so requests later answered from the cache
    // or failed are noted too.
    backend_->NoteFetchRequest(cacheExpirationSeconds);
    Task<> task;
    mainThread_.Post(settings_.latencySeconds,
                     [this, task, cacheExpirationSeconds] { CompleteFetch(task, cacheExpirationSeconds); });
    return task;
}

void RemoteConfigService::CompleteFetch(const Task<>& task, double cacheExpirationSeconds) {
    const int64_t now = engine::Clock::NowUnix();
    // The configured outcome is decided before the cache is consulted, so a fresh cache does not
    // hide a simulated failure. The three cases that return here leave the cached values and
    // info_.fetchTime untouched.
    switch (settings_.fetch) {
        case FetchMode::Pending:
            info_.lastFetchStatus = LastFetchStatus::Pending;
            // The task completes although the status says Pending, so a caller has to look at
            // Info() as well as at the task.
            task.Finish(TaskStatus::Completed);
            return;
        case FetchMode::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // Fractions of a second are cut off: at 1000 with 90.5 seconds the throttle ends at
            // 1090.
            info_.throttledEndTime = now + static_cast<int64_t>(settings_.throttleSeconds);
            task.Finish(TaskStatus::Faulted, {}, "fetch throttled");
            return;
        case FetchMode::Failure:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            task.Finish(TaskStatus::Faulted, {}, "fetch failed");
            return;
        case FetchMode::Success:
            break;
    }
    const int64_t age = now - cache_.fetchTime;
    // With a fetch at 1000 and now at 1500 the age is 500: an expiry of 600 uses the cache, an
    // expiry of 500 loads again, and 0 always loads. A negative age means the clock was set back,
    // and the values are loaded again rather than held fresh until it catches up.
    if (cache_.hasFetched && age >= 0 && static_cast<double>(age) < cacheExpirationSeconds) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::None;
        info_.fetchTime = cache_.fetchTime;
        task.Finish(TaskStatus::Completed);
        return;
    }
    std::string error;
    auto values = backend_->LoadRemote(error);
    // A failed load keeps the previously fetched and active values, along with their fetch time.
    if (!values) {
        if (backend_->LastLoadWasDamaged()) {
            engine::Log::Error("remote config: {}", error);
        } else {
            engine::Log::Warn("remote config: {}", error);
        }
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        task.Finish(TaskStatus::Faulted, {}, error);
        return;
    }
    cache_.hasFetched = true;
    cache_.fetched = std::move(*values);
    cache_.fetchTime = now;
    // Marked as not activated even when the new values equal the old ones, so the next activation
    // reports true. Saving comes before Finish, so the cache is already handed to the back end
    // when the task completes.
    cache_.fetchedActivated = false;
    backend_->SaveCache(cache_);
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTime = now;
    task.Finish(TaskStatus::Completed);
}

Task<bool> RemoteConfigService::ActivateAsync() {
    Task<bool> task;
    mainThread_.Post(settings_.latencySeconds, [this, task] {
        const bool changed = cache_.hasFetched && !cache_.fetchedActivated;
        if (changed) {
            // Copied, not moved: the fetched values stay in the cache for later fetches within the
            // expiry. A second activation without a new load changes nothing and reports false.
            cache_.active = cache_.fetched;
            cache_.fetchedActivated = true;
            backend_->SaveCache(cache_);
        }
        task.Finish(TaskStatus::Completed, changed);
    });
    return task;
}

std::optional<RemoteValue> RemoteConfigService::GetValue(const std::string& key) const {
    // A key present remotely wins even if its text is empty; the default is used only when the key
    // is absent.
    if (auto found = cache_.active.find(key); found != cache_.active.end())
        return RemoteValue{found->second, ValueSource::Remote};
    if (auto found = defaults_.find(key); found != defaults_.end())
        return RemoteValue{found->second, ValueSource::Default};
    return std::nullopt;
}

}  // namespace platform
