#pragma once
// The sticks fruit puzzle's scene, under its LEVEL_NAME member, and the fruit template it pools.
#include <string>

inline constexpr const char* kSticksFruitTemplate = "LVL_STICKS_FRUIT/Fruit";

void RegisterSticksFruitScenes();
