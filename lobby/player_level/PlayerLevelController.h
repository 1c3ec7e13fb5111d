#pragma once
// The player's experience level service of the master scene. The experience award and the level-ups
// come with the lobby's meta-game; for now it only becomes the static instance, and reads the stored
// level.
#include "engine/core/GameObject.h"
#include "lobby/player_level/PlayerLevelDataManager.h"

class PlayerLevelController : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerLevelController> Instance;

    int currentLevel = 0;  // 0-based
    float currentExp = 0;
    bool isInit = false;

    // The first call makes this object the static instance; later calls do nothing.
    void InitSingleton() {
        if (isInit) return;
        isInit = true;
        Instance = this;
        currentLevel = PlayerLevelDataManager::GetLevel();
    }
    int DisplayLevel() const { return currentLevel + 1; }
};
