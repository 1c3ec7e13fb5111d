#pragma once
// Our stand-in for the remote-configuration SDK: in-code defaults, a fetch with a cache expiry, the
// last fetch's outcome, activation, and values by key as text. The remote values come from a JSON
// file (remote_config.json in the data directory, or --remote-config FILE); numbers and booleans in it
// are handed over as their text, as the real service does. Fetched and active values persist across
// launches in remote_config_cache.json, as the real service's cache does.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/StandInSettings.h"
#include "platform/Task.h"

namespace platform {

using ConfigValues = std::map<std::string, std::string>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    int64_t throttledEndTime = 0;  // unix seconds, for a throttled fetch
    int64_t fetchTime = 0;         // unix seconds of the last successful fetch, 0 for none
};

enum class ValueSource { Remote, Default };

struct RemoteValue {
    std::string text;
    ValueSource source = ValueSource::Remote;
    // "true"/"1" or "false"/"0" in any case; nullopt for any other text.
    std::optional<bool> BooleanValue() const;
};

// What the service keeps between launches.
struct RemoteConfigCache {
    bool hasFetched = false;
    ConfigValues fetched;
    int64_t fetchTime = 0;
    bool fetchedActivated = false;
    ConfigValues active;
    bool operator==(const RemoteConfigCache&) const = default;
};

class RemoteConfigBackend {
public:
    virtual ~RemoteConfigBackend() = default;
    // The server's values, or nullopt with the reason when they cannot be had.
    virtual std::optional<ConfigValues> LoadRemote(std::string& error) = 0;
    virtual RemoteConfigCache LoadCache() = 0;
    virtual void SaveCache(const RemoteConfigCache& cache) = 0;
    virtual void NoteFetchRequest(double /*cacheExpirationSeconds*/) {}
    // The last LoadRemote found a configuration it could not use (too large, malformed, not an
    // object): a fault in what was served, not a server out of reach.
    bool LastLoadWasDamaged() const { return lastLoadDamaged_; }

protected:
    bool lastLoadDamaged_ = false;
};

// For tests: the server's values and the cache in memory, and every fetch request noted.
class RecordingRemoteConfigBackend : public RemoteConfigBackend {
public:
    std::optional<ConfigValues> LoadRemote(std::string& error) override;
    RemoteConfigCache LoadCache() override { return cache; }
    void SaveCache(const RemoteConfigCache& saved) override { cache = saved; }
    void NoteFetchRequest(double cacheExpirationSeconds) override {
        fetchRequests.push_back(cacheExpirationSeconds);
    }

    std::optional<ConfigValues> remote;  // nullopt: the server cannot be reached
    RemoteConfigCache cache;
    int remoteLoads = 0;
    std::vector<double> fetchRequests;
};

class FileRemoteConfigBackend : public RemoteConfigBackend {
public:
    // A served configuration larger than this is refused: it would be copied into the cache whole.
    static constexpr uintmax_t kMaxSourceBytes = 4 * 1024 * 1024;
    // An empty cache path keeps the cache in memory only.
    FileRemoteConfigBackend(std::string sourcePath, std::string cachePath);
    std::optional<ConfigValues> LoadRemote(std::string& error) override;
    RemoteConfigCache LoadCache() override;
    void SaveCache(const RemoteConfigCache& cache) override;

private:
    std::string sourcePath_;
    std::string cachePath_;
    RemoteConfigCache memory_;
};

// The remote values of a JSON object's text: strings as they are, numbers and booleans as their text,
// arrays and objects as their JSON text; null is reported and skipped.
std::optional<ConfigValues> ParseRemoteValues(const std::string& text, const std::string& sourceName,
                                              std::string& error);

class RemoteConfigService {
public:
    RemoteConfigService(std::shared_ptr<RemoteConfigBackend> backend, RemoteConfigStandIn settings,
                        MainThreadQueue& mainThread);

    Task<> SetDefaultsAsync(ConfigValues defaults);
    // Values fetched less than cacheExpirationSeconds ago are served from the cache.
    Task<> FetchAsync(double cacheExpirationSeconds);
    const FetchInfo& Info() const { return info_; }
    // Makes the last fetched values active; true when they were not active yet.
    Task<bool> ActivateAsync();

    // The active value of the key, else its in-code default, else nullopt.
    std::optional<RemoteValue> GetValue(const std::string& key) const;
    const ConfigValues& ActiveValues() const { return cache_.active; }

private:
    void CompleteFetch(const Task<>& task, double cacheExpirationSeconds);

    std::shared_ptr<RemoteConfigBackend> backend_;
    RemoteConfigStandIn settings_;
    MainThreadQueue& mainThread_;
    ConfigValues defaults_;
    RemoteConfigCache cache_;
    FetchInfo info_;
};

}  // namespace platform
