#include "services/camera/DeviceCamera.h"

#include "core/game_manager/GameManager.h"

void DeviceCamera::Init() {
    ++initCount;
}

void DeviceCamera::TurnOff() {
    isOpenCamera = false;
    if (GameManager* controller = GameManager::Instance.get()) controller->TurnOnCam = 0;
}
