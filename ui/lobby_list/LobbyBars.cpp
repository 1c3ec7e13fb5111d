#include "ui/lobby_list/LobbyBars.h"

#include "core/game_manager/GameManager.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/UiController.h"

namespace {
UiController* Ui() {
    GameManager* controller = GameManager::Instance.get();
    return controller ? controller->uiController.get() : nullptr;
}
}  // namespace

namespace LobbyBars {

void ToggleTop(bool isOn) {
    UiController* ui = Ui();
    if (!ui || !ui->UiTop) return;
    ui->UiTop->ToggleTopStar(isOn);
    ui->UiTop->ToggleTopAvatar(isOn);
}

void HideForPlay() {
    ToggleTop(false);
    UiController* ui = Ui();
    if (ui && ui->NavigationBar) ui->NavigationBar->ToggleNavBar(false);
}

}  // namespace LobbyBars
