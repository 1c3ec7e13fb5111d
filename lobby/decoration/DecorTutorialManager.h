#pragma once
// The decoration tutorial. Its steps come with the decoration mode; its done flag is real.
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"

class DecorTutorialManager : public engine::Behaviour {
public:
    bool isActionsInitialized = false;

    // Wires the tutorial's toggles; called once by the game controller at its creation.
    void InitializeActions() { isActionsInitialized = true; }

    // "_IS_DONE_DECOR_TUTORIAL" is exactly 1.
    static bool IsDoneTutorial() { return engine::Prefs::GetInt("_IS_DONE_DECOR_TUTORIAL", 0) == 1; }
    static void SetTutorialDone() { engine::Prefs::SetInt("_IS_DONE_DECOR_TUTORIAL", 1); }
};
