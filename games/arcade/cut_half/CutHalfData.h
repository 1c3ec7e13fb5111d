#pragma once
// The cutting game's authored data: the items of the halves version in level order (outline, colour,
// whether the strip keeps it behind a video), the meat slab of the weight version (outline, colour and
// its weight in kilograms), where the item lies, the knife's vertical limits, the countdown, the clips
// and the cutting line's settings.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct CutHalfItemData {
    std::string name;
    std::vector<engine::Vector2> outline;  // local units, counter-clockwise
    engine::Color color{0.9f, 0.3f, 0.4f, 1};
    bool video = false;  // behind a rewarded video on the strip until watched once
    float mass = 1;
};

// The cutting line's settings (see Linear::Controller).
struct CutHalfLinearData {
    bool addForce = true;
    float addForceAmount = 5;
    bool autocomplete = false;
    float autocompleteDistance = 1;
    bool strippedLinear = false;
    float minVertexDistance = 1;
};

struct CutHalfData {
    float numTime = 30;
    engine::Vector2 itemAt{0, 1.5f};
    float knifeDown = -5.6f, knifeUp = 0.6f;  // the weight version's knife between these heights
    CutHalfItemData meat;
    engine::Vector2 meatAt{0, 0};
    CutHalfLinearData linear;
    std::vector<std::string> clips;
    std::vector<CutHalfItemData> items;
};

CutHalfData LoadCutHalfData(const std::string& relativePath);
CutHalfData ParseCutHalfData(const std::string& jsonText, const std::string& sourceName);
