#pragma once
// The solitaire's HUD: the match timer and the tutorial button. The HUD's screens fill this in; the
// game model needs only these calls.
#include "engine/core/GameObject.h"

class SolitaireUIOut : public engine::Behaviour {
public:
    bool isTimerRunning = false;
    float elapsedTime = 0;  // seconds of the current match
    bool isTutorialOpen = false;

    void StartTimer() { isTimerRunning = true; }
    void StopTimer() { isTimerRunning = false; }
    void ResetTimer() {
        isTimerRunning = false;
        elapsedTime = 0;
    }
    void OnClickBtnTut() { isTutorialOpen = true; }
};
