#pragma once
// Drop toy's authored data: the countdown and the target's range, the clips, the claw's rail and sway,
// the toy pictures (shapes and colours inside one round body), the pegs and slopes the toys fall
// through, the side walls and floor, and the ground piece that carries the exit.
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class DropToyShape { CIRCLE, BOX, STAR, TRIANGLE, DIAMOND };

struct DropToyPictureData {
    DropToyShape shape = DropToyShape::CIRCLE;
    engine::Color color{1, 1, 1, 1};
};

struct DropToySlopeData {
    engine::Vector2 from, to;  // the board's two ends, world units
};

struct DropToyData {
    float numTime = 30;
    int numMin = 2, numMax = 6;  // the target is drawn from [numMin, numMax)
    engine::Color backdrop{0.98f, 0.9f, 0.78f, 1};
    std::string clipDrop = "sfx_drop_toy_drop", clipHit = "sfx_drop_toy_hit", clipExit = "sfx_drop_toy_exit";
    // The claw hangs from its rail at this height and glides from -sway to +sway and back, a side
    // every swaySeconds.
    float clawY = 7.4f, clawSway = 2.2f, clawSwaySeconds = 2.4f;
    float toyRadius = 0.5f, toyBounciness = 0.25f, toyGravity = 2;  // gravity: a scale of the world's
    std::vector<DropToyPictureData> toys;
    float pegRadius = 0.3f;
    std::vector<engine::Vector2> pegs;
    std::vector<DropToySlopeData> slopes;
    float wallX = 6.6f, wallBottom = -7.6f, wallTop = 7.8f;  // the walls at ±wallX; the floor at wallBottom
    // The ground piece: a basket whose floor is the exit, at groundY, moved on x within ±groundRange.
    float groundY = -6.6f, groundRange = 2.5f, groundMoveSeconds = 1, groundWidth = 4.2f, groundWallHeight = 1.6f;
};

DropToyData LoadDropToyData(const std::string& relativePath);
DropToyData ParseDropToyData(const std::string& jsonText, const std::string& sourceName);
