#pragma once
// Red light, green light's scene and its map templates ("LVL_RED_LIGHT/Map_N", from 1).
#include <string>

#include "engine/core/GameObject.h"
#include "games/arcade/green_red_light/GreenRedLightData.h"

std::string GreenRedLightMapTemplate(int index);
void RegisterGreenRedLightScenes();
// Lays one map's pieces (finish line, peels, walls, pads, swinging traps, shields, bombs, bots) under
// `root` and gives it its AllMap.
void BuildGreenRedLightMap(engine::GameObject& root, const GreenRedLightMapData& map);
