// Video spins: a few a day, refilled at the first opening of a new day, asked for behind the waiting
// cover with a try at once and then every half second for two seconds.
#include "lobby/lucky_wheel/LuckyWheelFixture.h"

namespace {
// The tests open the wheel and, except where no reward could come, fill the slices with one
// 100-gold reward, so that the result does not hang on where the wheel stops. They then part by
// how the video goes: paid out, closed early, cut off from the network, never filled, or finished
// after the screen has closed. The gold balance, the daily count and the numbers of tries and
// events show whether a spin was made and charged. Only the first test expects a spin.
const DataRewardLuckyWheel kGold100{TypeGift::GOLD, 0, 100, 0};
}

TEST_F(LuckyWheelTest, ADailyCountOfOneIsSpentByOneVideoSpinAndRefilledTheNextDay) {
    LaunchWheel();
    UseData(AllSlices(kGold100), 1);
    At(10, 0);
    Open();
    EXPECT_EQ(wheel->txtNumberDaily->text, "1");
    EXPECT_TRUE(VideoOn());
    SpinVideo();
    EXPECT_EQ(Data()->GetGold(), 100);
    EXPECT_EQ(wheel->txtNumberDaily->text, "0");
    EXPECT_FALSE(VideoOn());
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("NumberWatchDailyVideo", -1), 0);
    EXPECT_EQ(RewardRequests("video_reward_lucky_wheel"), 0) << "the wheel asks the facade, not the policy";
    EXPECT_EQ(VideoTries(), 1);

    Close();
    At(23, 59);
    Open();
    EXPECT_FALSE(VideoOn());
    Close();
    // Five past midnight is far less than 24 hours after the last opening, so the refill follows
    // the calendar date and not the time elapsed.
    engine::Clock::SetNow({2026, 12, 15, 0, 5, 0});
    Open();
    EXPECT_EQ(wheel->txtNumberDaily->text, "1");
    EXPECT_TRUE(VideoOn());
    EXPECT_EQ(engine::Prefs::GetString("TimeLoginSpinVideo"), "2026-12-15 00:05:00");
}

TEST_F(LuckyWheelTest, AVideoClosedEarlySpinsNothingAndSpendsNothing) {
    LaunchWheel();
    UseData(AllSlices(kGold100));
    Open();
    Tap(wheel->btnVideoSpin.get());
    WatchVideo(false);
    // The wait gives a spin started by mistake time to show itself and pay out.
    Seconds(3.2);
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_EQ(Data()->GetGold(), 0);
    EXPECT_EQ(Data()->GetNumberWatchDailyVideo(), 3);
    EXPECT_EQ(Data()->GetNumberWatchVideoSpin(), 0);
    EXPECT_TRUE(VideoOn());
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
}

TEST_F(LuckyWheelTest, WithoutNetworkTheWheelSaysNoInternetAndLogsItsEvents) {
    LaunchWheel();
    Open();
    platform::Network::SetReachable(false);
    Tap(wheel->btnVideoSpin.get());
    Frames(2);
    EXPECT_TRUE(DialogSays("No Internet!"));
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
    EXPECT_EQ(EventCount("Monetize_reward_no_internet"), 1);
    EXPECT_EQ(EventCount("Monetize_interstitial_no_internet"), 1);
    EXPECT_EQ(VideoTries(), 1);
    // Three seconds outlast the two-second retry window, so a retry loop left running would raise
    // the count.
    Seconds(3);
    EXPECT_EQ(VideoTries(), 1) << "no more tries after the answer";
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_EQ(Data()->GetNumberWatchDailyVideo(), 3);
}

TEST_F(LuckyWheelTest, WithNoFillTheWheelTriesFourTimesInTwoSecondsThenSaysNoVideo) {
    platform::AdsStandInSettings ads;
    ads.ads.initLatencySeconds = 0;
    // With no latency and no fill every try fails at once, which leaves the wheel's own
    // half-second pause as the only spacing to measure.
    ads.ads.defaults.latencySeconds = 0;
    ads.ads.defaults.fillRate = 0;
    platform::UseAdsStandInSettings(ads);
    LaunchWheel(false);
    Open();
    Tap(wheel->btnVideoSpin.get());
    ASSERT_TRUE(WaitingCanvas::Instance()->isShow);
    // The tap's release frame made the first try; record the frame of each later one.
    std::vector<int> tryFrames{0};
    int tries = VideoTries();
    ASSERT_EQ(tries, 1);
    // 180 frames are three seconds, one more than the window, so the loop ends even if the dialog
    // never appears.
    for (int frame = 1; frame <= 180 && !DialogSays("No Video!"); ++frame) {
        Frames(1);
        if (VideoTries() > tries) {
            tries = VideoTries();
            tryFrames.push_back(frame);
        }
    }
    ASSERT_EQ(tryFrames.size(), 4u);
    // At 60 frames a second the tries are due at frames 0, 30, 60 and 90, give or take about three
    // frames.
    for (size_t i = 0; i < tryFrames.size(); ++i)
        EXPECT_NEAR(tryFrames[i] / 60.0, 0.5 * static_cast<double>(i), 0.05) << "try " << i;
    EXPECT_TRUE(DialogSays("No Video!"));
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
    EXPECT_EQ(EventCount("Monetize_no_reward"), 1);
    EXPECT_EQ(EventCount("Monetize_no_reward_no_interstitial"), 1);
    EXPECT_EQ(EventCount("Monetize_no_interstitial"), 0) << "no automatic events";
    EXPECT_EQ(Data()->GetNumberWatchDailyVideo(), 3);
}

TEST_F(LuckyWheelTest, ARewardArrivingAfterTheScreenClosedSpinsNothing) {
    LaunchWheel();
    UseData(AllSlices(kGold100));
    Open();
    Tap(wheel->btnVideoSpin.get());
    // The video must be on screen before the wheel closes, or no reward could arrive late.
    ASSERT_TRUE(
        engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600));
    Close();
    WatchVideo(true);
    Seconds(3.2);
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_EQ(Data()->GetGold(), 0);
    EXPECT_EQ(Data()->GetNumberWatchDailyVideo(), 3);
    EXPECT_EQ(Data()->GetNumberWatchVideoSpin(), 0);
}
