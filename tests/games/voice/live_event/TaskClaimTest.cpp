// A done task's reward: claimed once normally and once more (or doubled) behind a rewarded video.
#include "games/voice/live_event/LiveOpsFixture.h"

namespace {
using Data = LiveOpsDataManager;

// Each claim goes through LiveOpsRewards with the task and the Refresh() callback, and is then
// judged by the currency held, the task's two flags, the refresh count, the logged events and the
// clicks. The video claim runs in two halves: ClaimTaskRewardVideo only makes the request, and
// WatchVideo delivers the outcome, so a test can look at the state in between.
class TaskClaimTest : public LiveOpsTest {
protected:
    int ClaimEvents() const { return EventCount("receive_lo_task_reward"); }
    static int Videos() { return RewardRequests("vr_claim_taskx2_lo"); }
};
}  // namespace

TEST_F(TaskClaimTest, NormalThenVideoPaysTheAmountTwiceInAllAndSetsBothFlags) {
    const D_LiveOpsTask task = Task("win_1", snowflake, 5);
    LiveOpsRewards::ClaimTaskReward(task, Refresh());
    EXPECT_EQ(Held(snowflake), 5);
    EXPECT_TRUE(Data::IsTaskRewardReceived("win_1"));
    EXPECT_FALSE(Data::IsTaskRewardVideoReceived("win_1"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ClaimEvents(), 1);
    EXPECT_EQ(Clicks(), 1);

    // The returned number is how many times the amount will be paid. The normal claim has already
    // paid here, so it is 1 and the total becomes 5 + 1 * 5 = 10; an unclaimed task gives 2.
    EXPECT_EQ(LiveOpsRewards::ClaimTaskRewardVideo(task, Refresh()), 1) << "fixed at the press";
    EXPECT_EQ(Videos(), 1);
    EXPECT_EQ(Held(snowflake), 5) << "nothing before the video pays";
    WatchVideo(true);
    EXPECT_EQ(Held(snowflake), 10);
    EXPECT_TRUE(Data::IsTaskRewardReceived("win_1"));
    EXPECT_TRUE(Data::IsTaskRewardVideoReceived("win_1"));
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(ClaimEvents(), 1) << "the video claim logs nothing";
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(controller->TaskManager()->IsAnyTaskAbleToClaim());
}

TEST_F(TaskClaimTest, VideoFirstPaysTwiceAndClosesTheNormalClaim) {
    const D_LiveOpsTask task = Task("stomp_3", bell, 4);
    controller->TaskManager()->Initialize({task});
    EXPECT_TRUE(controller->TaskManager()->IsAnyTaskAbleToClaim());
    // Nothing was claimed before, so the video stands for both claims: 2 * 4 = 8 bells, and both
    // flags are set by the one payment.
    EXPECT_EQ(LiveOpsRewards::ClaimTaskRewardVideo(task, Refresh()), 2);
    WatchVideo(true);
    EXPECT_EQ(Held(bell), 8);
    EXPECT_TRUE(Data::IsTaskRewardReceived("stomp_3")) << "the normal claim is closed";
    EXPECT_TRUE(Data::IsTaskRewardVideoReceived("stomp_3"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ClaimEvents(), 0);
    EXPECT_FALSE(controller->TaskManager()->IsAnyTaskAbleToClaim());
    EXPECT_EQ(Held(snowflake), 0) << "only the task's own currency";
}

TEST_F(TaskClaimTest, AVideoNotGrantedLeavesTheTaskAsItWas) {
    const D_LiveOpsTask task = Task("ride", snowflake, 3);
    LiveOpsRewards::ClaimTaskRewardVideo(task, Refresh());
    // Without the grant neither the currency nor a flag may change, so that both claims stay open
    // to the player.
    WatchVideo(false);
    EXPECT_EQ(Held(snowflake), 0);
    EXPECT_FALSE(Data::IsTaskRewardReceived("ride"));
    EXPECT_FALSE(Data::IsTaskRewardVideoReceived("ride"));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(TaskClaimTest, AVideoThatPaysAfterThePopupIsGoneStillPaysOnceWithoutTheRefresh) {
    const D_LiveOpsTask task = Task("win_1", snowflake, 5);
    LiveOpsRewards::ClaimTaskRewardVideo(task, Refresh());
    // The popup goes while the video is still pending. The payment must not depend on it: 2 * 5 =
    // 10 arrives, and only the refresh is dropped.
    engine::Destroy(popup);
    WatchVideo(true);
    EXPECT_EQ(Held(snowflake), 10);
    EXPECT_TRUE(Data::IsTaskRewardVideoReceived("win_1"));
    EXPECT_EQ(refreshes, 0);

    // A second request for the same task (a stale row) finds the video flag when it pays.
    popup = engine::GameObject::Create("PopupLiveOps");
    ASSERT_TRUE(VideoReady());
    LiveOpsRewards::ClaimTaskRewardVideo(task, Refresh());
    // The video flag is checked at payment and not just at the request, which is why the total
    // stays 10.
    WatchVideo(true);
    EXPECT_EQ(Held(snowflake), 10);
    EXPECT_EQ(refreshes, 0);

    UseStore();  // read back as the next start finds it
    EXPECT_EQ(Held(snowflake), 10);
    EXPECT_TRUE(Data::IsTaskRewardReceived("win_1"));
}
