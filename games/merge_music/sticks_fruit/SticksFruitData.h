#pragma once
// The sticks puzzle's authored values: the countdown, the clips, the sticks and their points, the
// falling row's start, the fruit's size, one look per level, and the pop a level-up replays.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "games/merge_music/sticks_fruit/SticksFruit.h"

inline constexpr const char* kSticksFruitDataFile = "games/sticks_fruit/sticks_fruit.json";

struct SticksFruitStickData {
    engine::Vector2 at;                 // the stick's middle, on the board
    engine::Vector2 firstPoint{0, -3.9f};  // the bottom fruit's place, from the stick's middle
    engine::Vector2 outPoint{0, 4.9f};     // where a lifted run waits, from the stick's middle
    float height = 9;                      // the rod drawn and tapped
};

struct SticksFruitData {
    float numTime = 90;
    std::vector<std::string> clips;  // 0 lift and put, 1 merge, 2 warning
    std::vector<SticksFruitStickData> sticks;
    engine::Vector2 fallPoint{-3, 6.65f};
    float fruitDiameter = 1.2f;
    std::vector<Game9::LevelLook> levels;
    float popScale = 1.3f;  // the level-up pop: from this scale back to 1
    float popSeconds = 0.25f;
};

// Every bad field is reported with the file and left at its default; fewer than two sticks or no level
// look leaves the defaults' board (five sticks, eight looks).
SticksFruitData LoadSticksFruitData(const std::string& relativePath);
SticksFruitData ParseSticksFruitData(const std::string& jsonText, const std::string& sourceName);
