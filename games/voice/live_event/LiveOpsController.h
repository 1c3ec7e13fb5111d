#pragma once
// The platformer scene's hold on the live event: the active event (always key 0 of its table) and its
// task manager.
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "games/voice/live_event/D_LiveOps.h"
#include "games/voice/live_event/LiveOpsTaskManager.h"

class LiveOpsController : public engine::Behaviour {
public:
    static inline engine::Ref<LiveOpsController> Instance;

    std::map<int, std::shared_ptr<D_LiveOps>> dictData;

    void Awake() override;
    void OnDestroy() override;

    // Takes event 0 as the active one (none without it), hands its tasks to the task manager and gives
    // a shop purchase a stop cut short.
    void Initialize();
    const std::shared_ptr<D_LiveOps>& DataLiveOps() const { return dataLiveOps_; }
    int GetIdData() const { return 0; }
    LiveOpsTaskManager* TaskManager() const { return taskManager_.get(); }

    bool IsEventHappening() const;
    // Some shop entry not yet bought costs no more than the held amount of its currency.
    bool IsAbleToExchangeReward() const;

private:
    std::shared_ptr<D_LiveOps> dataLiveOps_;
    engine::Ref<LiveOpsTaskManager> taskManager_;
};
