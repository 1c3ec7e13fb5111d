#include "services/camera/CameraGameLink.h"

#if __has_include("core/game_manager/GameManager.h")
#include "core/game_manager/GameManager.h"
#define SEROLIN_CAMERA_HAS_GAME_MANAGER 1
#endif
#if __has_include("core/sound/SoundManager.h")
#include "core/sound/SoundManager.h"
#define SEROLIN_CAMERA_HAS_SOUND_MANAGER 1
#endif

namespace camera_game_link {
namespace {
int standInTurnOnCam = 0;
}

int TurnOnCam() {
#ifdef SEROLIN_CAMERA_HAS_GAME_MANAGER
    if (GameManager* controller = GameManager::Instance.get()) return controller->TurnOnCam;
#endif
    return standInTurnOnCam;
}

void SetTurnOnCam(int value) {
#ifdef SEROLIN_CAMERA_HAS_GAME_MANAGER
    if (GameManager* controller = GameManager::Instance.get()) {
        controller->TurnOnCam = value;
        return;
    }
#endif
    standInTurnOnCam = value;
}

void PlaySoundButton() {
#ifdef SEROLIN_CAMERA_HAS_SOUND_MANAGER
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
#endif
}

}  // namespace camera_game_link
