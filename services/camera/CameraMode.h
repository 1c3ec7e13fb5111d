#pragma once
// The scene holder through which the game controller reaches the camera of a loaded camera game.
#include "engine/core/GameObject.h"
#include "services/camera/DeviceCamera.h"

class CameraMode : public engine::Behaviour {
public:
    // The holder created last; never cleared, it simply reads as null once its scene is gone.
    static inline engine::Ref<CameraMode> Ins;
    CameraMode() { Ins = this; }

    engine::Ref<DeviceCamera> deviceCamera;
};
