#pragma once
// A short random shake of the object's local position, around x = y = 0 (not around where it stood),
// ending exactly where it started. Shared through GameManager.cameraShake.
#include "engine/core/GameObject.h"

class CameraShake : public engine::Behaviour {
public:
    float shakeDuration = 0.2f;   // seconds of game time
    float shakeMagnitude = 0.1f;  // world units
    engine::Vector3 originalPos;

    void Start() override;
    void Shake();

private:
    engine::Routine ShakeCoroutine();
};
