#include "services/consent/UMPSdkManager.h"

#include "engine/util/Log.h"
#include "services/ads/CollabAdsSdk.h"

void UMPSdkManager::CheckGDPR() {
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
    if (consentError) {
        FinishOnce();
        engine::Log::Warn("UMP Error 1 {}", *consentError);
        return;
    }
    engine::Ref<UMPSdkManager> self(this);
    CollabAdsSdk::LoadAndShowConsentFormIfRequired([self](std::optional<std::string> formError) {
        if (self) self->OnConsentFormDismissed(std::move(formError));
    });
}

void UMPSdkManager::OnConsentFormDismissed(std::optional<std::string> formError) {
    if (formError) {
        engine::Log::Warn("UMP Error {}", *formError);
        FinishOnce();
        return;
    }
    FinishOnce();
    if (CollabAdsSdk::CanRequestAds()) engine::Log::Info("UMP Request Ads");
}

void UMPSdkManager::FinishOnce() {
    if (finished_) return;
    finished_ = true;
    if (InitDone) InitDone();
}
