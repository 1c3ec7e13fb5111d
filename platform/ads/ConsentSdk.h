#pragma once
// Our stand-in for the second ad network's consent SDK. An update refreshes the consent information
// (it fails without a network or by setting); a form is required until the player has answered it
// once; the form fails to load, or is not required at all, by setting. In a window the form is a small
// accept or decline popup that covers (suspends) the app; elsewhere it is answered by the setting,
// accept unless told otherwise. The answer is kept in consent.json in the data directory (in memory
// without one), so the next launch needs no form. Callbacks come on the main thread on a later frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
// "UNKNOWN", "REQUIRED", "NOT_REQUIRED", "OBTAINED".
const char* ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

// Called with the error, or nothing on success.
using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

class ConsentSdk {
public:
    static ConsentStatus Status();
    // The status with the kept answer, e.g. "OBTAINED (declined)".
    static std::string StatusText();
    static void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onUpdated);
    // Shows the form when the status is REQUIRED; otherwise calls back without showing anything.
    static void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed);
    static bool CanRequestAds();
    // True after an accept, false after a decline, nothing before the first answer.
    static std::optional<bool> PersonalisedAdsAccepted();

    static bool IsFormShowing();
    // The popup's buttons (tests and the pointer); false when no form is on screen.
    static bool AnswerForm(bool accept);

    static const std::vector<ConsentRequestParameters>& UpdateRequests();
    // Forgets the state in memory (the in-memory answer too); a kept consent.json is read again.
    static void Reset();
};

}  // namespace platform
