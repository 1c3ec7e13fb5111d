#pragma once
// The flying chicken's authored values (data/games/flying_chicken/flying_chicken.json): the speeds, the
// landing sounds, the chicken models with the chooser's picture of each, the chooser's keys, the ground
// piece, the holder's wobble and the prompts. A bad field is reported with the file and left at its
// default.
#include <string>
#include <vector>

#include "engine/core/Math.h"

inline constexpr const char* kFlyingChickenDataFile = "games/flying_chicken/flying_chicken.json";

struct ChickenSkinData {
    std::string model;    // data/models/NAME.json
    std::string picture;  // the chooser's picture of it
    engine::Color body{1, 1, 1, 1};
    engine::Color accent{0.9f, 0.2f, 0.2f, 1};  // the picture's second colour
};

struct FlyingChickenData {
    float moveSpeed = 5;
    float riseSpeedMultiplier = 10;
    float fallSpeed = 5;
    std::vector<std::string> clips{"sfx_chicken_land_1", "sfx_chicken_land_2"};
    std::vector<ChickenSkinData> skins;  // 0 the default chicken
    std::string textNameLvl = "chicken_fly";
    std::string textVideo = "video_skin_chicken_fly";
    std::string ground = "chicken_ground";
    engine::Vector3 wobble{0.2f, 0.25f, 0};  // the holder's swing at the ceiling, local units
    float wobbleSeconds = 0.25f;
    std::string promptText = "SING TO FLY!";
    std::string hintText = "Shout to fly up, stop to glide!";
    std::string warningText = "The chicken needs your microphone. Tap to allow it.";
};

FlyingChickenData LoadFlyingChickenData(const std::string& file = kFlyingChickenDataFile);
