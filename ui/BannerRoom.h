#pragma once
// Keeps a piece of a screen clear of the banner at the bottom edge, at all times: the piece stands
// above what the banner takes in the form it names (plus a small gap), whether a banner is up or not,
// so nothing moves when one comes, opens or collapses and a press always lands where it was aimed.
//
//  - Reach::Strip: above the strip every banner form leaves (the mediation banner, the collapsed
//    banner): a game's bottom controls. While the collapsible banner is open it lies over them (the
//    player collapses it first, and then finds them where they were).
//  - Reach::Open: above the collapsible banner while it is open: what the player must reach while it
//    is up (a popup's buttons, the room's buttons, a toast).
//
// It moves only what is laid out where that form would cover it. A piece that someone else moves (a
// tween, a layout) keeps its new place as its own.
#include "engine/core/GameObject.h"

class BannerRoom : public engine::Behaviour {
public:
    enum class Reach { Strip, Open };
    static constexpr float kGap = 24;  // reference pixels between the banner and what stands over it

    // Reference pixels from the bottom edge the banner takes in each form (the screen fixes them).
    static float StripHeight();
    static float OpenHeight();
    static float ReachOf(Reach reach);
    // For tests: both forms reach this many pixels instead of the ad networks' (negative: theirs).
    static inline float reachOverride = -1;

    // Adds the component to `object` (a UI object) and returns it; `clearance` is how far above the
    // banner's edge its lower edge stays (more than the gap leaves room for a piece kept beneath it).
    static BannerRoom* Keep(engine::GameObject* object, Reach reach, float clearance = kGap);

    Reach reach = Reach::Open;
    float clearance = kGap;

    void LateUpdate() override;
    float Lift() const { return lift_; }

private:
    float lift_ = 0;      // how far it stands above its own place now
    float writtenY_ = 0;  // the anchored y this component last set
    bool written_ = false;
};
