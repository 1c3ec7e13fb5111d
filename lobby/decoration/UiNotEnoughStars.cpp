/*
 * Both buttons close the popup without animation; Play then also moves the navigation bar to the
 * level list.
 */
#include "lobby/decoration/UiNotEnoughStars.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "lobby/LobbyAccess.h"
#include "lobby/navigation/NavigationBar.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

void UiNotEnoughStars::Start() {
    UiBuild::OnClick(btnPlay, this, &UiNotEnoughStars::OnClickBtnPlay);
    UiBuild::OnClick(btnNoThanks, this, &UiNotEnoughStars::OnClickBtnNoThanks);
}

void UiNotEnoughStars::OnClickBtnPlay() {
    lobby_access::PlayButtonSound();
    Show(false, false);
    GameManager* game = GameManager::Instance.get();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // The flag goes up before the navigation below, so it is already in place when the list is
    // opened. Without a game or player data the list still opens, just without the flag.
    if (game && data && data->GetIsFirstBack()) game->isFirstBack = true;
    UiController* ui = lobby_access::Ui();
    if (ui && ui->NavigationBar) ui->NavigationBar->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
}

void UiNotEnoughStars::OnClickBtnNoThanks() {
    lobby_access::PlayButtonSound();
    Show(false, false);
}
