/*
 * Reads and writes level progress straight through the engine preferences, with a fixed key for
 * each number and a built key for each level reward. The setters store what they are given, with
 * no range check and no update of the other values.
 */
#include "core/player_data/PlayerLevelDataManager.h"

#include "engine/prefs/Prefs.h"

namespace {
constexpr const char* kLevelKey = "_PLAYER_LEVEL_CURRENT_LEVEL";
constexpr const char* kExpKey = "_PLAYER_LEVEL_CURRENT_EXP_";
constexpr const char* kTotalExpKey = "_PLAYER_LEVEL_TOTAL_EXP_";
}  // namespace

int PlayerLevelDataManager::GetLevel() {
    return engine::Prefs::GetInt(kLevelKey, 0);
}
void PlayerLevelDataManager::SetLevel(int level) {
    engine::Prefs::SetInt(kLevelKey, level);
}
float PlayerLevelDataManager::GetCurrentExp() {
    return engine::Prefs::GetFloat(kExpKey, 0.f);
}
void PlayerLevelDataManager::SetCurrentExp(float exp) {
    engine::Prefs::SetFloat(kExpKey, exp);
}
float PlayerLevelDataManager::GetTotalExp() {
    return engine::Prefs::GetFloat(kTotalExpKey, 0.f);
}
void PlayerLevelDataManager::SetTotalExp(float exp) {
    engine::Prefs::SetFloat(kTotalExpKey, exp);
}
// Reading and writing share this builder, so both reach the same key: level 3 gives
// "_REWARD_3_RECEIVED_".
std::string PlayerLevelDataManager::RewardReceivedKey(int level) {
    return "_REWARD_" + std::to_string(level) + "_RECEIVED_";
}
bool PlayerLevelDataManager::IsRewardReceived(int level) {
    return engine::Prefs::GetInt(RewardReceivedKey(level), 0) == 1;
}
void PlayerLevelDataManager::SetRewardReceived(int level) {
    engine::Prefs::SetInt(RewardReceivedKey(level), 1);
}
