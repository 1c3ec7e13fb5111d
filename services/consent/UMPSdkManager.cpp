/*
 * Walks the consent check through its steps: Idle, Updating, ShowingForm, Done. Each SDK answer is
 * accepted only at its own step, and each accepted path ends in Finish, which releases the
 * start-up continuation. A failed update skips the form.
 */
#include "services/consent/UMPSdkManager.h"

#include "engine/util/Log.h"
#include "services/ads/CollabAdsSdk.h"

void UMPSdkManager::CheckGDPR() {
    // A second call, even after completion, neither restarts the check nor calls InitDone again.
    if (step_ != Step::Idle) return;
    step_ = Step::Updating;
    CollabAdsSdk::RaiseAdEventsOnMainThread(true);
    CollabAdsSdk::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    engine::Log::Info("aaaaa ConsentInformation {}", CollabAdsSdk::ConsentStatus());
    engine::Ref<UMPSdkManager> self(this);
    CollabAdsSdk::UpdateConsentInfo(request, [self](std::optional<std::string> error) {
        if (self) self->OnConsentInfoUpdated(std::move(error));
    });
}

void UMPSdkManager::OnConsentInfoUpdated(std::optional<std::string> consentError) {
    if (step_ != Step::Updating) return;
    if (consentError) {
        Finish();
        engine::Log::Warn("UMP Error 1 {}", *consentError);
        return;
    }
    step_ = Step::ShowingForm;
    engine::Ref<UMPSdkManager> self(this);
    CollabAdsSdk::LoadAndShowConsentFormIfRequired([self](std::optional<std::string> formError) {
        if (self) self->OnConsentFormDismissed(std::move(formError));
    });
}

void UMPSdkManager::OnConsentFormDismissed(std::optional<std::string> formError) {
    if (step_ != Step::ShowingForm) return;
    if (formError) {
        engine::Log::Warn("UMP Error {}", *formError);
        Finish();
        return;
    }
    Finish();
    if (CollabAdsSdk::CanRequestAds()) engine::Log::Info("UMP Request Ads");
}

void UMPSdkManager::Finish() {
    // Done is set before the callback runs, so a CheckGDPR call made from inside InitDone returns
    // at once.
    step_ = Step::Done;
    if (InitDone) InitDone();
}
