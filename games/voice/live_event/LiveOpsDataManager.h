#pragma once
// The live event's stored progress, one integer key per value, written at once. Level, win and shop
// keys carry the event's id; task and currency keys carry only their own id, so a later event that
// reuses a task or a currency carries on with its progress and amount. Flags read true only when
// exactly 1.
#include <string>

class LiveOpsDataManager {
public:
    static bool IsLiveOpsLevelUnlocked(const std::string& idLiveOps, int index);
    static void SetLiveOpsLevelUnlocked(const std::string& idLiveOps, int index);
    static bool IsEventLevelWon(const std::string& idLiveOps, int index);
    static void SetEventLevelWon(const std::string& idLiveOps, int index);
    static bool IsLiveOpsRewardReceived(const std::string& idLiveOps, const std::string& idReward);
    static void SetLiveOpsRewardReceived(const std::string& idLiveOps, const std::string& idReward);

    static int GetCurrencyAmount(const std::string& id);
    static void SetCurrencyAmount(const std::string& id, int amount);  // replaces the stored amount

    static int GetTaskProgress(const std::string& id);
    static void SetTaskProgress(const std::string& id, int progress);
    static bool IsTaskDone(const std::string& id);
    static void SetTaskDone(const std::string& id);
    static bool IsTaskRewardReceived(const std::string& id);
    static void SetTaskRewardReceived(const std::string& id);
    static bool IsTaskRewardVideoReceived(const std::string& id);
    static void SetTaskRewardVideoReceived(const std::string& id);
};
