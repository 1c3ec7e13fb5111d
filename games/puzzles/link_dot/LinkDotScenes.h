#pragma once
// Link-Dot's scene and the templates its objects are copied from (levels, the line, the burst, the
// notice).
#include <string>

// The level templates' names, in play order, and the others.
std::string LinkDotLevelTemplate(int index);
extern const char* const kLinkDotLineTemplate;
extern const char* const kLinkDotFxTemplate;
extern const char* const kLinkDotNoticeTemplate;
extern const char* const kLinkDotDataFile;

void RegisterLinkDotScenes();
