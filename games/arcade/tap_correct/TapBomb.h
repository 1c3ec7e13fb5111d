#pragma once
// One defuse point of the bomb: a pointer slides along its slot and the tap must stop it on the
// point's check mark. The bomb's manager sends it the taps while it is the live point.
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"

class TapCorrectBombManager;

class TapBomb : public engine::Behaviour {
public:
    engine::Ref<TapCorrectBombManager> manager;
    engine::Ref<engine::TweenAnimation> doMovePointer;  // moves the pointer: the judged object
    engine::Ref<engine::Transform> pointCheck;
    engine::Ref<engine::GameObject> objTurnOn;  // lit once the point is defused
    engine::Ref<engine::ParticleSystem> fxMetal;
    float numCheck = 0.25f;  // world units; a distance equal to it hits

    // Shows the pointer and plays its swing from the start.
    void Init();
    void CheckTap();
    void TapTrue();
    void ResetTap();

    engine::GameObject* Pointer() const;

    static constexpr int kHitPulseMs = 40;
};
