#include "services/ads/CollabAdsSdk.h"

#include <algorithm>

namespace {
std::string consentStatus = "UNKNOWN";
void Record(const std::string& operation, const std::string& argument = {}) {
    CollabAdsSdk::recordedCalls.push_back({operation, argument});
}
}  // namespace

void CollabAdsSdk::RaiseAdEventsOnMainThread(bool onMainThread) {
    Record("RaiseAdEventsOnMainThread", onMainThread ? "true" : "false");
}

void CollabAdsSdk::Initialize(std::function<void()> onInitialized) {
    Record("Initialize");
    if (onInitialized) onInitialized();
}

std::string CollabAdsSdk::ConsentStatus() {
    return consentStatus;
}

void CollabAdsSdk::UpdateConsentInfo(const ConsentRequest& request,
                                     std::function<void(std::optional<std::string> error)> onUpdated) {
    Record("UpdateConsentInfo", request.tagForUnderAgeOfConsent ? "underAge" : "");
    if (!simulatedUpdateError) consentStatus = "NOT_REQUIRED";
    if (onUpdated) onUpdated(simulatedUpdateError);
}

void CollabAdsSdk::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<std::string> error)> onDismissed) {
    Record("LoadAndShowConsentFormIfRequired");
    if (onDismissed) onDismissed(simulatedFormError);
}

bool CollabAdsSdk::CanRequestAds() {
    return consentStatus == "NOT_REQUIRED" || consentStatus == "OBTAINED";
}

int CollabAdsSdk::CountOf(const std::string& operation) {
    return static_cast<int>(
        std::count_if(recordedCalls.begin(), recordedCalls.end(),
                      [&](const RecordedCall& call) { return call.operation == operation; }));
}

void CollabAdsSdk::Reset() {
    recordedCalls.clear();
    consentStatus = "UNKNOWN";
    simulatedUpdateError.reset();
    simulatedFormError.reset();
}
