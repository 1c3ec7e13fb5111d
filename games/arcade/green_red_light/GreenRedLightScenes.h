#pragma once
// Red light, green light's scene and its map templates ("LVL_RED_LIGHT/Map_N", from 1).
#include <string>

std::string GreenRedLightMapTemplate(int index);
void RegisterGreenRedLightScenes();
