#include "services/ads/GameFlowLink.h"

// The game controller and the sound manager are not built into this library yet; until they are, the
// answers come from the values the header keeps.

bool GameFlowLink::IsChallengeMode() {
    return challengeMode;
}

LEVEL_NAME GameFlowLink::CurrentMinigamePlaying() {
    return currentMinigame;
}

void GameFlowLink::PlaySoundButton() {
    ++buttonSoundsPlayed;
}
