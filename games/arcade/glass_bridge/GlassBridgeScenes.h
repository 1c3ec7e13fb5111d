#pragma once
// The glass bridge's scene and its four theme templates ("LVL_GLASS_BRIDGE/Theme_N", from 1).
#include <string>

std::string GlassBridgeThemeTemplate(int index);
void RegisterGlassBridgeScenes();
