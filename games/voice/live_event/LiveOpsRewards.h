#pragma once
// What the event popup's task and shop rows do when pressed: the normal claim of a task, the doubled
// claim behind a rewarded video, and a shop purchase. Each opens with the button sound and ends with
// the popup's refresh.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "games/voice/live_event/InfoRewardLiveOps.h"
#include "games/voice/live_event/LiveOpsTask.h"

class D_LiveOps;

// The popup's refresh, run only while the popup still exists: a video's reward may arrive after the
// scene that asked for it is gone.
struct PopupRefresh {
    engine::Ref<engine::Object> popup;
    std::function<void()> refresh;
    void operator()() const {
        if (popup && refresh) refresh();
    }
};

class LiveOpsRewards {
public:
    // Adds the reward to its currency and marks the task claimed; logs "receive_lo_task_reward".
    static void ClaimTaskReward(const D_LiveOpsTask& task, const PopupRefresh& refresh);
    // Asks for the "vr_claim_taskx2_lo" video. The multiplier is fixed now: 1 after the normal claim,
    // else 2. When the video pays (and the task was not video-claimed meanwhile) multiplier x amount is
    // added and both flags are set. The multiplier fixed is returned.
    static int ClaimTaskRewardVideo(const D_LiveOpsTask& task, const PopupRefresh& refresh);
    // Buys a shop entry of the event, or shows "NOT ENOUGH <CURRENCY>!" and changes nothing.
    static void PurchaseReward(const D_LiveOps& event, const InfoRewardLiveOps& reward,
                               const PopupRefresh& refresh);
    // Finishes every purchase a stop cut short, once; the number finished.
    static int SettlePendingPurchases();

    // The purchase's record among the pending grants (written before the price is taken).
    static constexpr const char* kPendingKind = "live_ops_reward";
    static std::string PendingId(const std::string& idLiveOps, const std::string& idReward);
};
