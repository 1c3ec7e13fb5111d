#include "services/camera/BtnCamera.h"

#include "services/camera/CameraGameLink.h"

void BtnCamera::Start() {
    if (engine::Button* button = btnCamera.get()) {
        listenedTo_ = button;
        clickListener_ = button->onClick.AddListener([this] { OnClick(); });
    }
    if (camera_game_link::TurnOnCam() == 1)
        if (DeviceCamera* camera = deviceCamera.get()) camera->Init();
}

void BtnCamera::OnDestroy() {
    if (engine::Button* button = listenedTo_.get()) button->onClick.RemoveListener(clickListener_);
}

void BtnCamera::OnClick() {
    camera_game_link::PlaySoundButton();
    DeviceCamera* camera = deviceCamera.get();
    if (!camera) return;
    if (camera->isOpenCamera)
        camera->TurnOff();
    else
        camera->Init();
}
