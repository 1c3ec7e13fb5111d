/*
 * Plays the part of the app store and the browser: review calls are answered from settings, and
 * links go to the desktop. One State holds the settings, the call log, the addresses handed over
 * and the request counter; it comes into being on first use or through Use. A review call takes
 * its outcome from the settings at once, but its task finishes only when the closure posted to the
 * main thread runs. The request comes before the launch, which succeeds only with a positive
 * request number. Store pages and accepted web links both end in OpenOnDesktop.
 */
#include "platform/store/Store.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/StandInSettings.h"
#include "platform/settings/PlatformSettings.h"

namespace platform {
namespace {

// These strings are the choices a settings file may contain, so renaming one makes it an unknown
// choice in existing files.
constexpr std::pair<const char*, StoreAnswer> kAnswerNames[] = {{"success", StoreAnswer::Success},
                                                                {"failure", StoreAnswer::Failure}};

// The codes the store's review service answers a failure with.
constexpr const char* kRequestFailedCode = "REVIEW_REQUEST_FAILED";
constexpr const char* kLaunchFailedCode = "REVIEW_LAUNCH_FAILED";

struct State {
    StoreStandIn settings;
    std::vector<StoreCall> calls;
    std::vector<std::string> handedToOpener;
    int requests = 0;
};

// A local static is built on the first call, so other static objects can use it whatever order the
// files are initialised in. An empty optional means that no settings are held yet.
std::optional<State>& Current() {
    static std::optional<State> state;
    return state;
}

State& Get() {
    auto& current = Current();
    // The file is read only while no state exists. After Use the optional is filled, so the given
    // settings stand and the file is not consulted.
    if (!current) {
        current.emplace();
        current->settings = LoadStoreStandIn(PlatformPaths::DataFile("platform_settings.json"));
    }
    return *current;
}

void Record(std::string operation, std::string argument) {
    engine::Log::Info("store: {} {}", operation, argument);
    Get().calls.push_back({std::move(operation), std::move(argument)});
}

// Only a window has a desktop to hand the address to; a failure there is no failure of the game.
bool OpenOnDesktop(const std::string& url);

// Only web links open: a configured "file:" or "javascript:" address would hand the system opener a
// local file or a script. Plain characters only, and a host after the scheme.
bool IsWebLink(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t hostStart = 0;
    if (lower.starts_with("https://"))
        hostStart = 8;
    else if (lower.starts_with("http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    // Refuses spaces, control characters, DEL and bytes from 0x80 up, so an address with accented
    // letters must arrive percent-encoded.
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

// The id as it may stand in a query: letters, digits and -._~ as they are, every other byte %XX.
std::string EscapeQueryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned because isalnum is undefined for most negative values and the shift must
    // give an index from 0 to 15. A slash, 0x2F, takes kHex[2] and kHex[15] and becomes %2F.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool OpenOnDesktop(const std::string& url) {
    // Noted ahead of the backend check, or a headless run would leave no trace in this list.
    Get().handedToOpener.push_back(url);
    if (engine::Renderer::backend() != engine::RenderBackend::Window) return false;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warn("store: cannot open {}: {}", url, SDL_GetError());
    return false;
}

std::string SettingOr(const char* key, const char* fallback) {
    // An empty value counts as absent, so a key set to empty text cannot blank out the fallback.
    std::string value = PlatformSettings::Get(key);
    return value.empty() ? fallback : value;
}

// A setting renamed since: the old name is still read from settings files written before.
std::string SettingOr(const char* key, const char* formerKey, const char* fallback) {
    std::string value = PlatformSettings::Get(key);
    return value.empty() ? SettingOr(formerKey, fallback) : value;
}

}  // namespace

StoreStandIn LoadStoreStandIn(const std::string& path) {
    const auto read = [&](engine::JsonReader& root, StoreStandIn& settings) {
        if (!root.Has("store")) return;
        engine::JsonReader store = root.Child("store");
        settings.reviewRequest = store.Choice("review_request", kAnswerNames, settings.reviewRequest);
        settings.reviewLaunch = store.Choice("review_launch", kAnswerNames, settings.reviewLaunch);
        // Without this check an absent field would send the double default through a float and
        // back, turning 0.3 into a slightly different number.
        if (store.Has("latency_seconds")) {
            const float latency = store.Float("latency_seconds", static_cast<float>(settings.latencySeconds));
            // Zero is accepted; a negative value is reported and the earlier latency stays.
            if (latency < 0)
                store.Report("latency_seconds must not be negative");
            else
                settings.latencySeconds = latency;
        }
    };
    return LoadSettingsFile<StoreStandIn>(path, "store", read);
}

Task<ReviewInfo> Store::RequestReview() {
    State& state = Get();
    Record("RequestReview", {});
    // Counted up before use, so the first number is 1 and 0 stays free to mean no request. A
    // request that will fail uses up a number as well.
    const ReviewInfo info{++state.requests};
    const bool succeeds = state.settings.reviewRequest == StoreAnswer::Success;
    Task<ReviewInfo> task;
    // The closure carries copies of the outcome and the number, not the state, so a Use or Reset
    // before the answer is due does not change it.
    Platform::MainThread().Post(state.settings.latencySeconds, [task, info, succeeds] {
        if (succeeds)
            task.Finish(TaskStatus::Completed, info);
        else
            task.Finish(TaskStatus::Faulted, {}, kRequestFailedCode);
    });
    return task;
}

Task<> Store::LaunchReview(const ReviewInfo& info) {
    State& state = Get();
    Record("LaunchReview", std::to_string(info.requestNumber));
    // A default ReviewInfo, which is also what a failed request passes to Finish, holds 0 and
    // makes the launch fail even when the settings say success.
    const bool succeeds = state.settings.reviewLaunch == StoreAnswer::Success && info.requestNumber > 0;
    Task<> task;
    Platform::MainThread().Post(state.settings.latencySeconds, [task, succeeds] {
        if (succeeds)
            task.Finish(TaskStatus::Completed);
        else
            task.Finish(TaskStatus::Faulted, {}, kLaunchFailedCode);
    });
    return task;
}

std::string Store::StorePageUrl(const std::string& appId) {
    return "market://details?id=" + EscapeQueryValue(appId);
}

void Store::OpenStorePage(const std::string& appId) {
    Record("OpenStorePage", appId);
    if (appId.empty()) {
        engine::Log::Error("store: no application id to open the store page of");
        return;
    }
    // Skips IsWebLink, which would refuse the market scheme. The result is dropped, so the caller
    // does not learn whether anything opened.
    OpenOnDesktop(StorePageUrl(appId));
}

bool Store::OpenUrl(const std::string& url) {
    Record("OpenUrl", url);
    if (url.empty()) {
        engine::Log::Error("store: no address to open");
        return false;
    }
    if (!IsWebLink(url)) {
        engine::Log::Error("store: refused to open '{}': only http and https links open", url);
        return false;
    }
    return OpenOnDesktop(url);
}

// Refers to the live list: later calls appear in it, and Reset ends its life, so copy what must
// outlast that.
const std::vector<StoreCall>& Store::Calls() {
    return Get().calls;
}

// Empties both lists but keeps the settings and the request counter, so the next review request
// does not start again at 1.
void Store::ClearCalls() {
    Get().calls.clear();
    Get().handedToOpener.clear();
}

const std::vector<std::string>& Store::HandedToOpener() {
    return Get().handedToOpener;
}

const StoreStandIn& Store::Settings() {
    return Get().settings;
}

void Store::Use(StoreStandIn settings) {
    // Replaces the whole state, so the opener list is emptied and request numbers restart at 1
    // too.
    Current().emplace();
    Current()->settings = settings;
}

void Store::Reset() {
    Current().reset();
}

namespace StoreLinks {
std::string AppId() {
    return SettingOr("StoreAppId", "com.tm.minigame.lumora");
}
std::string CommunityPageUrl() {
    // With only the former key in the file its value is used; with both, the current key wins.
    return SettingOr("CommunityPageUrl", "FacebookPageUrl", "https://serolin.example/community/page");
}
std::string VideoPageUrl() {
    return SettingOr("VideoPageUrl", "TiktokPageUrl", "https://serolin.example/community/videos");
}
}  // namespace StoreLinks

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kStoreReset{engine::ResetStage::Platform, "store", [] { Store::Reset(); }};
}  // namespace

}  // namespace platform
