#pragma once
// Tutorial hands and blinkers.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

// Moves a hand along points at an even 500 units per second, over and over, after a delay.
class TutHand : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> listTransPoint;
    engine::Ref<engine::Transform> transHands;
    std::vector<engine::Vector3> paths;  // the world points; taken from listTransPoint unless set
    float delay = 0;
    engine::Tween tween;

    static constexpr float kSpeed = 500;  // units per second

    void Start() override;
    void OnDisable() override { tween.Kill(); }
};

// Shows its object after a moment.
class TutMove : public engine::Behaviour {
public:
    float timeTurnOn = 0.5f;  // seconds of game time
    engine::Ref<engine::GameObject> objMove;
    void TurnOn();

private:
    engine::Routine ShowLater();
};

// Two objects taking turns every 0.9 s; the authored states hold for the first 0.9 s.
class TutStriking : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objTut1, objTut2;
    float timeDelay = 0.9f;

    static constexpr float kPeriod = 0.9f;
    void Update() override;
};

// Plays its effect; an animation event calls it.
class FingerTut : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> fx;
    void PlayFx() {
        if (fx) fx->Play();
    }
};
