/*
 * Wires the button to a toggle that follows the camera's own isOpenCamera, and on start reopens
 * the overlay if the game controller's TurnOnCam is still 1.
 */
#include "services/camera/BtnCamera.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"

void BtnCamera::Start() {
    if (btnCamera) {
        // The click handler tests this Ref, so a click after the component is gone does nothing.
        engine::Ref<BtnCamera> self(this);
        btnCamera->onClick.AddListener([self] {
            if (self) self->OnClickBtnCamera();
        });
    }
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->TurnOnCam == 1 && deviceCamera) deviceCamera->Init();
}

void BtnCamera::OnClickBtnCamera() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (!deviceCamera) return;
    if (deviceCamera->isOpenCamera)
        deviceCamera->TurnOff();
    else
        deviceCamera->Init();
}
