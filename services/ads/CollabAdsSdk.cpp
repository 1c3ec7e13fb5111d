/*
 * Forwards start-up and consent calls to the platform layer and writes each request into a journal
 * before passing it on. Plain queries, such as the consent status, are not journalled. The state
 * is static and shared by all callers, so Reset has to clear it between tests.
 */
#include "services/ads/CollabAdsSdk.h"

#include "engine/core/Runtime.h"
#include "platform/Platform.h"
#include "platform/ads/ConsentSdk.h"

namespace {
bool eventsOnMainThread = false;

void Note(std::string operation, std::string argument = {}) {
    AdCallJournal::Note(CollabAdsSdk::recordedCalls, std::move(operation), std::move(argument));
}

// Adapts a callback that takes text to the consent SDK's error type: an error passes on its
// message alone, and success passes on nullopt. The returned function owns the callback, and an
// empty callback is accepted and ignored.
std::function<void(std::optional<platform::ConsentError>)> AsText(
    std::function<void(std::optional<std::string>)> callback) {
    return [callback = std::move(callback)](std::optional<platform::ConsentError> error) {
        if (!callback) return;
        callback(error ? std::optional<std::string>(error->message) : std::nullopt);
    };
}
}  // namespace

void CollabAdsSdk::RaiseAdEventsOnMainThread(bool onMainThread) {
    Note("RaiseAdEventsOnMainThread", onMainThread ? "true" : "false");
    eventsOnMainThread = onMainThread;
}

bool CollabAdsSdk::RaisesAdEventsOnMainThread() {
    return eventsOnMainThread;
}

void CollabAdsSdk::Initialize(std::function<void()> onInitialized) {
    Note("Initialize");
    // Posting instead of calling directly lets Initialize return before onInitialized runs, so the
    // caller can finish its own set-up first.
    platform::Platform::MainThread().Post(0, [onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized();
    });
}

std::string CollabAdsSdk::ConsentStatus() {
    return platform::ConsentStatusName(platform::ConsentSdk::Status());
}

void CollabAdsSdk::UpdateConsentInfo(const ConsentRequest& request,
                                     std::function<void(std::optional<std::string>)> onUpdated) {
    // The journal keeps "underAge" as the argument when the tag is set, and an empty argument
    // otherwise.
    Note("UpdateConsentInfo", request.tagForUnderAgeOfConsent ? "underAge" : "");
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = request.tagForUnderAgeOfConsent;
    platform::ConsentSdk::RequestConsentInfoUpdate(parameters, AsText(std::move(onUpdated)));
}

void CollabAdsSdk::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> onDismissed) {
    Note("LoadAndShowConsentFormIfRequired");
    platform::ConsentSdk::LoadAndShowConsentFormIfRequired(AsText(std::move(onDismissed)));
}

bool CollabAdsSdk::CanRequestAds() {
    return platform::ConsentSdk::CanRequestAds();
}

void CollabAdsSdk::Reset() {
    recordedCalls.clear();
    eventsOnMainThread = false;
    platform::ConsentSdk::Reset();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kCollabAdsReset{engine::ResetStage::Game, "collab ads",
                                        [] { CollabAdsSdk::Reset(); }};
}  // namespace
