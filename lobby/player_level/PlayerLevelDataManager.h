#pragma once
// The stored player level, read without the level service (the analytics start-up needs it first).
// Filled in with the player level and experience.
#include "engine/prefs/Prefs.h"

class PlayerLevelDataManager {
public:
    // 0-based level, "_PLAYER_LEVEL_CURRENT_LEVEL", default 0.
    static int GetLevel() { return engine::Prefs::GetInt("_PLAYER_LEVEL_CURRENT_LEVEL", 0); }
};
