#pragma once
// The decoration tutorial: three pointing hands that lead a player with stars to the decoration tab,
// onto the mode's Build button and into the build panel. The screens switch the steps; the first
// object bought ends the tutorial for good.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"

class DecorTutorialManager : public engine::Behaviour {
public:
    static constexpr int kStepTabHand = 0;    // the decoration tab of the navigation bar
    static constexpr int kStepLobbyHand = 1;  // the Build button of the mode's panel
    static constexpr int kStepBuildHand = 2;  // inside the build panel

    engine::Ref<engine::GameObject> tutLobby;
    engine::Ref<engine::GameObject> tutBuild;
    int numberOfStep = 3;
    std::vector<std::function<void(bool)>> ToggleTutorial;
    bool isActionsInitialized = false;

    // Builds the steps; called once by the game controller at its creation.
    void InitializeActions();
    void ToggleTutLobby(bool isOn);
    void ToggleTutBuild(bool isOn);

    // "_IS_DONE_DECOR_TUTORIAL" is exactly 1.
    static bool IsDoneTutorial() { return engine::Prefs::GetInt("_IS_DONE_DECOR_TUTORIAL", 0) == 1; }
    static void SetTutorialDone() { engine::Prefs::SetInt("_IS_DONE_DECOR_TUTORIAL", 1); }
    // A hand may show: the tutorial is not done and the player has a star to spend.
    static bool IsEligible();
    // Switches a step of the game controller's tutorial; nothing without one.
    static void SwitchStep(int step, bool isOn);
};
