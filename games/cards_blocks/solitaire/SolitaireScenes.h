#pragma once
// The solitaire's scene, LVL_KLONDLIKE_SOLI: the mini-game kit's root and shared screens, the table's
// own camera, the thirteen piles laid out for 1080 x 1920, the home screen, the control and info bars,
// and the match, options and leaderboard popups, composed by GameInstaller.

// Registers the scene under its member name.
void RegisterSolitaireScenes();
