#pragma once
// The player's experience level, one for the whole app: every full 100 experience raise the 0-based
// level by one; the player sees DisplayLevel (level + 1). A master-scene service with a static
// instance; the level and experience are stored by PlayerLevelDataManager at every change.
#include <memory>
#include <vector>

#include "core/player_data/PlayerLevelDataManager.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "lobby/player_level/D_PlayerLevel.h"

class PlayerLevelController : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerLevelController> Instance;
    static constexpr float kExpPerLevel = 100;

    bool isInit = false;
    float currentExp = 0;  // inside the current level: 0 up to, not including, 100
    int currentLevel = 0;  // 0-based
    // Set in the scene; the authored asset is read on first use when it is not.
    std::shared_ptr<D_PlayerLevel> dataPlayerLevel;
    engine::Event<int> OnLevelUp;  // the new 0-based level, once per level gained

    // The first call makes this object the static instance; later calls do nothing. The game
    // controller calls it at its creation and whenever the lobby opens.
    void InitSingleton();
    // Loads the stored level and experience, then grants the rewards of any level already reached
    // whose rewards never were (an app closed between a level-up and its reward window).
    void Start() override;
    void OnDestroy() override;

    int Level() const { return currentLevel; }
    float CurrentExp() const { return currentExp; }
    int DisplayLevel() const { return currentLevel + 1; }
    const D_PlayerLevel& DataPlayerLevel();

    // Credits experience and raises one level-up per 100; no ceiling here (the experience panel keeps
    // the maximum). A negative or non-finite amount is refused.
    void AddExp(float amount, int& numberOfLevelUp);
    // Whole steps of expToLevel in `exp` become levels; the remainder is stored after each step.
    int GetNumberOfLevelUp(float& exp, float expToLevel);
    // The level's rewards, when it has some; `rewards` is emptied otherwise.
    bool IsHaveRewards(int level, std::vector<DataLevelReward>& rewards);
    bool IsMaxLevel();
    float GetExpRequiredToLevelUp() const { return kExpPerLevel; }
    void IncreaseLevel();
    void SaveLevel(int level);
    void SendAnalytics(int level);

private:
    void GrantMissedRewards();
    void RaiseLevelUps(int numberOfLevelUp);
    int saveLevelListener_ = 0;
    int analyticsListener_ = 0;
};
