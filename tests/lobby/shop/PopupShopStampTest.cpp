// The stamp shop on the real master scene, opened from the top bar: 5 stars per rewarded video, 3
// videos a day, sold out until the wall clock reaches another day, and nothing for a video closed early.
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "lobby/shop/PopupShopStamp.h"
#include "lobby/top_bar/UiTop.h"

namespace {

// The helpers fetch the shop and its first pack afresh through Ui() on each call, so a test calls
// Launch before using them. The usual order is Launch, a starting star balance, OpenFromTopBar,
// then BuyWithVideo and the checks.
class PopupShopStampTest : public LobbyPopupTest {
protected:
    PopupShopStamp* Shop() const { return Ui()->PopupShopStamp.get(); }
    ItemPackStamp* Pack() const { return Shop()->listPackStamp.at(0).get(); }
    PopupShopStamp* OpenFromTopBar() {
        Tap(Ui()->UiTop->btnShopStamp.get());
        Seconds(0.3);  // popped in
        return Shop();
    }
    bool VideoOffered() const { return Pack()->btnVideo->gameObject()->activeSelf(); }
    bool SoldOut() const { return Pack()->btnVideoSoldOut->activeSelf(); }
    static int WatchedToday() { return engine::Prefs::GetInt("NumberWatchVideoGetStamp", 0); }
    // A video from the pack, then the time the top bar takes to credit its stars.
    void BuyWithVideo(bool toTheEnd) {
        // A refused reward goes through the same tap and the same three seconds as a paid one, so
        // an unchanged balance afterwards means nothing was paid, not that the check came too
        // soon.
        Tap(Pack()->btnVideo.get());
        WatchVideo(toTheEnd);
        Seconds(3);
    }
    // Keeps the "earn" events whose position is this shop, in the order they come, one volume per
    // event. Three payments of 5 give {5, 5, 5}, which a single payment of 15 would not match.
    std::vector<int> EarnedFromShop() const {
        std::vector<int> volumes;
        for (const auto& record : Events("earn"))
            if (TextParameter(record, "position") == "video_shop_stamp")
                volumes.push_back(IntParameter(record, "volume"));
        return volumes;
    }
};

TEST_F(PopupShopStampTest, ThreeVideosPayFiveStarsEachThenThePackIsSoldOutUntilTheNextDay) {
    Launch({}, false);
    // Starting from 2 instead of 0 tells adding from overwriting: the balance has to go 7, 12, 17.
    Data()->SetStar(2, false);
    OpenFromTopBar();
    ASSERT_TRUE(Shop()->IsShow());
    EXPECT_EQ(Pack()->txtAmounts->text, "x5");
    EXPECT_TRUE(VideoOffered());
    EXPECT_FALSE(SoldOut());

    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        BuyWithVideo(true);
        EXPECT_EQ(Data()->GetStar(), 2 + 5 * video);
        // The stored count and the pack's own field are checked separately, since both have to
        // move with each rewarded video.
        EXPECT_EQ(WatchedToday(), video);
        EXPECT_EQ(Pack()->currentWatchVideo, video);
        EXPECT_EQ(VideoOffered(), video < 3);
        EXPECT_EQ(SoldOut(), video == 3) << "the pack turns sold out on the third video, still open";
    }
    EXPECT_EQ(RewardRequests("video_shop_stamp"), 3);
    EXPECT_EQ(EarnedFromShop(), (std::vector<int>{5, 5, 5}));
    // The 2 stars set at the start are not earnings, so the total is 15 while the balance is 17.
    EXPECT_EQ(Data()->GetTotalStampEarn(), 15);

    // Reopened later the same day: still sold out.
    Shop()->Show(false, false);
    // One minute before midnight is still the same date, so the count of 3 holds.
    engine::Clock::SetNow({2026, 12, 14, 23, 59, 0});
    OpenFromTopBar();
    EXPECT_TRUE(SoldOut());

    // The next morning the pack is back and counts from 0.
    Shop()->Show(false, false);
    // Only 8 hours and 1 minute after the last opening and less than a full day after the videos,
    // so it is the calendar date that renews the pack, not 24 elapsed hours.
    engine::Clock::SetNow({2026, 12, 15, 8, 0, 0});
    OpenFromTopBar();
    EXPECT_TRUE(VideoOffered());
    EXPECT_FALSE(SoldOut());
    EXPECT_EQ(WatchedToday(), 0);
    // Opening on a new day stores the time of that opening and clears the count before any video
    // is watched.
    EXPECT_EQ(engine::Prefs::GetString("TimeCheckVideoShopStamp"), "2026-12-15 08:00:00");
    BuyWithVideo(true);
    // 2 at the start, 15 from the day before and 5 from this video.
    EXPECT_EQ(Data()->GetStar(), 2 + 20);
    EXPECT_EQ(WatchedToday(), 1);
}

TEST_F(PopupShopStampTest, AVideoClosedBeforeItsRewardPaysAndCountsNothing) {
    Launch({}, false);
    Data()->SetStar(4, false);
    OpenFromTopBar();
    BuyWithVideo(false);
    EXPECT_EQ(Data()->GetStar(), 4);
    EXPECT_EQ(WatchedToday(), 0);
    EXPECT_EQ(Pack()->currentWatchVideo, 0);
    EXPECT_TRUE(VideoOffered());
    EXPECT_TRUE(EarnedFromShop().empty());
    // The request is counted although nothing was paid, which proves that the tap did reach the
    // video and the zeros above are not those of a missed button.
    EXPECT_EQ(RewardRequests("video_shop_stamp"), 1);
}

// What a reopening shows after videos watched earlier, by how many and how long ago.
struct DayCase {
    const char* name;
    int watched;
    // Kept as text, as in the preferences, so that a case can also hold something that is no date.
    const char* recordedDay;
    bool offered;
    // Expected both in the preferences and in the pack's own counter once the shop is open.
    int countAfterOpening;
};
class ShopDayTest : public PopupShopStampTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ShopDayTest, TheCountOfTheRecordedDayDecides) {
    const DayCase& c = GetParam();
    // Both values are stored before the launch, as an earlier session would have left them.
    engine::Prefs::SetInt("NumberWatchVideoGetStamp", c.watched);
    engine::Prefs::SetString("TimeCheckVideoShopStamp", c.recordedDay);
    Launch({}, false);  // the fixture's clock: 2026-12-14 10:00
    OpenFromTopBar();
    EXPECT_EQ(VideoOffered(), c.offered);
    EXPECT_EQ(SoldOut(), !c.offered);
    EXPECT_EQ(WatchedToday(), c.countAfterOpening);
    EXPECT_EQ(Pack()->currentWatchVideo, c.countAfterOpening);
}
// 22:00 the day before is just 12 hours from the fixture's 10:00, yet it starts a new count,
// because dates are compared. A text that cannot be read as a date counts as another day, so the
// pack is offered instead of staying sold out. The last argument names each case after its first
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopDayTest,
    ::testing::Values(DayCase{"TwoTodayLeavesOne", 2, "2026-12-14 07:00:00", true, 2},
                      DayCase{"ThreeTodayIsSoldOut", 3, "2026-12-14 07:00:00", false, 3},
                      DayCase{"ThreeYesterdayStartsAgain", 3, "2026-12-13 22:00:00", true, 0},
                      DayCase{"UnreadableDayStartsAgain", 3, "yesterday", true, 0}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(PopupShopStampTest, CloseShutsTheShopWithItsAnimationAndOneClick) {
    Launch({}, false);
    OpenFromTopBar();
    // Opening the shop took a tap as well, so the record is emptied to leave the closing click
    // alone to be counted.
    engine::Audio::ClearRecorded();
    Tap(Shop()->btnClose.get());
    // The shop reports itself closed at once, while its object stays active until the animation
    // ends, within 0.3 s.
    EXPECT_FALSE(Shop()->IsShow());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << "still animating out";
    Seconds(0.3);
    EXPECT_FALSE(Shop()->gameObject()->activeSelf());
}

}  // namespace
