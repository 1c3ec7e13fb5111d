/*
 * Hides a scene object when the static collapsible-banner event fires, by a listener held from
 * Start to OnDestroy.
 */
#include "services/ads/ImmersiveAdsController.h"

#include "services/ads/AdmobMediationController.h"

void ImmersiveAdsController::Start() {
    // The handler captures a Ref, which reads as null after destruction, so a late event does
    // nothing.
    engine::Ref<ImmersiveAdsController> self = this;
    collabLoadedListener_ = AdmobMediationController::ActAdsCollabLoaded.AddListener([self] {
        if (self) self->OnDisableAds();
    });
}

void ImmersiveAdsController::OnDestroy() {
    // The event is static: it outlives every scene.
    if (collabLoadedListener_)
        AdmobMediationController::ActAdsCollabLoaded.RemoveListener(collabLoadedListener_);
    collabLoadedListener_ = 0;
}

void ImmersiveAdsController::OnDisableAds() {
    if (objAds) objAds->SetActive(false);
}

void ImmersiveAdsController::OnShowAds() {
    if (objAds) objAds->SetActive(true);
}
