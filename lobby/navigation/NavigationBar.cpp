#include "lobby/navigation/NavigationBar.h"

#include "core/game_manager/GameManager.h"
#include "ui/UiController.h"

void NavigationBar::OnClickBtnNavBar(TypeMenu typeMenu) {
    isStarted = true;
    if (typeMenu != TypeMenu::LIST_LEVEL) return;  // the decoration mode and the blind bag do not exist yet
    currentMenu = typeMenu;
    GameManager* controller = GameManager::Instance.get();
    if (!controller || !controller->uiController) return;
    ++listOpenCount;
    controller->uiController->OpenChooseLevel(true);
}

void NavigationBar::ToggleNavBar(bool isOn) {
    gameObject()->SetActive(isOn);
}
