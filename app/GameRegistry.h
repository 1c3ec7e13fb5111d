#pragma once
// Registers the game's scenes and templates, and names the scene the app starts in.
#include <string>

void RegisterGame();
std::string StartSceneKey();
// The player's data directory of this run (saves, logs, shots).
extern std::string appDataDir;
