/*
 * Turns a press on the mode chooser into a running game or a return to the lobby. Both game
 * choices close the core HUD, set the controller's mode, record the choice in the core manager,
 * close the chooser and start the play clock. They differ in when LoadLevel runs: at once for the
 * endless mode, from an OnClose listener for the level mode. The badge class stands apart and
 * keeps its opened state in the prefs.
 */
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

void CloseCoreHud() {
    if (GameManager* core = GameManager::Instance.get();
        core && core->uiController && core->uiController->UIInGameNormal)
        core->uiController->UIInGameNormal->Show(false, true);
}

void PlayButtonSound() {
    if (SoundManager::Instantiated())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// 0 stands for the lobby, 1 for the endless mode and 2 for the level mode.
void Remember(int mode) {
    if (GameManager* core = GameManager::Instance.get()) core->isPlaying = mode;
}

void StartPlayClock(int level, GameMode mode) {
    if (GameManager* core = GameManager::Instance.get()) core->SetupStartCountTime();
    Analytics::LogEventLevelStart(level, GameController::ModeText(mode));
}

}  // namespace

void DEzuzeChoseMode::Start() {
    if (normalBtn) normalBtn->onClick.AddListener([this] { EnterNormalMode(); });
    if (challengeBtn) challengeBtn->onClick.AddListener([this] { EnterChallengeMode(); });
    if (returnBtn) returnBtn->onClick.AddListener([this] { Return(); });
}

void DEzuzeChoseMode::OnEnable() {
    UICanvas::OnEnable();
    StackManager::SetPlayOpen(false);
}

void DEzuzeChoseMode::OnDisable() {
    UICanvas::OnDisable();
    StackManager::SetPlayOpen(true);
}

void DEzuzeChoseMode::EnterNormalMode() {
    CloseCoreHud();
    GameController* controller = GameController::Instance.get();
    if (controller) {
        // LoadLevel is passed no mode, so the controller's field is set before the call.
        controller->gameMode = GameMode::CLASSIC;
        controller->LoadLevel();
    }
    Remember(1);
    Show(false, true);
    PlayButtonSound();
    Analytics::LogEventByName("dezuze_choose_classic");
    StartPlayClock(0, GameMode::CLASSIC);
}

void DEzuzeChoseMode::EnterChallengeMode() {
    CloseCoreHud();
    GameController* controller = GameController::Instance.get();
    if (controller) controller->gameMode = GameMode::ADVANCE;
    Remember(2);
    // The level loads once the close animation is over, once per close however often it was chosen.
    if (!openChallengeListener_)
        openChallengeListener_ = OnClose.AddListener(this, [this] { OpenChallengeLevel(); });
    // The listener is in place before the close begins, so even a close that ends at once loads
    // the level.
    Show(false, true);
    PlayButtonSound();
    Analytics::LogEventByName("dezuze_choose_challenge");
    // The endless mode reports level 0; this one reports the controller's current level, or 1
    // without a controller.
    StartPlayClock(controller ? controller->currentLevel : 1, GameMode::ADVANCE);
}

void DEzuzeChoseMode::OpenChallengeLevel() {
    if (GameController* controller = GameController::Instance.get()) controller->LoadLevel();
    // Left in place, the listener would load a level again on a later close, such as the endless
    // mode's. The zero lets the next choice add it anew.
    OnClose.RemoveListener(openChallengeListener_);
    openChallengeListener_ = 0;
}

void DEzuzeChoseMode::Return() {
    Remember(0);
    if (SoundManager::Instantiated())
        if (SoundManager* sound = SoundManager::Instance()) sound->StopFxSound2();
    // Going home unloads this scene on a later frame: the sound and the ad request still go out.
    if (GameManager* core = GameManager::Instance.get()) core->LoadHome();
    PlayButtonSound();
    TalmorAdManager::ShowInterstitial(kHomePlacement, true);
}

void ButtonAdvanture::Start() {
    // A key not yet stored reads as 0, so the badge shows until the first press.
    isClickAdvanture = engine::Prefs::GetInt(GameController::kFirstAdvantureKey, 0) == 1;
    if (notificationIcon) notificationIcon->SetActive(!isClickAdvanture);
}

void ButtonAdvanture::OnAction() {
    // Only the first press writes the key. The field begins as true, so a press before Start has
    // read the prefs does nothing.
    if (isClickAdvanture) return;
    isClickAdvanture = true;
    engine::Prefs::SetInt(GameController::kFirstAdvantureKey, 1);
    if (notificationIcon) notificationIcon->SetActive(false);
}
