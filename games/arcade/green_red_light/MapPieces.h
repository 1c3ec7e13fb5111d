#pragma once
// The pieces placed on a red-light map: the map's root (its moving parts and bombs, started when a
// round starts), the counting bomb, the swinging trap (tag "Missile"), the teleport pad (tag "Shape")
// and a decoration that wanders in screen pixels.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAnimation.h"

class TrapBomb;

class AllMap : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TweenAnimation>> tweens;  // the map's moving parts
    std::vector<engine::Ref<TrapBomb>> bombAll;

    // Plays every moving part and starts every bomb that exists (missing entries are skipped).
    void PlayBomb();
};

// Counts 3, 2, 1, 0 over three seconds after its delay, then blows: the blast object (tag "Wall")
// shows for a quarter of a second. Every Init runs a countdown of its own on the same value.
class TrapBomb : public engine::Behaviour {
public:
    static constexpr float kStartValue = 3, kCountSeconds = 3, kBlastSeconds = 0.25f;
    static constexpr int kBlastClip = 3;

    engine::Ref<engine::TextMesh> txtBomb;
    engine::Ref<engine::ParticleSystem> fxBomb;
    engine::Ref<engine::GameObject> objBomb;
    engine::Ref<engine::GameObject> objDead;
    float currentValue = kStartValue;
    float timeDelay = 0;
    int timesExploded = 0;  // blasts so far (each Init blows once)

    void Init();
    void TurnOff();

private:
    engine::Routine Count();
    void Explode();
};

// A trap that swings at a runner that touches it.
class TrapChong : public engine::Behaviour {
public:
    static constexpr int kSwingClip = 4;
    std::vector<engine::Ref<engine::TweenAnimation>> swings;
    engine::Ref<engine::GameObject> objTurnOn;
    engine::Ref<engine::GameObject> objTurnOff;
    int timesRotated = 0;

    void RotateTrap();
    void DoneRotate();  // wired to the end of the swing
};

class Teleport : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointTele;  // where a runner comes out
};

// Wanders between screen-pixel bounds (the middle six tenths across, the band from six to nine tenths
// up), 0.65 units a frame toward its target, drawing a new target once within 0.5 of it.
class RandomMovement : public engine::Behaviour {
public:
    static constexpr float kStep = 0.65f, kReach = 0.5f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float targetX = 0, targetY = 0;
    engine::Vector2 v2Target{};

    void Start() override;
    void Update() override;

private:
    void DrawTarget();
};

// Round half to even, as the bomb and the light's seconds show their numbers.
int RoundHalfEven(float value);
