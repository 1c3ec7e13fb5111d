// The end-game reward track on the rewards popup and the reward popup: the progress of a step, the
// wrap past the last reward, a track with nothing in it or a step of no wins, and what the video,
// claim and close do.
#include "GoldScreensFixture.h"
#include "ui/framework/RewardPopups.h"

namespace {

// Runs the end-game reward track through two popups that work on one store. The progress popup
// adds a win when it is shown and writes the result back, so successive shows build on each other.
// The reward popup pays out and moves the index to the next reward. Pressing its video button only
// requests the video; the grant waits for PayVideo, which lets a test close the popup in between.
class RewardTrackTest : public GoldScreensTest {
protected:
    PopupShowRewards* Popup(std::vector<RewardEndGame> rewards) {
        store->DataRewardEndGame->Datas = std::move(rewards);
        PopupShowRewards* popup = GoldTemplates::InstantiatePopupShowRewards(canvas);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // One more win shown, its count-up done.
    std::string ShowOnce(PopupShowRewards* popup) {
        popup->Show(true, false);
        // The percentage counts up after the popup opens, so reading it sooner could catch a
        // number still on its way.
        Seconds(1.1);
        std::string shown = popup->track.txtProcessReward->text;
        popup->Show(false, false);
        return shown;
    }
};

// The percentage is cut, not rounded: 2 of 3 wins is 66.67 and shows as 66%. The third win leaves
// the bar full while the stored progress is already 0, so the fourth show starts at 33%.
TEST_F(RewardTrackTest, AThreeWinRewardShowsAThirdEachWinAndStartsAgain) {
    PopupShowRewards* popup = Popup({{TypeEquipment::Mask, 1, 3, 100}});
    EXPECT_EQ(ShowOnce(popup), "33%");
    EXPECT_EQ(store->GetProcessReceiveRewardEndGame(), 1);
    EXPECT_EQ(ShowOnce(popup), "66%");
    EXPECT_EQ(ShowOnce(popup), "100%");
    EXPECT_FLOAT_EQ(popup->track.imgProcessReward->fillAmount, 1);
    EXPECT_EQ(store->GetProcessReceiveRewardEndGame(), 0);
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 0);  // the reward popup advances it, not the display
    EXPECT_EQ(ShowOnce(popup), "33%");
}

TEST_F(RewardTrackTest, AnIndexPastTheListShowsTheFirstRewardAndStoresZero) {
    PopupShowRewards* popup = Popup({{TypeEquipment::Mask, 1, 2, 100}, {TypeEquipment::Mask, 2, 4, 100}});
    // Index 2 is one past a list of two. 50% is 1 of the first reward's 2 wins; the second reward
    // would have shown 25%.
    store->SetCurrentIndexRewardEndGame(2);
    EXPECT_EQ(ShowOnce(popup), "50%");
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 0);
    EXPECT_EQ(popup->track.iconReward->sprite, "icon_mask_1");
}

TEST_F(RewardTrackTest, AnOwnedSkinShowsTheCoinAndItsGold) {
    PopupShowRewards* popup = Popup({{TypeEquipment::Mask, 2, 3, 140}});
    store->SetUnlockSkin(TypeEquipment::Mask, 2);
    popup->Show(true, false);
    EXPECT_EQ(popup->track.iconReward->sprite, "icon_coin");
    EXPECT_EQ(popup->track.iconRewardBg->sprite, "icon_coin");
    EXPECT_TRUE(popup->track.txtCoinReward->gameObject()->activeSelf());
    EXPECT_EQ(popup->track.txtCoinReward->text, "+140");
}

// An empty track read "the reward at the index" of nothing; a step of 0 wins divided by it.
TEST_F(RewardTrackTest, AnEmptyTrackShowsNoBlockAndAStepOfNoWinsCountsAsOne) {
    {
        SCOPED_TRACE("empty");
        PopupShowRewards* popup = Popup({});
        popup->Show(true, false);
        Seconds(1.1);
        EXPECT_FALSE(popup->track.root->activeSelf());
        EXPECT_EQ(store->GetProcessReceiveRewardEndGame(), 0);
        EXPECT_TRUE(Logged("no rewards to show"));
    }
    {
        SCOPED_TRACE("no wins");
        // One win over a step counted as 1 gives 100%, so the first show completes the reward and
        // the progress returns to 0.
        PopupShowRewards* popup = Popup({{TypeEquipment::Mask, 1, 0, 100}});
        EXPECT_EQ(ShowOnce(popup), "100%");
        EXPECT_EQ(store->GetProcessReceiveRewardEndGame(), 0);
        EXPECT_TRUE(Logged("counts as 1"));
    }
}

class RewardPopupTest : public GoldScreensTest {
protected:
    PopupRewardEndGame* Open(const RewardEndGame& reward, TypeDialogReward type) {
        PopupRewardEndGame* popup = GoldTemplates::InstantiatePopupRewardEndGame(canvas);
        popup->showAdsReward = Videos();
        popup->Init(reward, type);
        popup->Show(true, false);
        Frames(1);
        return popup;
    }
};

TEST_F(RewardPopupTest, TheVideoGivesTheSkinOrItsGoldAndAdvancesTheTrack) {
    const RewardEndGame reward{TypeEquipment::Mask, 3, 2, 150};
    // Both start values differ from the expected ones, index 1 to 2 and progress 2 to 0, so a
    // payout that left either alone would fail.
    store->SetCurrentIndexRewardEndGame(1);
    store->SetProcessReceiveRewardEndGame(2);
    PopupRewardEndGame* popup = Open(reward, TypeDialogReward::END_GAME);
    EXPECT_TRUE(popup->btnVideo->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btnClaim->gameObject()->activeSelf());
    popup->OnClickBtnVideo();
    EXPECT_EQ(placements, std::vector<std::string>{"video_reward_end_game"});
    PayVideo();
    EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::Mask, 3));
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::Mask), 3);
    EXPECT_EQ(wallet.GetGold(), 0);
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 2);
    EXPECT_EQ(store->GetProcessReceiveRewardEndGame(), 0);

    popup = Open(reward, TypeDialogReward::END_GAME);  // owned now
    EXPECT_EQ(popup->txtCoinReplace->text, "+150");
    // Skin 3 came with the first video, so this one pays the reward's 150 gold and moves the index
    // from 2 to 3.
    popup->OnClickBtnVideo();
    PayVideo();
    EXPECT_EQ(wallet.GetGold(), 150);
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 3);
}

TEST_F(RewardPopupTest, AVideoThatPaysAfterTheCloseGivesNothing) {
    PopupRewardEndGame* popup = Open({TypeEquipment::Mask, 3, 2, 150}, TypeDialogReward::END_GAME);
    popup->OnClickBtnVideo();
    // Hides the popup without OnClickBtnClose, which can advance the track itself, so an index
    // still at 0 shows that the late payment changed nothing.
    popup->Show(false, false);
    PayVideo();
    EXPECT_FALSE(store->GetUnlockSkin(TypeEquipment::Mask, 3));
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 0);
}

}  // namespace
