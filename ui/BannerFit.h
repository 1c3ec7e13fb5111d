#pragma once
// Keeps a tall piece of a screen clear of the open banner at the bottom by shortening it, at all times
// (nothing moves when a banner comes or goes): its lower edge stands `clearance` above the collapsible
// banner's open reach. The piece's top stays where it is, so what is laid out from the top keeps its
// place and what fills the rest (a scroll view) gets less room.
//
// For a piece stretched vertically in a parent that fills the screen (a full-screen popup's card).
#include "engine/core/GameObject.h"
#include "ui/BannerRoom.h"

class BannerFit : public engine::Behaviour {
public:
    // Adds the component to `object`, whose lower edge now is its place without a banner.
    static BannerFit* Keep(engine::GameObject* object, float clearance = BannerRoom::kGap);

    float clearance = BannerRoom::kGap;
    float restingBottom = 0;  // the lower edge's offset from the parent's bottom without a banner

    void LateUpdate() override;
};
