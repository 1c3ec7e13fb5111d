#pragma once
// What the lobby's bars and modes reach of the game at every use: the UI root, the star balance and
// the button sound. Each answers quietly while the piece is not there (start-up, tests).
class UiController;

namespace lobby_access {

UiController* Ui();
int Stars();
void PlayButtonSound();

}  // namespace lobby_access
