#pragma once
// The stored player level, experience and received level rewards: one preference key each, read and
// written at the moment of the call, so the analytics start-up and the lobby can read the level without
// the level service. Keys are part of every player's saved data: never rename one.
#include <optional>
#include <string>

class PlayerLevelDataManager {
public:
    // 0-based level, "_PLAYER_LEVEL_CURRENT_LEVEL", default 0.
    static int GetLevel();
    static void SetLevel(int level);
    // Experience inside the current level, "_PLAYER_LEVEL_CURRENT_EXP_", default 0.
    static float GetCurrentExp();
    static void SetCurrentExp(float exp);
    // "_PLAYER_LEVEL_TOTAL_EXP_": kept with the others; nothing reads or writes it.
    static float GetTotalExp();
    static void SetTotalExp(float exp);
    // "_REWARD_<level>_RECEIVED_": 1 once the 0-based level's rewards were granted.
    static bool IsRewardReceived(int level);
    static void SetRewardReceived(int level);

    static std::string RewardReceivedKey(int level);

    // The level the player sees, from the lobby's level keeper while one runs; none without it. The
    // keeper installs this reading from its own source file.
    static inline std::optional<int> (*runningDisplayLevel)() = nullptr;
    static std::optional<int> RunningDisplayLevel() {
        return runningDisplayLevel ? runningDisplayLevel() : std::nullopt;
    }
};
