#pragma once
// Scalers that adapt an object to screens taller than 16:9, once, when the object starts. The ratio
// r = (16/9) x width / height (17/9 for the fruit variant) is below 1 only on such screens; on any
// other screen nothing changes.
#include "engine/core/GameObject.h"

// r for the screen in use: the window, or the headless canvas.
float TallScreenRatio(float referenceAspect = 16.f / 9.f);

class ScaleFollowScreen : public engine::Behaviour {
public:
    void Start() override;  // enlarged on tall screens: the local scale divided by r
};

class ScaleNguocScreen : public engine::Behaviour {
public:
    void Start() override;  // shrunk on tall screens: the local scale multiplied by r
};

class ScaleNguocFruit : public engine::Behaviour {
public:
    void Start() override;  // as ScaleNguocScreen, with r from 17/9
};
