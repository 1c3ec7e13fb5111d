#pragma once
// The second ad network's collapsible banners. Only the calls the ad policy makes are here, and they
// are recorded: the banners themselves come with the device services.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class AdmobMediationController : public engine::Behaviour {
public:
    // The controller created last; reads as null once it is destroyed.
    static inline engine::Ref<AdmobMediationController> Instance;
    AdmobMediationController() { Instance = this; }

    bool isLoaded = false;  // a view of this controller has loaded an ad
    int index = 0;          // requests made

    void LoadBannerAd();
    void DestroyBannerView(bool isForceDestroy);
    bool IsLoaded() const { return isLoaded; }

    std::vector<std::string> recordedCalls;  // "LoadBannerAd", "DestroyBannerView:false" ...
};
