// The gold win screen: the multiplier under the bar's handle, the paths that pay, one grant a visit,
// and the first level's free multiplier; the bar's segments at and past its ends.
#include "GoldScreensFixture.h"
#include "engine/prefs/Prefs.h"
#include "ui/framework/UiWin.h"

namespace {

class UiWinTest : public GoldScreensTest {
protected:
    UiWin* Open(int level, int gold = 50) {
        UiWin* win = GoldTemplates::InstantiateUiWin(canvas);
        EXPECT_NE(win, nullptr);
        win->displayLevel = [level] { return level; };
        win->showAdsReward = Videos();
        engine::Prefs::SetInt("showRate", 1);  // the rate offer is its own case
        win->Show(true, true);
        win->Init(gold);
        Frames(1);
        return win;
    }
    static void HandAt(UiWin* win, float x) {
        win->forceBar->StopRunning();
        win->forceBar->handle->SetAnchoredPosition({x, 0});
    }
};

TEST(ForceBarTest, TheSegmentUnderTheHandleStaysOnTheBar) {
    struct Case {
        float x;
        int segment;
    };
    // The bar spans 0..800: five segments of 160.
    for (const Case c : {Case{0, 0}, Case{159, 0}, Case{160, 1}, Case{400, 2}, Case{799, 4}, Case{800, 4},
                         Case{-40, 0}, Case{-1000, 0}, Case{960, 4}, Case{5000, 4}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ForceBar::SegmentOf(c.x, 0, 800), c.segment);
    }
    EXPECT_EQ(ForceBar::SegmentOf(100, 0, 0), 0);  // a bar of no width
}

TEST_F(UiWinTest, FiftyGoldInTheMiddleSegmentShowsAndPaysThreeHundred) {
    UiWin* win = Open(3);
    HandAt(win, 400);
    Frames(1);
    EXPECT_EQ(win->txtCoinBonus->text, "+300");
    EXPECT_EQ(win->txtCoinBonusFree->text, "+300");
    EXPECT_EQ(win->txtCoin->text, "COLLECT 50");
    win->OnClickBtnX3Coin();
    EXPECT_EQ(placements, std::vector<std::string>{"video_x3_gold_end_game"});
    EXPECT_EQ(wallet.GetGold(), 0);  // not before the video paid
    PayVideo();
    EXPECT_EQ(wallet.GetGold(), 300);
    EXPECT_FALSE(win->btnX3Coin->gameObject()->activeSelf());
    Seconds(2);
    EXPECT_FALSE(win->IsShow());
}

TEST_F(UiWinTest, TheHandleAtTheRightEndOrPastItYieldsTwo) {
    UiWin* win = Open(3);
    for (float x : {800.f, 1200.f, -300.f}) {
        SCOPED_TRACE(x);
        HandAt(win, x);
        EXPECT_EQ(win->forceBar->GetValue(), 2);
    }
}

TEST_F(UiWinTest, OnTheFirstLevelTheMultiplierIsFreeAndCollectIsHidden) {
    UiWin* win = Open(1);
    HandAt(win, 200);
    EXPECT_FALSE(win->btnCollectGold->gameObject()->activeSelf());
    EXPECT_FALSE(win->btnX3Coin->transform()->GetChild(0)->gameObject()->activeSelf());  // no video icon
    EXPECT_TRUE(win->btnX3Coin->transform()->GetChild(1)->gameObject()->activeSelf());   // the free label
    win->OnClickBtnX3Coin();
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(wallet.GetGold(), 200);
}

// Collect closes half a second later while the multiplier still shows; a video that pays after it,
// or collect after a free multiplier, must not pay a second time.
TEST_F(UiWinTest, OneVisitPaysOnceWhicheverPathComesFirst) {
    {
        SCOPED_TRACE("collect, then the video pays");
        UiWin* win = Open(3);
        HandAt(win, 400);
        win->OnClickBtnX3Coin();
        win->OnClickBtnNoThank();
        EXPECT_EQ(wallet.GetGold(), 50);
        PayVideo();
        win->OnClickBtnX3Coin();
        EXPECT_EQ(wallet.GetGold(), 50);
        EXPECT_TRUE(win->Granted());
    }
    store->SetGold(0);
    {
        SCOPED_TRACE("the free multiplier, then collect");
        UiWin* win = Open(1);
        HandAt(win, 400);
        win->btnCollectGold->gameObject()->SetActive(true);
        win->OnClickBtnX3Coin();
        win->OnClickBtnNoThank();
        EXPECT_EQ(wallet.GetGold(), 300);
    }
}

TEST_F(UiWinTest, CollectStartsLockedUntilTheOpeningAnimationEnds) {
    UiWin* win = Open(3);
    EXPECT_FALSE(win->btnCollectGold->interactable());
    Seconds(0.5);
    EXPECT_TRUE(win->btnCollectGold->interactable());
    EXPECT_TRUE(win->objFx->activeSelf());
}

TEST_F(UiWinTest, AboveLevelTwoTheRateOfferIsMarkedOnce) {
    engine::Prefs::SetInt("showRate", 0);
    UiWin* win = GoldTemplates::InstantiateUiWin(canvas);
    win->displayLevel = [] { return 2; };
    win->Show(true, true);
    win->Init(50);
    EXPECT_EQ(engine::Prefs::GetInt("showRate"), 0);
    win->displayLevel = [] { return 3; };
    win->Init(50);
    EXPECT_EQ(engine::Prefs::GetInt("showRate"), 1);
}

}  // namespace
