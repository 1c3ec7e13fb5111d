#pragma once
// "UnlockModeTest": the mode-unlock popup on a UI controller of its own, with the ad layer started as
// the splash starts it and two callers, A and B, each opening the popup with its own unlock action.
// The line at the top says which action ran; the probes `videos` (the count stored for the mode) and
// `unlocked` (the caller answered, "none" before) tell the same to scripts.
inline constexpr const char* kUnlockModeTestSceneKey = "UnlockModeTest";
void RegisterUnlockModeTestScene();
