#include "games/cards_blocks/block_puzzle/GamePlayUI.h"

#include "core/helpers/Yielders.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "games/cards_blocks/block_puzzle/Rescue.h"

void GamePlayUI::ShowRescue(GameOverReason reason) {
    currentGameOverReson = reason;
    StartRoutine(ShowRescueScreen());
}

engine::Routine GamePlayUI::ShowRescueScreen() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayGameOverSound();
    auto& wait = Yielders::Get(kRescueDelaySeconds);
    co_await wait;
    if (recueScreen) recueScreen->gameObject()->SetActive(true);
}

void GamePlayUI::UpdateTargetLevel(const GamePlay::TargetLevel& target, bool keepBlock) {
    if (targetLevel) targetLevel->SetTarget(target, keepBlock);
}
