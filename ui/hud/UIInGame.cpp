#include "ui/hud/UIInGame.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/render/RenderAssets.h"
#include "engine/util/Random.h"
#include "platform/device/Device.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/hud/UiConfetti.h"

void UIInGame::TurnOnEmoji() {
    GameManager* controller = GameManager::Instance.get();
    // The vibration setting of the settings popup applies to every vibration of the game.
    if (!controller || controller->isVibration) platform::Device::Vibration().Vibrate(kVibrateMilliseconds);
    PlayFxConfetti1();
    reaction = engine::Random::Range(0, kReactionCount);
    // The screen opens with the emoji, so that whoever asks the screen sees the emoji's state.
    Show(true, true);
    if (aniEmoji) {
        aniEmoji->gameObject()->SetActive(true);
        aniEmoji->Restart();
    }
    const std::string& sprite = spriteCamThan[reaction];
    const bool hasPicture = engine::RenderAssets::HasSprite(sprite);
    if (imgCamThan) {
        imgCamThan->sprite = sprite;
        imgCamThan->color = {1, 1, 1, 1};
        imgCamThan->SetNativeSize();
        imgCamThan->gameObject()->SetActive(hasPicture);
    }
    if (objFaceStandIn) objFaceStandIn->SetActive(!hasPicture);
    if (txtPraise) txtPraise->text = praiseStandIn[reaction];
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundCamThan(reaction);
    UiController* ui = controller ? controller->uiController.get() : nullptr;
    if (ui && ui->UIInGameNormal && ui->UIInGameNormal->btnNextLevel)
        ui->UIInGameNormal->btnNextLevel->gameObject()->SetActive(false);
}

void UIInGame::PlayFxConfetti1() {
    // The confetti live on the emoji's screen, which a game may not have opened (a quiz's right answer).
    if (!IsShow()) Show(true, false);
    if (psConfetti1) psConfetti1->Play();
    if (psConfetti2) psConfetti2->Play();
}

void UIInGame::FadeImg() {
    if (aniFade) aniFade->Restart();
}

void UIInGame::HideEmoji() {
    if (aniEmoji) aniEmoji->gameObject()->SetActive(false);
    Show(false, false);
}
