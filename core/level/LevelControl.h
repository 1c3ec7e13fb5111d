#pragma once
// The level label of a level-numbered mini-game: shows "LEVEL n" from the level stored under its key.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class LevelControl : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;
    std::string LEVEL_KEY = "CurrentLevel";  // the scene may give another key
    int levelNow = 0;                        // 0-based, as stored

    // Shows the label with the stored level ("LEVEL 1" when nothing is stored).
    void Init();
    int GetLevel() const;
    // Stores the level after the one shown.
    void SetNextLevel();
    void HideLevel();
};
