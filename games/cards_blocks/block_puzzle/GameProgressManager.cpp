#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"

void GameProgressManager::RecordHighScore() {
    if (ScoreManager* score = ScoreManager::Instance())
        engine::Prefs::SetInt(BestScoreKey(CurrentGameMode()), score->bestScore);
}

void GameProgressManager::ClearProgress() {
    engine::Prefs::DeleteKey(ProgressKey(CurrentGameMode()));
}
