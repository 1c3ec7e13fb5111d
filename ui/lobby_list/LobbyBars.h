#pragma once
// The lobby's top bar (star counter and avatar) and navigation bar around the list: shown in the lobby,
// hidden while a mini-game plays. Reached through the game controller's UI root; nothing happens
// without one.
namespace LobbyBars {

void ToggleTop(bool isOn);
// The top bar's counter and avatar and the navigation bar go away for a game.
void HideForPlay();

}  // namespace LobbyBars
