#pragma once
// The second ad network's collapsible banners. Only the calls the ad policy makes are here, and they
// are recorded: the banners themselves come with the device services.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"

class AdmobMediationController : public engine::Behaviour {
public:
    // The controller created last; reads as null once it is destroyed.
    static inline engine::Ref<AdmobMediationController> Instance;
    AdmobMediationController() { Instance = this; }

    bool isLoaded = false;  // a view of this controller has loaded an ad
    int index = 0;          // requests made

    // Raised for every loaded view, and for a loaded view that came back collapsible. Static, so a
    // listener can subscribe before the controller exists (the lobby bar does at its set-up).
    static inline engine::UIEvent<> ActAdsLoaded;
    static inline engine::UIEvent<> ActAdsCollabLoaded;

    void LoadBannerAd();
    void DestroyBannerView(bool isForceDestroy);
    bool IsLoaded() const { return isLoaded; }

    std::vector<std::string> recordedCalls;  // "LoadBannerAd", "DestroyBannerView:false" ...
};
