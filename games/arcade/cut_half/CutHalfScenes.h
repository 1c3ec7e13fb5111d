#pragma once
// The cutting game's two scenes (halves and weight) and the item templates the halves version places.
#include <string>

extern const char* const kCutHalfDataFile;
// The template of the halves version's item n (0-based, level order).
std::string CutHalfItemTemplate(int index);

void RegisterCutHalfScenes();
