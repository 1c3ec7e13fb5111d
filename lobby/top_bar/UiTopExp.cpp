/*
 * Copies the level service's state onto the badge.
 */
#include "lobby/top_bar/UiTopExp.h"

#include <fmt/format.h>

#include "lobby/player_level/PlayerLevelController.h"

void UiTopExp::Refresh() {
    PlayerLevelController* level = PlayerLevelController::Instance.get();
    if (!level) return;
    const bool isMax = level->IsMaxLevel();
    if (imgExpFill)
        imgExpFill->fillAmount = isMax ? 1.f : level->currentExp / PlayerLevelController::kExpPerLevel;
    if (objMax) objMax->SetActive(isMax);
    // Levels are stored from 0 and shown from 1: currentLevel 4 reads "LEVEL 5".
    if (txtLvl) txtLvl->text = fmt::format("LEVEL {}", level->currentLevel + 1);
}
