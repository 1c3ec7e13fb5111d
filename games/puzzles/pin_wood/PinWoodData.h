#pragma once
// Pin wood's authored data: the countdown, the target range after the first win, the waiting pin's
// place and the pole's rise, the pictures (pins, the pole's segment, the cats' themes of three living
// and three struck cats), the cats' perches and how they hop, and the clips.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Textures.h"

struct PinWoodPicture {
    std::string name;  // the picture's name; drawn from the recipe unless a file of that name exists
    engine::TextureRecipe recipe;
};

struct PinWoodTheme {
    std::vector<PinWoodPicture> live;  // one a cat, in the cats' order
    std::vector<PinWoodPicture> die;   // the same cats struck
};

struct PinWoodCatPlace {
    float x = -4;
    float height = 2;  // of its centre above the pins' line while it perches
};

struct PinWoodData {
    float numTime = 75;
    int numMin = 10, numMax = 20;  // the target's range after the first win; numMax is never drawn
    engine::Vector3 posStart{-6.8f, -6, 0};
    float offsetY = 1.5f;
    std::vector<PinWoodPicture> pins;
    PinWoodPicture segment;
    std::vector<PinWoodTheme> themes;
    std::vector<PinWoodCatPlace> cats;
    engine::Vector2 catSize{0.75f, 1.4f};
    float catMass = 1;
    float catGravityScale = 0.3f;
    float catDamping = 2;
    std::string clipPinHit, clipHit, clipCat;
};

PinWoodData LoadPinWoodData(const std::string& relativePath);
PinWoodData ParsePinWoodData(const std::string& jsonText, const std::string& sourceName);
// Makes every picture the data names drawable by its name.
void DefinePinWoodPictures(const PinWoodData& data);
