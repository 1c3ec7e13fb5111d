#pragma once
// Our stand-in for the second ad network's SDK (collapsible banners, its app-open ad and its consent
// form). The network itself comes with the ads issue; until then the SDK answers at once and records
// what the game asked of it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CollabAdsSdk {
public:
    // The SDK raises its ad events on the main thread when asked to.
    static void RaiseAdEventsOnMainThread(bool onMainThread);
    static void Initialize(std::function<void()> onInitialized);

    // ---- consent ----
    struct ConsentRequest {
        bool tagForUnderAgeOfConsent = false;
    };
    static std::string ConsentStatus();  // "UNKNOWN" until the first update, then "NOT_REQUIRED"
    // Calls back with the update's error message, or nothing on success.
    static void UpdateConsentInfo(const ConsentRequest& request,
                                  std::function<void(std::optional<std::string> error)> onUpdated);
    // Shows the consent form where the player's region needs one (ours never does); calls back with the
    // form's error message, or nothing.
    static void LoadAndShowConsentFormIfRequired(
        std::function<void(std::optional<std::string> error)> onDismissed);
    static bool CanRequestAds();

    // Tests make the update or the form fail with these messages.
    static inline std::optional<std::string> simulatedUpdateError;
    static inline std::optional<std::string> simulatedFormError;

    struct RecordedCall {
        std::string operation;
        std::string argument;
        bool operator==(const RecordedCall&) const = default;
    };
    static inline std::vector<RecordedCall> recordedCalls;
    static int CountOf(const std::string& operation);
    static void Reset();  // forgets the calls, the consent state and the simulated errors
};
