#pragma once
// The app store and the system browser as the game sees them: the in-app review (a request, then a
// launch with what the request returned), the app's store page and web links. Our stand-in answers the
// review calls on the main thread on a later frame, succeeding or failing as its settings say, and
// records and logs every call. In a window the store page and the links open through the desktop's URL
// handler; headless they are only recorded.
//
// Settings: tests call Use(); runs read the "store" section of the optional platform_settings.json in
// the data directory, for example
//   {"store": {"review_request": "failure", "review_launch": "success", "latency_seconds": 0.5}}
// A mistyped field or an unknown choice is reported and keeps its default.
#include <string>
#include <vector>

#include "platform/Task.h"

namespace platform {

enum class StoreAnswer { Success, Failure };

struct StoreStandIn {
    StoreAnswer reviewRequest = StoreAnswer::Success;
    StoreAnswer reviewLaunch = StoreAnswer::Success;
    double latencySeconds = 0.3;  // monotonic seconds before each review answer (a later frame at least)
};

// Reads the "store" section; a missing file or section gives the defaults quietly.
StoreStandIn LoadStoreStandIn(const std::string& path);

// What a successful review request hands back; the launch needs it.
struct ReviewInfo {
    int requestNumber = 0;  // 1 for the first request of the run
};

// One call made of the store, in order: "RequestReview", "LaunchReview" (argument: the request
// number), "OpenStorePage" (the application id), "OpenUrl" (the address).
struct StoreCall {
    std::string operation;
    std::string argument;
    bool operator==(const StoreCall&) const = default;
};

class Store {
public:
    // A failed task carries the store's error code as its error text.
    static Task<ReviewInfo> RequestReview();
    static Task<> LaunchReview(const ReviewInfo& info);
    // An empty id or address is refused with a log line (and still recorded).
    static void OpenStorePage(const std::string& appId);
    // True when the address went to the system's opener (a browser); false when it was refused, when
    // the opener failed, or when nothing can open it (a headless run).
    static bool OpenUrl(const std::string& url);
    // The store's details link for an application id.
    static std::string StorePageUrl(const std::string& appId);

    static const std::vector<StoreCall>& Calls();
    static void ClearCalls();
    // The addresses given to the system opener (headless: that would have been), in order.
    static const std::vector<std::string>& HandedToOpener();

    static const StoreStandIn& Settings();
    static void Use(StoreStandIn settings);  // tests: these settings, no calls recorded
    static void Reset();                     // the next use reads the settings file again
};

// The game's own addresses: settings of settings.local.json (PlatformSettings), with our defaults.
namespace StoreLinks {
std::string AppId();             // "StoreAppId"
std::string CommunityPageUrl();  // "CommunityPageUrl" (formerly "FacebookPageUrl")
std::string VideoPageUrl();      // "VideoPageUrl" (formerly "TiktokPageUrl")
}  // namespace StoreLinks

}  // namespace platform
