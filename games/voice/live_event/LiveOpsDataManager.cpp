/*
 * Maps the event's progress onto integer preferences. The helpers at the top build the key texts
 * and give flags one meaning, and the public methods join a key with a read or a write. Nothing is
 * cached, and no rule between values is enforced: marking a task done does not touch its progress,
 * so callers keep related values in step.
 */
#include "games/voice/live_event/LiveOpsDataManager.h"

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"

namespace {
bool Flag(const std::string& key) {
    return engine::Prefs::GetInt(key, 0) == 1;
}
// Flags go one way: no method here sets one back to 0.
void SetFlag(const std::string& key) {
    engine::Prefs::SetInt(key, 1);
}
// For event "spring" and level 2 this is "LiveOps_spring_Level_2_unlocked". The key texts are the
// storage format: changing one makes values already stored read as 0.
std::string LevelUnlockedKey(const std::string& idLiveOps, int index) {
    return fmt::format("LiveOps_{0}_Level_{1}_unlocked", idLiveOps, index);
}
// Event and level both come last here, unlike in the unlocked key: "LiveOps_Level_Won_spring_2".
std::string LevelWonKey(const std::string& idLiveOps, int index) {
    return fmt::format("LiveOps_Level_Won_{0}_{1}", idLiveOps, index);
}
std::string RewardReceivedKey(const std::string& idLiveOps, const std::string& idReward) {
    return "LiveOps_" + idLiveOps + "_" + idReward + "_Reward_Received";
}
std::string CurrencyKey(const std::string& id) {
    return "Live_Ops_Currency_" + id;
}
// The suffix brings its own underscore: "jump" with "_Done" gives "Task_jump_Done".
std::string TaskKey(const std::string& id, const char* what) {
    return "Task_" + id + what;
}
}  // namespace

bool LiveOpsDataManager::IsLiveOpsLevelUnlocked(const std::string& idLiveOps, int index) {
    return Flag(LevelUnlockedKey(idLiveOps, index));
}
void LiveOpsDataManager::SetLiveOpsLevelUnlocked(const std::string& idLiveOps, int index) {
    SetFlag(LevelUnlockedKey(idLiveOps, index));
}
bool LiveOpsDataManager::IsEventLevelWon(const std::string& idLiveOps, int index) {
    return Flag(LevelWonKey(idLiveOps, index));
}
void LiveOpsDataManager::SetEventLevelWon(const std::string& idLiveOps, int index) {
    SetFlag(LevelWonKey(idLiveOps, index));
}
bool LiveOpsDataManager::IsLiveOpsRewardReceived(const std::string& idLiveOps, const std::string& idReward) {
    return Flag(RewardReceivedKey(idLiveOps, idReward));
}
void LiveOpsDataManager::SetLiveOpsRewardReceived(const std::string& idLiveOps, const std::string& idReward) {
    SetFlag(RewardReceivedKey(idLiveOps, idReward));
}

// A currency that was never stored counts as 0.
int LiveOpsDataManager::GetCurrencyAmount(const std::string& id) {
    return engine::Prefs::GetInt(CurrencyKey(id), 0);
}
// Stores the amount as given, without a range check; adding and subtracting is up to the caller.
void LiveOpsDataManager::SetCurrencyAmount(const std::string& id, int amount) {
    engine::Prefs::SetInt(CurrencyKey(id), amount);
}

int LiveOpsDataManager::GetTaskProgress(const std::string& id) {
    return engine::Prefs::GetInt(TaskKey(id, "_Current_Progress"), 0);
}
void LiveOpsDataManager::SetTaskProgress(const std::string& id, int progress) {
    engine::Prefs::SetInt(TaskKey(id, "_Current_Progress"), progress);
}
bool LiveOpsDataManager::IsTaskDone(const std::string& id) {
    return Flag(TaskKey(id, "_Done"));
}
void LiveOpsDataManager::SetTaskDone(const std::string& id) {
    SetFlag(TaskKey(id, "_Done"));
}
bool LiveOpsDataManager::IsTaskRewardReceived(const std::string& id) {
    return Flag(TaskKey(id, "_Reward_Received"));
}
void LiveOpsDataManager::SetTaskRewardReceived(const std::string& id) {
    SetFlag(TaskKey(id, "_Reward_Received"));
}
// Kept apart from the plain reward flag, so a task can have its plain reward taken and its video
// reward still open.
bool LiveOpsDataManager::IsTaskRewardVideoReceived(const std::string& id) {
    return Flag(TaskKey(id, "_Video_Reward_Received"));
}
void LiveOpsDataManager::SetTaskRewardVideoReceived(const std::string& id) {
    SetFlag(TaskKey(id, "_Video_Reward_Received"));
}
