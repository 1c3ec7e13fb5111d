/*
 * Looks the singletons up afresh on each call and keeps no pointer, so a missing manager gives a
 * null UI root, 0 stars or no sound.
 */
#include "lobby/LobbyAccess.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "ui/UiController.h"

namespace lobby_access {

UiController* Ui() {
    GameManager* game = GameManager::Instance.get();
    return game ? game->uiController.get() : nullptr;
}

int Stars() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return data ? data->GetStar() : 0;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace lobby_access
