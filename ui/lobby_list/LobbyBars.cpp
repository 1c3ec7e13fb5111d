/*
 * Passes bar visibility on to the GameManager, if there is one; HideForPlay switches off both
 * bars, top first.
 */
#include "ui/lobby_list/LobbyBars.h"

#include "core/game_manager/GameManager.h"

namespace LobbyBars {

void ToggleTop(bool isOn) {
    if (GameManager* controller = GameManager::Instance.get()) controller->ToggleLobbyTop(isOn);
}

void HideForPlay() {
    ToggleTop(false);
    if (GameManager* controller = GameManager::Instance.get()) controller->ToggleLobbyNavBar(false);
}

}  // namespace LobbyBars
