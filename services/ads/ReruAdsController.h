#pragma once
// The audio-ad controller of the master scene. The audio-ad SDK comes with the ad layer; for now the
// controller only keeps the anchor the lobby hands it, where the icon ad will be drawn.
#include "engine/core/GameObject.h"

class ReruAdsController : public engine::Behaviour {
public:
    // The controller created last; reads as null once it is destroyed.
    static inline engine::Ref<ReruAdsController> Instance;
    ReruAdsController() { Instance = this; }

    engine::Ref<engine::Transform> iconAnchor;  // set by the lobby a few seconds after start

    void SetIconAnchor(engine::Transform* anchor) { iconAnchor = anchor; }
};
