#pragma once
// Toilet picking's play field with a chosen level, before the game's round exists: the scene
// "ToiletPickingTest_<index>" builds the level of that 0-based index (past the authored list, a rotation
// level) with the real waiting room, toilets and guests, for scripts and screenshots.
#include <string>

std::string ToiletPickingTestSceneKey(int levelIndex);
void RegisterToiletPickingTestScenes();
