#pragma once
// The game's side of the second ad network's SDK: its start-up, the request to raise its events on the
// main thread, and its consent SDK (platform/ads/ConsentSdk), whose answers come as error texts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdCallJournal.h"

class CollabAdsSdk {
public:
    // Our stand-ins always call back on the main thread; the request is kept so it can be checked.
    static void RaiseAdEventsOnMainThread(bool onMainThread);
    static bool RaisesAdEventsOnMainThread();
    // Calls back on a later frame.
    static void Initialize(std::function<void()> onInitialized);

    // ---- consent ----
    struct ConsentRequest {
        bool tagForUnderAgeOfConsent = false;
    };
    // "UNKNOWN", "REQUIRED", "NOT_REQUIRED" or "OBTAINED".
    static std::string ConsentStatus();
    // Calls back with the update's error message, or nothing on success.
    static void UpdateConsentInfo(const ConsentRequest& request,
                                  std::function<void(std::optional<std::string> error)> onUpdated);
    // Shows the consent form where one is required; calls back with the form's error message, or
    // nothing.
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string> error)> onDismissed);
    static bool CanRequestAds();

    // The requests made of the SDK, in order ("UpdateConsentInfo", "Initialize" ...).
    using RecordedCall = AdCallRecord;
    static inline std::vector<RecordedCall> recordedCalls;
    static int CountOf(const std::string& operation) { return AdCallJournal::Count(recordedCalls, operation); }
    // Forgets the requests, the main-thread request and the consent SDK's state in memory (tests).
    static void Reset();
};
