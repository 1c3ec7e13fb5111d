#pragma once
// The scene controller of a mini-game that needs nothing of the base beyond registering.
#include "core/level/LevelManager.h"

class LobbyManager : public LevelManager {
public:
    void StartLevel() override {}
};
