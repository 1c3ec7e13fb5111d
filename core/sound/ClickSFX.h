#pragma once
// Gives the button on the same object the shared click sound.
#include "engine/core/GameObject.h"

class ClickSFX : public engine::Behaviour {
public:
    void Awake() override;
};
