#pragma once
// Red light's authored values: the countdown, the runners' speeds, the start and finish lines, the
// clips, the figure's rigs and skin list, and the maps in play order (each a list of its pieces).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct GreenRedLightMapData {
    std::string name;
    std::vector<engine::Vector2> bananas, shields, bots;
    std::vector<std::array<float, 4>> walls;      // x, y, width, height
    std::vector<std::array<float, 4>> teleports;  // pad x, y, exit x, y
    std::vector<engine::Vector2> traps;
    std::vector<engine::Vector3> bombs;    // x, y, delay
};

struct GreenRedLightData {
    float numTime = 60, playerSpeed = 2.4f, botSpeed = 1.5f, startY = -5, finishY = 8;
    std::vector<std::string> clips, rigs, skinNames;
    std::vector<GreenRedLightMapData> maps;
};

extern const char* const kGreenRedLightDataFile;
GreenRedLightData LoadGreenRedLightData(const std::string& relativePath);
GreenRedLightData ParseGreenRedLightData(const std::string& jsonText, const std::string& sourceName);
