/*
 * Keeps the running level and experience and turns awards into level-up events. AddExp adds the
 * amount, GetNumberOfLevelUp cuts off whole levels and stores the remainder, and RaiseLevelUps
 * raises the level and fires OnLevelUp once per step. Saving the level and reporting it are
 * listeners that Start attaches, so Start has to run before any award: earlier level-ups would not
 * be saved, and loading would overwrite them.
 */
#include "lobby/player_level/PlayerLevelController.h"

#include <cmath>
#include <string>

#include "core/data/D_Avatars.h"
#include "core/helpers/SaturatingMath.h"
#include "engine/util/Log.h"
#include "lobby/level_reward/LevelRewards.h"
#include "services/analytics/Analytics.h"

namespace {
// Far beyond any authored award; keeps a corrupt amount from raising events for ever.
constexpr int kMaxLevelUpsPerAward = 1000;

// The screens and services below the lobby read the running keeper's level through the stored level's
// link.
[[maybe_unused]] const bool kLinkedBelow = [] {
    // Instance is looked up at each call, so the answer is empty before InitSingleton and again
    // after OnDestroy.
    PlayerLevelDataManager::runningDisplayLevel = []() -> std::optional<int> {
        if (PlayerLevelController* level = PlayerLevelController::Instance.get())
            return level->DisplayLevel();
        return std::nullopt;
    };
    return true;
}();
}  // namespace

void PlayerLevelController::InitSingleton() {
    if (isInit) return;
    isInit = true;
    Instance = this;
}

void PlayerLevelController::Start() {
    currentLevel = PlayerLevelDataManager::GetLevel();
    currentExp = PlayerLevelDataManager::GetCurrentExp();
    saveLevelListener_ = OnLevelUp.AddListener(this, [this](int level) { SaveLevel(level); });
    analyticsListener_ = OnLevelUp.AddListener(this, [this](int level) { SendAnalytics(level); });
    // Comes last because it compares against the level loaded above.
    GrantMissedRewards();
}

void PlayerLevelController::OnDestroy() {
    OnLevelUp.RemoveListener(saveLevelListener_);
    OnLevelUp.RemoveListener(analyticsListener_);
    // Another controller may hold the instance by now; destroying this one must not clear it.
    if (Instance.get() == this) Instance = nullptr;
}

const D_PlayerLevel& PlayerLevelController::DataPlayerLevel() {
    // The avatar table is needed only while parsing, so the temporary pointer may end with this
    // statement.
    if (!dataPlayerLevel) dataPlayerLevel = LoadDPlayerLevel(LoadDAvatars().get());
    return *dataPlayerLevel;
}

// Granting is idempotent, so a level whose window was shown but not marked loses nothing either.
void PlayerLevelController::GrantMissedRewards() {
    for (const auto& [level, rewards] : DataPlayerLevel().dictRewardLevelBased) {
        if (level > currentLevel || rewards.empty() || PlayerLevelDataManager::IsRewardReceived(level))
            continue;
        LevelRewards::Grant(rewards);
        // A level is marked only once all its rewards are available; otherwise the next Start
        // tries again.
        if (LevelRewards::AllAvailable(rewards)) PlayerLevelDataManager::SetRewardReceived(level);
    }
}

void PlayerLevelController::AddExp(float amount, int& numberOfLevelUp) {
    numberOfLevelUp = 0;
    if (!std::isfinite(amount) || amount < 0) {
        engine::Log::Error("PlayerLevelController: refused an experience award of {}", amount);
        return;
    }
    currentExp += amount;
    // With 30 held, an award of 250 makes 280, which leaves 80 and returns 2. The remainder is
    // stored before the first level-up event, so listeners already see it in currentExp.
    numberOfLevelUp = GetNumberOfLevelUp(currentExp, kExpPerLevel);
    RaiseLevelUps(numberOfLevelUp);
}

int PlayerLevelController::GetNumberOfLevelUp(float& exp, float expToLevel) {
    int levels = 0;
    if (expToLevel > 0) {
        // The cap also ends the loop for huge floats, where subtracting 100 no longer changes the
        // value.
        while (exp >= expToLevel && levels < kMaxLevelUpsPerAward) {
            exp -= expToLevel;
            PlayerLevelDataManager::SetCurrentExp(exp);
            ++levels;
        }
        if (exp >= expToLevel) {
            engine::Log::Error("PlayerLevelController: an award of more than {} levels; the rest is dropped",
                               kMaxLevelUpsPerAward);
            // Brings the rest back under one level: 150030 gives 1000 levels, leaves 50030, and 30
            // is kept.
            exp = std::fmod(exp, expToLevel);
        }
    }
    PlayerLevelDataManager::SetCurrentExp(exp);
    return levels;
}

void PlayerLevelController::RaiseLevelUps(int numberOfLevelUp) {
    for (int i = 0; i < numberOfLevelUp; ++i) {
        // The field is raised before each event, so going from 3 by two levels sends 4 and then 5,
        // with currentLevel matching each time.
        currentLevel = SaturatingAdd(currentLevel, 1);
        OnLevelUp.Invoke(currentLevel);
    }
}

bool PlayerLevelController::IsHaveRewards(int level, std::vector<DataLevelReward>& rewards) {
    if (!DataPlayerLevel().IsLevelHaveRewards(level)) {
        rewards.clear();
        return false;
    }
    rewards = DataPlayerLevel().GetLevelRewards(level);
    return true;
}

bool PlayerLevelController::IsMaxLevel() {
    // With a ceiling of 9 this turns true at level 9, which the player sees as 10.
    return DataPlayerLevel().maxLevel <= static_cast<float>(currentLevel);
}

void PlayerLevelController::IncreaseLevel() {
    // Leaves the experience as it stands; the listeners save and report as for an earned level.
    RaiseLevelUps(1);
}

void PlayerLevelController::SaveLevel(int level) {
    PlayerLevelDataManager::SetLevel(level);
}

// The property carries the display level; it is read from the field, which the level-up set first.
void PlayerLevelController::SendAnalytics(int /*level*/) {
    Analytics::SetLevelReach(std::to_string(currentLevel + 1));
}
