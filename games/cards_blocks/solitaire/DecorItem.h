#pragma once
// A decor item as the scene lists it; kept for the scene's authoring, nothing reads it at play.
#include <string>

struct DecorItem {
    std::string name;
    std::string image;  // sprite name
    bool isUnlocked = false;
};
