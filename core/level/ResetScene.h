#pragma once
// Restarts the game: the first scene of the build list replaces every loaded scene. Nothing calls it.
#include "engine/core/GameObject.h"

class ResetScene : public engine::Behaviour {
public:
    void Reset();
};
