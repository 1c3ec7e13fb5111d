// The wheel's free spin on a set clock: usable at the first opening, then a 30-minute wait whose clock
// counts down once per second, whether the screen stays open or is opened again later.
#include "lobby/lucky_wheel/LuckyWheelFixture.h"

TEST_F(LuckyWheelTest, TheFirstOpeningOffersTheFreeSpinAndItsTurnStartsAThirtyMinuteClock) {
    LaunchWheel();
    // The wall clock is set before the wheel opens, because opening compares it with the stored
    // time of the last free spin.
    At(10, 0);
    Open();
    EXPECT_TRUE(FreeOn());
    EXPECT_FALSE(ClockShown());

    Tap(wheel->btnFreeSpin.get());
    EXPECT_FALSE(FreeOn());
    EXPECT_FALSE(VideoOn()) << "no second spin while the wheel turns";
    EXPECT_TRUE(ClockShown());
    EXPECT_EQ(ClockText(), "30M 00S");
    // The default passed here is 1, so a result of 0 proves that the key was written and is not
    // merely absent.
    EXPECT_EQ(engine::Prefs::GetInt("FreeSpin", 1), 0);
    // The wait starts at the tap, not when the turn ends, so the three seconds of turning already
    // count towards the thirty minutes.
    EXPECT_EQ(engine::Prefs::GetString("TimeSpinFreeWheel"), "2026-12-14 10:00:00");
    Seconds(1);
    EXPECT_EQ(ClockText(), "29M 59S");
    Seconds(1);
    EXPECT_EQ(ClockText(), "29M 58S");
    // 3.5 s after the tap the 3 s turn is over, and three whole seconds have gone from the clock:
    // 30:00 becomes 29:57.
    Seconds(1.5);  // the turn is over
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_FALSE(FreeOn());
    EXPECT_TRUE(VideoOn());
    EXPECT_EQ(ClockText(), "29M 57S");
    Seconds(1);
    EXPECT_EQ(ClockText(), "29M 56S");
}

// One reopening, minutesLater minutes after a free spin taken at 10:00.
struct ReopenCase {
    const char* name;
    int minutesLater;
    bool freeOn;
    const char* clock;  // empty: hidden
};
class WheelReopenTest : public LuckyWheelTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(WheelReopenTest, TheWaitIsCountedFromTheStoredTimeOfTheFreeSpin) {
    const ReopenCase& c = GetParam();
    LaunchWheel();
    At(10, 0);
    Open();
    SpinFree();
    Close();
    // Sets the clock outright, so the seconds spent on the spin do not matter: at 10:10 the wait
    // is 30 - 10 = 20 minutes.
    At(10, c.minutesLater);
    Open();
    EXPECT_EQ(FreeOn(), c.freeOn);
    EXPECT_EQ(ClockShown(), *c.clock != '\0');
    if (*c.clock) {
        EXPECT_EQ(ClockText(), c.clock);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, WheelReopenTest,
                         ::testing::Values(ReopenCase{"FortyMinutesLater", 40, true, ""},
                                           ReopenCase{"TenMinutesLater", 10, false, "20M 00S"},
                                           ReopenCase{"ExactlyThirtyMinutesLater", 30, true, ""},
                                           ReopenCase{"TwentyNineMinutesLater", 29, false, "01M 00S"}),
                         [](const ::testing::TestParamInfo<ReopenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LuckyWheelTest, TheFreeButtonComesBackWhenTheClockReachesZeroWithTheScreenOpen) {
    LaunchWheel();
    At(10, 0);
    Open();
    SpinFree();
    Close();
    // Ten seconds of the wait are left. After nine the button is still off, and a little over one
    // more second brings it back without reopening the screen.
    At(10, 29, 50);
    Open();
    EXPECT_EQ(ClockText(), "00M 10S");
    Seconds(9);
    EXPECT_FALSE(FreeOn());
    EXPECT_EQ(ClockText(), "00M 01S");
    Seconds(1.1);
    EXPECT_TRUE(FreeOn());
    EXPECT_FALSE(ClockShown());
}

TEST_F(LuckyWheelTest, TheClockRunsOnRealTimeWhileTheGameIsPaused) {
    LaunchWheel();
    At(10, 0);
    Open();
    SpinFree();
    // Stops scaled time only. The countdown has to go on regardless, or pausing the game would
    // lengthen the wait.
    engine::Time::timeScale = 0;
    const std::string before = ClockText();
    Seconds(2);
    EXPECT_NE(ClockText(), before);
    // The scale is global and is put back for whatever runs next. The check above is non-fatal, so
    // this is reached even if it fails.
    engine::Time::timeScale = 1;
}

TEST_F(LuckyWheelTest, AClockEndingDuringAVideoTurnLeavesTheButtonsOffUntilTheTurnEnds) {
    LaunchWheel();
    At(10, 0);
    Open();
    SpinFree();
    Close();
    // Leaves two seconds of waiting, less than the three-second turn, so the clock runs out while
    // the wheel is still moving.
    At(10, 29, 58);
    Open();
    Tap(wheel->btnVideoSpin.get());
    WatchVideo(true);
    ASSERT_TRUE(wheel->IsRotating());
    Seconds(2.4);  // the wait (its clock stood still under the video) is over now, mid-turn
    ASSERT_TRUE(wheel->IsRotating());
    EXPECT_FALSE(ClockShown());
    EXPECT_FALSE(FreeOn()) << "a free spin cannot start over a turn";
    // 2.4 + 0.8 = 3.2 s, just past the turn. Its end has to look at the wait again, since the
    // clock ran out while the button could not be enabled.
    Seconds(0.8);
    EXPECT_FALSE(wheel->IsRotating());
    EXPECT_TRUE(FreeOn());
}

struct StoredTimeCase {
    const char* name;
    const char* stored;
    bool freeOn;
    const char* clock;
};
class WheelStoredTimeTest : public LuckyWheelTest, public ::testing::WithParamInterface<StoredTimeCase> {};

// A time the game cannot read counts as long past; a clock set back never lengthens the wait.
TEST_P(WheelStoredTimeTest, AnOddStoredTimeNeverLocksTheFreeSpinForLong) {
    const StoredTimeCase& c = GetParam();
    // Marks the free spin as used before the wheel exists, as an earlier session would have left
    // it. The outcome then rests on the stored time alone.
    engine::Prefs::SetInt("FreeSpin", 0);
    engine::Prefs::SetString("TimeSpinFreeWheel", c.stored);
    LaunchWheel();
    At(10, 0);
    Open();
    EXPECT_EQ(FreeOn(), c.freeOn);
    EXPECT_EQ(ClockShown(), *c.clock != '\0');
    if (*c.clock) {
        EXPECT_EQ(ClockText(), c.clock);
    }
}
// The future time is two hours ahead. Plain subtraction would give a wait of 150 minutes, but it
// is capped at the full 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelStoredTimeTest,
    ::testing::Values(StoredTimeCase{"Unreadable", "soon", true, ""}, StoredTimeCase{"Empty", "", true, ""},
                      StoredTimeCase{"InTheFuture", "2026-12-14 12:00:00", false, "30M 00S"}),
    [](const ::testing::TestParamInfo<StoredTimeCase>& info) { return std::string(info.param.name); });
