#pragma once
// The camera on/off button of the in-game HUD. The overlay follows the player from game to game: a
// button that starts while the overlay was on in the previous game turns it on again.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/camera/DeviceCamera.h"

class BtnCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnCamera;
    engine::Ref<DeviceCamera> deviceCamera;

    void Start() override;
    void OnDestroy() override;
    void OnClick();

private:
    int clickListener_ = 0;
    engine::Ref<engine::Button> listenedTo_;
};
