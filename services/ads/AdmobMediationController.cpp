#include "services/ads/AdmobMediationController.h"

void AdmobMediationController::LoadBannerAd() {
    recordedCalls.push_back("LoadBannerAd");
    ++index;
}

void AdmobMediationController::DestroyBannerView(bool isForceDestroy) {
    recordedCalls.push_back(std::string("DestroyBannerView:") + (isForceDestroy ? "true" : "false"));
    if (isForceDestroy) isLoaded = false;
}
