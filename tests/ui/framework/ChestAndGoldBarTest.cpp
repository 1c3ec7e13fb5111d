// The chest-and-key popup over a visit (gold chests, the prize after a video, done and close) and the
// gold bar's count to each new balance.
#include "GoldScreensFixture.h"
#include "ui/framework/GoldUiTop.h"
#include "ui/framework/PopupChestKey.h"
#include "ui/popups/PopupDialogCanvas.h"

namespace {

class ChestTest : public GoldScreensTest {
protected:
    // The prize chest unlocks Mask skin 2, or pays the 175 gold when that skin is already owned.
    const RewardEndGame prize{TypeEquipment::Mask, 2, 3, 175};

    // Keys are added to whatever the wallet still holds, so a second visit starts with exactly
    // this many only if the first left none.
    PopupChestKey* Visit(int keys = 3) {
        PopupChestKey* popup = GoldTemplates::InstantiatePopupChestKey(canvas);
        EXPECT_NE(popup, nullptr);
        popup->showAdsReward = Videos();
        wallet.AddKey(keys, "test");
        popup->Init(prize);
        popup->Show(true, false);
        Frames(1);
        return popup;
    }
    // Opens chest i and returns the gold it paid.
    int Open(PopupChestKey* popup, int i) {
        // Measured as a change in balance, so 0 covers both a chest that gave the skin and one
        // that did not open for lack of a key.
        const int before = wallet.GetGold();
        popup->listChest[static_cast<size_t>(i)]->OnClickBtnChest();
        return wallet.GetGold() - before;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button->gameObject()->activeSelf();
    }
    // Gives an empty string when there is no dialog or it is hidden, so text left from an earlier
    // message is not taken for a new one.
    static std::string Dialog() {
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        return dialog && dialog->isShow ? dialog->text->text : "";
    }
};

TEST_F(ChestTest, ChestsBeforeAVideoPayGoldAndTheFirstAfterItHoldsThePrize) {
    PopupChestKey* popup = Visit();
    // Three chests use up the three keys. The amount is random, so only its range is checked, 100
    // to 249 with both ends included.
    for (int i = 0; i < 3; ++i) {
        const int gold = Open(popup, i);
        EXPECT_GE(gold, 100);
        EXPECT_LE(gold, 249);
    }
    EXPECT_EQ(wallet.GetKey(), 0);
    EXPECT_TRUE(Shown(popup->btnVideo));
    popup->OnClickBtnVideo();
    EXPECT_EQ(placements, std::vector<std::string>{"video_reward_chest_key"});
    // The click only requested the video; the keys go from 0 to 3 when the stored callback runs.
    PayVideo();
    EXPECT_EQ(wallet.GetKey(), 3);
    EXPECT_FALSE(Shown(popup->btnVideo));
    EXPECT_EQ(Open(popup, 3), 0);  // the prize: the skin, not gold
    EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::Mask, 2));
    EXPECT_NE(store->GetIdEquipSkin(TypeEquipment::Mask), 2);  // owned, not equipped
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 1);
    EXPECT_TRUE(popup->listChest[3]->imgIconReward->gameObject()->activeSelf());
    for (int i = 4; i < 6; ++i) {
        const int gold = Open(popup, i);
        EXPECT_GE(gold, 100);
        EXPECT_LE(gold, 249);
    }
    EXPECT_EQ(store->GetCurrentIndexRewardEndGame(), 1);  // one prize a visit
}

TEST_F(ChestTest, WithTheSkinOwnedThePrizeChestPaysItsGold) {
    // Set before Visit, so the popup already finds the skin owned when it opens and shows the coin
    // as the prize icon.
    store->SetUnlockSkin(TypeEquipment::Mask, 2);
    PopupChestKey* popup = Visit(0);
    EXPECT_EQ(popup->imgIconReward->sprite, "icon_coin");
    popup->SetLayoutKey();
    popup->OnClickBtnVideo();
    PayVideo();
    // Chest 0 holds the prize because it is the first one opened after the video; its place in the
    // list does not matter.
    EXPECT_EQ(Open(popup, 0), 175);
    EXPECT_EQ(popup->listChest[0]->txtAmountCoin->text, "+175");
}

TEST_F(ChestTest, AfterTheSecondVideoTheNextChestBringsTheDoneButton) {
    PopupChestKey* popup = Visit(0);
    for (int video = 0; video < 2; ++video) {
        popup->OnClickBtnVideo();
        PayVideo();
    }
    // Three keys a video, from 0 to 6. The second payment alone does not bring the done button;
    // the next chest does, taking the keys to 5.
    EXPECT_EQ(wallet.GetKey(), 6);
    EXPECT_FALSE(Shown(popup->btnDone));
    Open(popup, 0);
    EXPECT_TRUE(Shown(popup->btnDone));
    EXPECT_FALSE(Shown(popup->btnVideo));
    EXPECT_EQ(wallet.GetKey(), 5);
}

TEST_F(ChestTest, CloseDropsTheKeysLeftAndDoneKeepsThem) {
    PopupChestKey* popup = Visit();
    Open(popup, 0);
    ASSERT_EQ(wallet.GetKey(), 2);
    popup->OnClickBtnClose();
    // Close takes the balance from 2 to 0, so the second visit starts again at 3 and its 2 after
    // Done is what that visit left.
    EXPECT_EQ(wallet.GetKey(), 0);

    popup = Visit();
    Open(popup, 0);
    popup->OnClickBtnDone();
    EXPECT_EQ(wallet.GetKey(), 2);
}

TEST_F(ChestTest, NoKeyNoVideoAndNoNetworkEachSaySoAndChangeNothing) {
    PopupChestKey* popup = Visit(0);
    EXPECT_EQ(Open(popup, 0), 0);
    EXPECT_EQ(Dialog(), "Not Enough Key");
    // The failed attempt must leave the chest's button active, so it can still be opened once
    // there is a key.
    EXPECT_TRUE(Shown(popup->listChest[0]->btnChest));
    struct Case {
        RewardAdStatus status;
        const char* text;
    };
    for (const Case c : {Case{RewardAdStatus::NoVideoNoInterstitialReward, "No Video!"},
                         Case{RewardAdStatus::NoInternet, "No Internet!"}}) {
        SCOPED_TRACE(c.text);
        status = c.status;
        popup->OnClickBtnVideo();
        EXPECT_EQ(Dialog(), c.text);
        EXPECT_EQ(wallet.GetKey(), 0);
    }
}

TEST_F(ChestTest, AKeyVideoThatPaysAfterTheCloseGivesNoKeys) {
    PopupChestKey* popup = Visit(0);
    popup->OnClickBtnVideo();
    popup->OnClickBtnClose();
    Seconds(0.5);
    // The callback outlives the close and still runs here, so the popup has to check its own state
    // when paid, not just when clicked.
    PayVideo();
    EXPECT_EQ(wallet.GetKey(), 0);
}

class GoldBarTest : public GoldScreensTest {};

TEST_F(GoldBarTest, ABalanceChangeCountsUpInAThirdOfASecondAndASecondOneCarriesOnFromTheNumberShown) {
    store->SetGold(1000);
    GoldEconomy::UiTop* bar = GoldTemplates::InstantiateUiTop(canvas);
    ASSERT_NE(bar, nullptr);
    Frames(1);
    bar->UpdateUiGold(TypeItem::Coin);
    EXPECT_EQ(bar->txtGold->text, "1000");
    wallet.AddGold(500, "test");
    Frames(6);  // a tenth of a second
    const int shown = std::stoi(bar->txtGold->text);
    EXPECT_GT(shown, 1000);
    EXPECT_LT(shown, 1500);
    EXPECT_GT(bar->transCoin->localScale().x, 1.f);  // the coin pops
    // The second change arrives while the first count is still running, which moves the target
    // from 1500 to 2000 midway.
    wallet.AddGold(500, "test");
    Frames(1);
    const int next = std::stoi(bar->txtGold->text);
    EXPECT_GE(next, shown);  // on from the number shown, not from the old balance
    EXPECT_LT(next, 2000);
    Seconds(0.3);
    // By now the count has landed exactly on the balance and the coin is back at its normal size.
    EXPECT_EQ(bar->txtGold->text, "2000");
    EXPECT_FLOAT_EQ(bar->transCoin->localScale().x, 1.f);
}

TEST_F(GoldBarTest, KeysLeaveTheNumberAlone) {
    GoldEconomy::UiTop* bar = GoldTemplates::InstantiateUiTop(canvas);
    Frames(1);
    // A marker unlike anything the bar would show by itself: any refresh caused by the key would
    // overwrite it.
    bar->txtGold->text = "7";
    wallet.AddKey(1, "test");
    Seconds(0.5);
    EXPECT_EQ(bar->txtGold->text, "7");
}

}  // namespace
