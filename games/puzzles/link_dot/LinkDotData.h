#pragma once
// Link-Dot's authored data: the countdown, the clips, the line's width, the six-kind table and the
// level templates in play order (dots, obstacles, and the strokes that solve each, which are also its
// hint picture).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "games/puzzles/link_dot/LinkDotLevel.h"

struct LinkDotDotData {
    TypeDot kind = TypeDot::NONE;
    engine::Vector2 at;
};

struct LinkDotObstacleData {
    engine::Vector2 at;
    engine::Vector2 size{1, 1};
    float angle = 0;  // degrees
};

struct LinkDotLevelData {
    std::vector<LinkDotDotData> dots;
    std::vector<LinkDotObstacleData> obstacles;
    std::vector<std::vector<engine::Vector2>> solution;  // one stroke per pair, dot to partner
    bool hint = true;                                    // the solution is the level's hint picture
};

struct LinkDotData {
    float numTime = 60;
    float lineWidth = 0.3f;
    float dotRadius = 0.45f;
    std::vector<std::string> clips;  // 0: a pair connected, 1: a line failed
    DataLinkDot kinds;
    std::vector<LinkDotLevelData> levels;
};

LinkDotData LoadLinkDotData(const std::string& relativePath);
LinkDotData ParseLinkDotData(const std::string& jsonText, const std::string& sourceName);
