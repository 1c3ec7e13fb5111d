#pragma once
// The scene holder through which the game controller reaches the camera of a loaded camera game
// (to turn it off on the way home).
#include "engine/core/GameObject.h"
#include "services/camera/DeviceCamera.h"

class CameraMode : public engine::Behaviour {
public:
    // The holder created last; none once it is destroyed.
    static inline engine::Ref<CameraMode> Ins;
    CameraMode() { Ins = this; }

    engine::Ref<DeviceCamera> deviceCamera;

    void OnDestroy() override {
        if (Ins.get() == this) Ins = nullptr;
    }
};
