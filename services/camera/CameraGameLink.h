#pragma once
// What the camera overlay needs of the game controller and the sound manager: the controller's flag
// `GameManager.TurnOnCam` (1 while the in-game overlay is on) and the button click sound.
//
// These go through GameManager::Instance and SoundManager::PlaySoundButton; while no game controller
// exists (tests), a flag of this file stands in for TurnOnCam.
namespace camera_game_link {

int TurnOnCam();
void SetTurnOnCam(int value);
void PlaySoundButton();

}  // namespace camera_game_link
