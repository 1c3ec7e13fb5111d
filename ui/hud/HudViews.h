#pragma once
// The art-free views of the two in-game HUDs and of the win emoji, as the master scene's UI root
// authors them. Objects are named after the fields they fill ("UIInGameNormal/objRightSide/btnNextLevel").
// What each screen object held before is replaced.
class UiController;
class UIInGameNormal;
class UIInGameChallenge;
class UIInGame;
class DeviceCamera;

// lobbyCamera: the front camera the normal HUD's camera button switches.
void FillUIInGameNormal(UIInGameNormal& hud, DeviceCamera* lobbyCamera);
void FillUIInGameChallenge(UIInGameChallenge& hud, DeviceCamera* lobbyCamera);
void FillUIInGame(UIInGame& emoji);
// All three of the UI root's, those that exist.
void FillHuds(UiController& ui, DeviceCamera* lobbyCamera);
