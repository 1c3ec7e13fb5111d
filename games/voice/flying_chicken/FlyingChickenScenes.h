#pragma once
#include <string>

// The flying chicken's scene under LVL_CHICKEN_FLY's key, and its chicken templates.
void RegisterFlyingChickenScenes();

// The template of chicken `index` ("FlyingChicken/Chicken<index>").
std::string ChickenTemplateName(int index);
