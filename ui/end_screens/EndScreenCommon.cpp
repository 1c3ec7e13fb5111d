/*
 * Small helpers that the win, lose and score screens call to reach the controller, sound, settings
 * and ads, and to leave the scene. The pointer getters can give null, so callers check each
 * result. CountFirstPlay marks per game, while LeaveGuard holds one screen's state.
 */
#include "ui/end_screens/EndScreenCommon.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "services/ads/AdManager.h"
#include "ui/UiController.h"
#include "ui/settings/UISetting.h"

namespace EndScreen {

GameManager* Controller() {
    return GameManager::Instance.get();
}

bool IsChallenge() {
    GameManager* controller = Controller();
    return controller && controller->typeLevelPlay == TypeLevelPlay::CHALLENGE;
}

SoundManager* ExistingSound() {
    return engine::FindObjectOfType<SoundManager>() ? SoundManager::Instance() : nullptr;
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

UISetting* Settings() {
    GameManager* controller = Controller();
    return controller && controller->uiController ? controller->uiController->uISetting.get() : nullptr;
}

void ShowMrec(bool isVisible) {
    if (isVisible || AdManager::HasInstance()) AdManager::Instance().ShowMREC(isVisible);
}

void CountFirstPlay() {
    GameManager* controller = Controller();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!controller || !data) return;
    const LEVEL_NAME game = controller->CurrentMinigamePlaying;
    // The mark is tested before the counter moves, so a second end of the same game changes
    // neither.
    if (data->IsFireEventPlayedMinigames(game)) return;
    data->SetNumberGamesPlayed();
    data->SetFireEventPlayedMinigames(game);
}

void CloseRightSide() {
    GameManager* controller = Controller();
    if (controller) controller->CloseCurrencyRightSide();
}

void StopJingleAndClick() {
    if (SoundManager* sound = Sound()) {
        sound->StopFxSound2();
        sound->PlaySoundButton();
    }
}

bool LeaveGuard::TryLeave() {
    if (hasLeft_) return false;
    GameManager* controller = Controller();
    // A refusal here leaves hasLeft_ false, so a later tap can still succeed. Without a controller
    // nothing can be pending, and the first call succeeds.
    if (controller && controller->IsSceneChangePending()) return false;
    hasLeft_ = true;
    return true;
}

}  // namespace EndScreen
