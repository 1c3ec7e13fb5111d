#pragma once
// The in-game HUD's camera toggle: it switches the selfie overlay of `deviceCamera` on and off, and
// turns it back on in the next game when the player left it on. Opening the camera itself comes with
// the device services (DeviceCamera).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/camera/DeviceCamera.h"

class BtnCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnCamera;
    engine::Ref<DeviceCamera> deviceCamera;

    void Start() override;
    void OnClickBtnCamera();
};
