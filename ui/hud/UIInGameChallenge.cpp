/*
 * Drives the challenge campaign's HUD: the level text and the ways out to the game list, to home
 * or past the current level. Start binds the clicks once, and opening the screen refreshes the
 * text from the GameManager. Skipping waits for a rewarded video, while the other two act at once
 * and then ask for an interstitial.
 */
#include "ui/hud/UIInGameChallenge.h"

#include <string>

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
GameManager* Controller() {
    return GameManager::Instance.get();
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void UIInGameChallenge::Start() {
    if (wired_) return;
    wired_ = true;
    UiBuild::OnClick(btnLevel, this, &UIInGameChallenge::OnClickBtnLevel);
    UiBuild::OnClick(btnHome, this, &UIInGameChallenge::OnClickBtnHome);
    UiBuild::OnClick(btnSkip, this, &UIInGameChallenge::OnClickBtnSkip);
}

void UIInGameChallenge::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    // Read after the base call, which changes it; closing leaves the texts untouched.
    if (!IsShow()) return;
    Init();
    GameManager* controller = Controller();
    // The fruit maker level goes without the level text; with no GameManager the text stays on.
    ShowTxtLevel(!controller || controller->levelNow != ToInt(LEVEL_NAME::LVL_FRUIT_MAKER));
}

void UIInGameChallenge::Init() {
    GameManager* controller = Controller();
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(controller ? controller->LevelDisplay : 1);
}

void UIInGameChallenge::ShowTxtLevel(bool isShow) {
    if (txtLevel) txtLevel->gameObject()->SetActive(isShow);
}

void UIInGameChallenge::OnClickBtnLevel() {
    GameManager* controller = Controller();
    if (controller && controller->uiController) controller->uiController->OpenChooseLevel(true);
    PlayClick();
    TalmorAdManager::ShowInterstitial("inter_choose_level", true);
}

void UIInGameChallenge::OnClickBtnHome() {
    if (GameManager* controller = Controller()) controller->LoadHome();
    PlayClick();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopFxSound2();
    TalmorAdManager::ShowInterstitial("inter_choose_home", true);
}

void UIInGameChallenge::OnClickBtnSkip() {
    PlayClick();
    // The reward arrives later, when this screen may be gone, so the callback tests the reference.
    engine::Ref<UIInGameChallenge> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            if (self) self->OnRewardSkip();
        },
        "video_btn_skip_lvl", true);
}

void UIInGameChallenge::OnRewardSkip() {
    GameManager* controller = Controller();
    if (!controller) return;
    // The campaign moves on without a win.
    controller->SetDataLevelNew();
    // Comes last, so the load starts from the data set just above.
    controller->LoadLevelRandom();
}
