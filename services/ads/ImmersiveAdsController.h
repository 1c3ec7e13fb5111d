#pragma once
// An ad placement authored inside a scene, taken away once the second network's collapsible banner
// has loaded: the two would stack at the bottom of the screen.
#include "engine/core/GameObject.h"

class ImmersiveAdsController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objAds;

    void Start() override;
    void OnDestroy() override;

    void OnDisableAds();
    // Nothing calls it yet.
    void OnShowAds();

private:
    int collabLoadedListener_ = 0;
};
