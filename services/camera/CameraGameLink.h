#pragma once
// What the camera overlay needs of the game controller and the sound manager: the controller's flag
// `GameManager.TurnOnCam` (1 while the in-game overlay is on) and the button click sound.
//
// Stand-in: where the game controller and the sound manager are part of the build, these go through
// them (GameManager::Instance, SoundManager::PlaySoundButton). Until then, and while no game
// controller exists (tests), a flag of this file stands in for TurnOnCam and the click is silent.
namespace camera_game_link {

int TurnOnCam();
void SetTurnOnCam(int value);
void PlaySoundButton();

}  // namespace camera_game_link
