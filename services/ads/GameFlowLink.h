#pragma once
// What the ad layer and the shared popups read of the game controller (the play mode and the mini-game
// being played) and the button sound they play. They reach the game controller and the sound manager
// only through here.
#include "core/LevelName.h"

class GameFlowLink {
public:
    // GameManager.typeLevelPlay is CHALLENGE.
    static bool IsChallengeMode();
    // GameManager.CurrentMinigamePlaying.
    static LEVEL_NAME CurrentMinigamePlaying();
    // SoundManager.PlaySoundButton.
    static void PlaySoundButton();

    // Answered while there is no game controller or sound manager (tests set them).
    static inline bool challengeMode = false;
    static inline LEVEL_NAME currentMinigame = LEVEL_NAME::NONE;
    static inline int buttonSoundsPlayed = 0;
    static void Reset() {
        challengeMode = false;
        currentMinigame = LEVEL_NAME::NONE;
        buttonSoundsPlayed = 0;
    }
};
