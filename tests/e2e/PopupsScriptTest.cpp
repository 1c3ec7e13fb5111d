// The stamp shop and the toast inside the real app, walked headless by scripts.
#include "AppRunner.h"

namespace {

// From the top bar's button: three videos pay 5 stars each and sell the pack out; the next day's
// launch finds it back.
TEST(PopupsScript, TheStampShopSellsThreeVideosADayFromTheTopBar) {
    // Both launches share this directory, so the second one starts from the video count and the
    // stars that the first one left.
    auto dir = MakeTempDir("stamp-shop");
    // One full video, from the tap to the closed ad. The closing wait lets the shop come back
    // before the next copy of these steps taps the same button.
    std::string video =
        "tap btnVideo\n"
        "wait_real 6\n"
        "ad_close\n"
        "wait 3\n";
    // Three videos at 5 stars take a fresh install from 0 to 15, and the count of 3 is what swaps
    // btnVideo for btnVideoSoldOut.
    AppRun today = RunAppScript(dir,
                                "wait 8\n"
                                "tap btnShopStamp\n"
                                "wait 1\n"
                                "expect_text txtAmounts \"x5\"\n"
                                "screenshot stamp_shop\n" +
                                    video + video + video +
                                    "expect_active PopupShopStamp/Card/ItemPackStamp/btnVideoSoldOut\n"
                                    "expect_inactive PopupShopStamp/Card/ItemPackStamp/btnVideo\n"
                                    "expect_pref NumberWatchVideoGetStamp 3\n"
                                    "expect_pref _STAR_AMOUNT 15\n"
                                    "screenshot stamp_shop_sold_out\n"
                                    "tap btnClose\n"
                                    "wait 1\n"
                                    "expect_inactive PopupShopStamp\n",
                                "", false);
    // An assertion that stops the test, because the next day's launch proves nothing unless the
    // pack was sold out first.
    ASSERT_EQ(today.exitCode, 0) << today.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "stamp_shop.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "stamp_shop_sold_out.png"));

    // From the second launch on, the app-open ad comes first.
    AppRun tomorrow = RunAppScript(dir,
                                   "ad_close 15\n"
                                   "wait 3\n"
                                   "tap btnShopStamp\n"
                                   "wait 1\n"
                                   "expect_active PopupShopStamp/Card/ItemPackStamp/btnVideo\n"
                                   "expect_pref NumberWatchVideoGetStamp 0\n",
                                   "--now \"2026-12-02 09:00:00\"", false);
    // The count has to read 0 here although the first launch stored 3 in the same directory: only
    // the later date given by --now separates the two.
    EXPECT_EQ(tomorrow.exitCode, 0) << tomorrow.output;
}

// The second toast comes 0.6 + 0.9 = 1.5 s after the first, while the first is still due to show.
// At 1.8 s into its own time, 3.3 s after the first, it must still be up, which fails if it
// inherits the first one's end at 2 s. At 1.8 + 0.4 = 2.2 s it must be gone.
TEST(PopupsScript, ASecondToastShowsItsTextAndItsOwnTwoSeconds) {
    auto dir = MakeTempDir("toast");
    AppRun run = RunAppScript(dir,
                              "wait 8\n"
                              "popup_text \"Avatar unlocked!\"\n"
                              "wait 0.6\n"
                              "screenshot toast\n"
                              "wait 0.9\n"
                              "popup_text \"Frame unlocked!\"\n"
                              "wait 1.8\n"
                              "expect_active uiPopupNoti\n"
                              "expect_text uiPopupNoti/Holder/imgBg/txtDisplay \"Frame unlocked!\"\n"
                              "wait 0.4\n"
                              "expect_inactive uiPopupNoti\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "toast.png"));
}

}  // namespace
