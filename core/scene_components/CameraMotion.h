#pragma once
// Cameras and motion: follow, spinners, billboards and preset poses. The shake lives with the
// camera (core/level/CameraShake).
#include "engine/core/GameObject.h"

// Eases the object's z toward the target's z minus `distance`; its owner calls UpdateInGame each frame.
class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    bool isFollow = true;
    void UpdateInGame();
};

// Turns an object by a fixed angle every frame (not per second).
class RotateObject : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rotateObj;
    engine::Vector3 mySpeed;  // degrees per frame
    void Update() override;
};

class Spinner : public engine::Behaviour {
public:
    engine::Vector3 rotationSpeed{0, 120, 0};  // degrees per second
    engine::Vector3 lastEulerAngles;
    void OnEnable() override { lastEulerAngles = transform()->localEulerAngles(); }
    void Update() override;
};

// Faces the way the lobby camera faces.
class LookAtCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> mainCamera;
    void Start() override;
    void Update() override;
};

class PresetPositioner : public engine::Behaviour {
public:
    engine::Vector3 presetPosition, presetRotation, presetScale{1, 1, 1};
    bool canSet = false;
    bool isLocally = true;
    void OnEnable() override;
    // While authoring: the current pose becomes the preset.
    void SetPosition();
};
