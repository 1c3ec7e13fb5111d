#pragma once
// Draw line's authored data: the countdown, the outlines' band, the orbit's speeds, the colours, and
// the level templates in play order (the shape, its outlines in canvas pixels, the bar's foot and width,
// the finger's hint swing and the pouring speed).
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class DrawLineShape { TWO_CIRCLES, ONE_CIRCLE, HALF_CIRCLE };

struct DrawLineOutlineData {
    engine::Vector2 at;  // the centre, canvas pixels from the bottom left
    float size = 200;    // the picture's width (and height)
};

struct DrawLineLevelData {
    DrawLineShape shape = DrawLineShape::ONE_CIRCLE;
    std::vector<DrawLineOutlineData> outlines;  // two for two circles, else one
    engine::Color color{0.96f, 0.42f, 0.3f, 1};
    float speedFillBall = 450;  // canvas pixels of bar poured per second
    engine::Vector2 barFoot{170, 420};
    float barWidth = 44;
    // The finger's hint: up and down between these canvas heights, each way in `fingerSeconds`.
    float fingerLow = 560, fingerHigh = 980, fingerSeconds = 1.1f;
};

struct DrawLineData {
    float numTime = 30;
    float ringThickness = 22;
    float orbitSpeeds[3] = {2.2f, 2.8f, 2.2f};  // radians per second, one per phase
    engine::Color guide{1, 1, 1, 0.5f};         // the outlines before they fill
    engine::Color backdrop{0.55f, 0.74f, 0.92f, 1};
    std::vector<DrawLineLevelData> levels;
};

DrawLineData LoadDrawLineData(const std::string& relativePath);
DrawLineData ParseDrawLineData(const std::string& jsonText, const std::string& sourceName);
