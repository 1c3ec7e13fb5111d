#include "platform/Platform.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/PlatformPaths.h"

namespace platform {
namespace {

struct Instances {
    // Declared first so it goes last: the services post to it until they are gone.
    std::unique_ptr<MainThreadQueue> mainThread;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<HttpClient> http;
    // A second, non-owning view of `http`, set only when that is the recording client; it is valid
    // as long as `http` is.
    RecordingHttpClient* recordingHttp = nullptr;
};

std::unique_ptr<Instances>& Current() {
    // Made at the first call, so it does not depend on the order in which static objects of
    // different files are initialized.
    static std::unique_ptr<Instances> instances;
    return instances;
}

std::string RandomDigits(engine::Rng& rng, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + rng.Range(0, 10));
    return digits;
}

std::string RandomHex(engine::Rng& rng, int count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Range has to leave out its upper bound here: index 16 would append the array's terminating
    // zero.
    for (int i = 0; i < count; ++i) hex += kHex[rng.Range(0, 16)];
    return hex;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> ReadPlatformIds(const std::string& text) {
    auto json = engine::ParseJson(text, "platform_ids.json");
    if (!json) return std::nullopt;
    engine::JsonReader reader(*json, "platform_ids.json");
    std::string analytics = reader.String("analytics_instance_id", "");
    std::string attribution = reader.String("attribution_device_id", "");
    // Both ids or neither: a record with one of them missing is refused whole, and LoadOrMakeIds
    // then replaces the pair.
    if (!reader.Ok() || analytics.empty() || attribution.empty()) return std::nullopt;
    return std::pair{std::move(analytics), std::move(attribution)};
}

namespace {

// Both ids stay the same for an installation, as the real ones do: kept in platform_ids.json.
void LoadOrMakeIds(PlatformBackends& backends) {
    auto rng = engine::Rng::FromEntropy();  // not the game's seeded source: ids must not shift its draws
    // Fresh ids are made first and overwritten when stored ones can be read. With no data
    // directory they are simply kept for this run.
    backends.analyticsInstanceId = RandomHex(rng, 32);
    // The appended zeros multiply the seconds by 1000: 1700000000 becomes 1700000000000, then a
    // dash and 19 random digits.
    backends.attributionDeviceId = std::to_string(engine::Clock::NowUnix()) + "000-" + RandomDigits(rng, 19);
    const std::string& dir = PlatformPaths::DataDirectory();
    if (dir.empty()) return;
    engine::FileStore store(dir);
    if (store.Exists("platform_ids.json")) {
        auto read = store.Read("platform_ids.json");
        if (auto ids = read ? ReadPlatformIds(read.contents) : std::nullopt) {
            backends.analyticsInstanceId = ids->first;
            backends.attributionDeviceId = ids->second;
            return;
        }
        engine::Log::Error("platform_ids.json is unreadable; new ids are made");
    }
    // Reached when the file is absent or unusable; storing the new pair is what lets the next
    // launch find the same ids.
    nlohmann::json ids{{"analytics_instance_id", backends.analyticsInstanceId},
                       {"attribution_device_id", backends.attributionDeviceId}};
    store.Write("platform_ids.json", engine::DumpJson(ids, engine::JsonStyle::Pretty));
}

PlatformBackends DefaultBackends() {
    PlatformBackends backends;
    const std::string& dir = PlatformPaths::DataDirectory();
    if (dir.empty()) {
        backends.analytics = std::make_shared<RecordingAnalyticsSink>();
        backends.attribution = std::make_shared<RecordingAttributionSink>();
    } else {
        backends.analytics = std::make_shared<AnalyticsFileSink>(PlatformPaths::DataFile("analytics.jsonl"));
        backends.attribution =
            std::make_shared<AttributionFileSink>(PlatformPaths::DataFile("attribution.jsonl"));
        backends.settings = LoadStandInSettings(PlatformPaths::DataFile("platform_settings.json"));
    }
    // The file back end serves both cases: without a data directory the cache path is empty, but
    // the source may still be a file named explicitly.
    backends.remoteConfig = std::make_shared<FileRemoteConfigBackend>(
        PlatformPaths::RemoteConfigFile(), PlatformPaths::DataFile("remote_config_cache.json"));
    LoadOrMakeIds(backends);
    return backends;
}

Instances& Get() {
    if (!Current()) Platform::Use(DefaultBackends());
    return *Current();
}

}  // namespace

void Platform::Use(PlatformBackends backends) {
    // The old set goes before the new queue is made, so its frame-loop system is removed before
    // another is added.
    Reset();
    auto instances = std::make_unique<Instances>();
    instances->mainThread = std::make_unique<MainThreadQueue>();
    instances->analytics =
        std::make_unique<AnalyticsService>(backends.analytics, backends.settings.analytics,
                                           *instances->mainThread, backends.analyticsInstanceId);
    instances->attribution =
        std::make_unique<AttributionService>(backends.attribution, backends.attributionDeviceId);
    instances->remoteConfig = std::make_unique<RemoteConfigService>(
        backends.remoteConfig, backends.settings.remoteConfig, *instances->mainThread);
    if (backends.recordingHttp) {
        auto recording = std::make_unique<RecordingHttpClient>(*instances->mainThread);
        // Taken before the move below, which leaves `recording` null.
        instances->recordingHttp = recording.get();
        instances->http = std::move(recording);
    } else {
        instances->http = std::make_unique<NoNetworkHttpClient>(*instances->mainThread);
    }
    // Published last. Until here Current() is empty, so a service's constructor must use the queue
    // it is handed: asking Platform for one would start building a default set inside this call.
    Current() = std::move(instances);
}

RecordingBackends Platform::UseRecording(StandInSettings settings, RecordingBackends backends) {
    PlatformBackends use;
    use.analytics = backends.analytics;
    use.attribution = backends.attribution;
    use.remoteConfig = backends.remoteConfig;
    use.settings = settings;
    use.recordingHttp = true;
    Use(std::move(use));
    // `use` received copies of the shared pointers, so the caller gets the very objects the
    // services now write to, and they outlive a Reset.
    return backends;
}

void Platform::Reset() {
    auto& current = Current();
    if (!current) return;
    // The services first (a pending dependency check is stopped and joined), the queue last.
    current->http.reset();
    current->remoteConfig.reset();
    current->attribution.reset();
    current->analytics.reset();
    // Until this line Current() still holds the set, so a service that asks for
    // Platform::MainThread() while it is destroyed gets the old queue and does not trigger a new
    // build.
    current.reset();
}

AnalyticsService& Platform::Analytics() {
    return *Get().analytics;
}
AttributionService& Platform::Attribution() {
    return *Get().attribution;
}
RemoteConfigService& Platform::RemoteConfig() {
    return *Get().remoteConfig;
}
HttpClient& Platform::Http() {
    return *Get().http;
}
MainThreadQueue& Platform::MainThread() {
    return *Get().mainThread;
}
RecordingHttpClient* Platform::RecordingHttp() {
    // Like the other accessors this builds the default set when there is none; that set has no
    // recording client, so the result is then null.
    return Get().recordingHttp;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kStandInsReset{engine::ResetStage::Platform, "stand-ins", [] { Platform::Reset(); }};
}  // namespace

}  // namespace platform
