/*
 * Looks up the game controller on every call and reads or writes its TurnOnCam, falling back to a
 * file-local flag. The two values are never synchronised, so a value set without a controller is
 * not carried over to one that appears later.
 */
#include "services/camera/CameraGameLink.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Runtime.h"

namespace camera_game_link {
namespace {
int standInTurnOnCam = 0;
}

int TurnOnCam() {
    if (GameManager* controller = GameManager::Instance.get()) return controller->TurnOnCam;
    return standInTurnOnCam;
}

void SetTurnOnCam(int value) {
    if (GameManager* controller = GameManager::Instance.get()) {
        controller->TurnOnCam = value;
        return;
    }
    standInTurnOnCam = value;
}

void PlaySoundButton() {
    // Without a sound manager the click is silent.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kCameraLinkReset{engine::ResetStage::Game, "camera link",
                                         [] { standInTurnOnCam = 0; }};
}  // namespace

}  // namespace camera_game_link
