#pragma once
// Draw line's scene and the level templates it makes its level from.
#include <string>

// A level template's name, by its place in play order.
std::string DrawLineLevelTemplate(int index);
extern const char* const kDrawLineDataFile;

void RegisterDrawLineScenes();
