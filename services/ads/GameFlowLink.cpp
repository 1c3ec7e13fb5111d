#include "services/ads/GameFlowLink.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Runtime.h"

// The ad layer asks the game controller and the sound manager when they exist; without them (unit
// tests of the ad layer) the values the header keeps answer.

bool GameFlowLink::IsChallengeMode() {
    if (GameManager* game = GameManager::Instance.get()) return game->typeLevelPlay == TypeLevelPlay::CHALLENGE;
    return challengeMode;
}

LEVEL_NAME GameFlowLink::CurrentMinigamePlaying() {
    if (GameManager* game = GameManager::Instance.get()) return game->CurrentMinigamePlaying;
    return currentMinigame;
}

void GameFlowLink::PlaySoundButton() {
    ++buttonSoundsPlayed;
    // Only an existing sound manager: the ad layer must not create one where the game has none.
    if (SoundManager::Instantiated())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kGameFlowLinkReset{engine::ResetStage::Game, "game flow link",
                                           [] { GameFlowLink::Reset(); }};
}  // namespace
