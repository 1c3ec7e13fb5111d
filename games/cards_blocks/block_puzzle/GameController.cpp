#include "games/cards_blocks/block_puzzle/GameController.h"

#include "engine/prefs/Prefs.h"

bool GameController::FirstOpen() {
    return engine::Prefs::GetInt(kBasicHelpShownKey, 0) == 0;
}

void GameController::Awake() {
    currentLevel = maxLevel = engine::Prefs::GetInt(kMaxLevelKey, 1);
    Instance = this;
}

void GameController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

GameMode CurrentGameMode() {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->gameMode : GameMode::ADVANCE;
}
