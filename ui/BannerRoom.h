#pragma once
// Keeps a piece of a screen clear of the banner at the bottom of the screen: while the banner that is
// up (the mediation strip, or the collapsible banner enlarged or collapsed) reaches above the piece's
// lower edge, the piece stands that much higher, plus a small gap; when the banner goes, it goes back.
//
// It moves only what is laid out where the banner would cover it, so it sits on instruction lines,
// toasts and popup cards. A piece that someone else moves (a tween, a layout) keeps its new place as
// its own.
#include "engine/core/GameObject.h"

class BannerRoom : public engine::Behaviour {
public:
    static constexpr float kGap = 24;  // reference pixels between the banner and what stands over it

    // The banner's reach from the bottom edge now, in reference pixels (0 without one).
    static float CoveredBottom();
    // For tests: a banner reach of this many pixels instead of the ad networks' (negative: theirs).
    static inline float coveredOverride = -1;

    // Adds the component to `object` (a UI object) and returns it; `clearance` is how far above the
    // banner's edge its lower edge stays (more than the gap leaves room for a piece kept beneath it).
    static BannerRoom* Keep(engine::GameObject* object, float clearance = kGap);

    float clearance = kGap;

    void LateUpdate() override;
    float Lift() const { return lift_; }

private:
    float lift_ = 0;      // how far it stands above its own place now
    float writtenY_ = 0;  // the anchored y this component last set
    bool written_ = false;
};
