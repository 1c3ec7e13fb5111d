/*
 * Shows the score, the loudness and the camera switch of the round. The score and gauge methods
 * are fed from outside, by the manager and the chicken, while the camera button wires its own
 * click and keeps its own open state.
 */
#include "games/voice/flying_chicken/ChickenUi.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "games/common/MiniGame.h"
#include "games/voice/common/VoiceKit.h"
#include "games/voice/flying_chicken/ChickenFly.h"
#include "services/camera/DeviceCamera.h"
#include "ui/UiBuild.h"

void UIHighscore::ChangeHighscore(int best) {
    numHighScore = best;
    if (txtHighscore) txtHighscore->text = "BEST " + std::to_string(best);
}

void UIHighscore::ChangeTextScoreNow(int score) {
    numScoreNow = score;
    if (txtScoreNow) txtScoreNow->text = std::to_string(score);
    // A run past the record lifts both numbers together: with a best of 12, a score of 13 shows 13
    // twice, while 12 leaves the best untouched.
    if (score > numHighScore) ChangeHighscore(score);
}

void UIMicChicken::FillImageMic() {
    // The gauge reads the scaled volume, so the flying threshold of 1 stands at 0.4 of the image
    // and 2.5 fills it.
    voice::FillGauge(imgMic.get(), chickenFly ? chickenFly->volume : 0.f, kGaugeDivisor);
}

void UIMicChicken::DoneGame() {
    voice::FillGauge(imgMic.get(), 0, kGaugeDivisor);
}

void UIMicChicken::ShowWarning(bool show) {
    if (warningMessage) warningMessage->SetActive(show);
}

void BtnCameraChicken::Start() {
    UiBuild::OnClick(btnCamera, this, &BtnCameraChicken::OnClickBtnCamera);
    GameManager* controller = minigame::Controller();
    if (controller && controller->TurnOnCam == 1 && deviceCamera) {
        deviceCamera->Init();
        // Marks the camera as open so that the first click closes it instead of calling Init
        // again.
        isOpenCamera = true;
    }
}

void BtnCameraChicken::OnClickBtnCamera() {
    GameManager* controller = minigame::Controller();
    if (controller && controller->MINIGAME_CURRENT_MODE == MINIGAME_CURRENT_MODE::TAP) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    }
    if (!deviceCamera) return;
    if (isOpenCamera) {
        isOpenCamera = false;
        deviceCamera->TurnOff();
    } else {
        isOpenCamera = true;
        deviceCamera->Init();
    }
}
