/*
 * Keeps one on/off switch per tutorial step in a table and lets screens flip a step by index
 * through a static call. SwitchStep finds the manager through GameManager and checks the index
 * against the table's size, so before InitializeActions has run the table is empty and a call does
 * nothing. The two hand objects are filled in by the code that places the decoration mode; until
 * then their switches have no effect.
 */
#include "lobby/decoration/DecorTutorialManager.h"

#include <algorithm>

#include "core/game_manager/GameManager.h"
#include "engine/util/Log.h"
#include "lobby/LobbyAccess.h"
#include "lobby/navigation/NavigationBar.h"
#include "ui/UiController.h"

void DecorTutorialManager::InitializeActions() {
    if (numberOfStep < 3) {
        // The three steps are always filled: a shorter list would leave a screen switching nothing.
        engine::Log::Error("DecorTutorialManager: numberOfStep {} is below the 3 steps; 3 are made",
                           numberOfStep);
        numberOfStep = 3;
    }
    // Every slot starts with a switch that does nothing, so steps past the third stay callable:
    // with numberOfStep 5, steps 3 and 4 are accepted and change nothing.
    ToggleTutorial.assign(static_cast<size_t>(numberOfStep), [](bool) {});
    // The bar is looked up when the step is switched: it may be built after this manager.
    ToggleTutorial[kStepTabHand] = [](bool isOn) {
        UiController* ui = lobby_access::Ui();
        if (ui && ui->NavigationBar) ui->NavigationBar->ToggleTutHand(isOn);
    };
    engine::Ref<DecorTutorialManager> self(this);
    ToggleTutorial[kStepLobbyHand] = [self](bool isOn) {
        if (self) self->ToggleTutLobby(isOn);
    };
    ToggleTutorial[kStepBuildHand] = [self](bool isOn) {
        if (self) self->ToggleTutBuild(isOn);
    };
    isActionsInitialized = true;
}

void DecorTutorialManager::ToggleTutLobby(bool isOn) {
    if (tutLobby) tutLobby->SetActive(isOn);
}

void DecorTutorialManager::ToggleTutBuild(bool isOn) {
    if (tutBuild) tutBuild->SetActive(isOn);
}

bool DecorTutorialManager::IsEligible() {
    return !IsDoneTutorial() && lobby_access::Stars() > 0;
}

void DecorTutorialManager::SwitchStep(int step, bool isOn) {
    GameManager* game = GameManager::Instance.get();
    DecorTutorialManager* tutorial = game ? game->DecorTutorialManager() : nullptr;
    if (!tutorial || step < 0 || step >= static_cast<int>(tutorial->ToggleTutorial.size())) return;
    tutorial->ToggleTutorial[static_cast<size_t>(step)](isOn);
}
