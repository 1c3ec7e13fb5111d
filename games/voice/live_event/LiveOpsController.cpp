/*
 * Picks the active event out of dictData and answers the scene's questions about it. Awake
 * publishes the instance and makes sure a task manager exists. Initialize comes after that and
 * needs dictData filled; until it has found an event, both queries answer false.
 */
#include "games/voice/live_event/LiveOpsController.h"

#include "games/voice/live_event/LiveOpsDataManager.h"
#include "games/voice/live_event/LiveOpsRewards.h"

void LiveOpsController::Awake() {
    Instance = this;
    taskManager_ = gameObject()->GetComponent<LiveOpsTaskManager>();
    if (!taskManager_) taskManager_ = gameObject()->AddComponent<LiveOpsTaskManager>();
}

void LiveOpsController::OnDestroy() {
    // Only the current holder clears the reference: an older controller destroyed after a newer
    // one's Awake leaves the newer one in place.
    if (Instance.get() == this) Instance = nullptr;
}

void LiveOpsController::Initialize() {
    auto found = dictData.find(GetIdData());
    dataLiveOps_ = found == dictData.end() ? nullptr : found->second;
    // Without an event the manager still gets a list, an empty one, so it is not left with an
    // earlier event's tasks.
    if (LiveOpsTaskManager* manager = TaskManager())
        manager->Initialize(dataLiveOps_ ? dataLiveOps_->Tasks() : std::vector<D_LiveOpsTask>{});
    LiveOpsRewards::SettlePendingPurchases();
}

bool LiveOpsController::IsEventHappening() const {
    return dataLiveOps_ && dataLiveOps_->IsHappening();
}

bool LiveOpsController::IsAbleToExchangeReward() const {
    if (!dataLiveOps_) return false;
    for (const InfoRewardLiveOps& reward : dataLiveOps_->Rewards()) {
        if (LiveOpsDataManager::IsLiveOpsRewardReceived(dataLiveOps_->Id(), reward.id)) continue;
        const CurrencyRef& currency = reward.Price().typeCurrency;
        // Holding exactly the price is enough, and an entry priced 0 counts even with nothing
        // held.
        if (currency && reward.Price().amount <= LiveOpsDataManager::GetCurrencyAmount(currency->id))
            return true;
    }
    return false;
}
