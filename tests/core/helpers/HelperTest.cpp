// Day counting on the set wall clock, and timer texts.
#include <cstdlib>
#include <ctime>
#include <optional>

#include "core/PlayerDataFixture.h"
#include "core/helpers/Helper.h"

namespace {
// Pins down how login days, the day-3 event and the story day are derived from stored time texts
// and the current clock, and how timer texts and gold rewards come out. The tests move the engine
// clock by hand and read results back through the player data store, so nothing depends on the
// real date. Each comparison goes by calendar date and not by elapsed hours, which the daylight
// saving tests prove in a fixed time zone.
void SetNow(int year, int month, int day, int hour, int minute) {
    engine::Clock::SetNow({year, month, day, hour, minute, 0});
}
std::string TimeText(int year, int month, int day, int hour, int minute) {
    return engine::DateTime{year, month, day, hour, minute, 0}.ToString();
}

// Central European time: summer time starts 2025-03-30 02:00 (that day lasts 23 hours).
class DaylightSavingTest : public PlayerDataTest {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv. An unset TZ leaves savedTz empty, so TearDown can tell it from a TZ set to
        // empty text.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        // In this POSIX form CET-1 means one hour ahead of UTC. M3.5.0 is the last Sunday of March
        // and M10.5.0/3 the last Sunday of October at 03:00, which in 2025 are March 30 and
        // October 26.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        PlayerDataTest::SetUp();
    }
    void TearDown() override {
        PlayerDataTest::TearDown();
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it last read, so without this call later tests would go on
        // in Central European time.
        tzset();
    }
    std::optional<std::string> savedTz;
};
}  // namespace

TEST_F(PlayerDataTest, NewDayTurnsAtLocalMidnight) {
    struct Case {
        const char* what;
        std::string stored;
        engine::DateTime now;
        bool newDay;
    };
    // Two minutes can make a new day while 23 hours 58 minutes within one date do not. A stored
    // time later than now is no new day, but text that is empty or does not parse counts as one.
    const std::vector<Case> cases = {
        {"two minutes across midnight", TimeText(2026, 5, 14, 23, 59), {2026, 5, 15, 0, 1, 0}, true},
        {"almost a day, same date", TimeText(2026, 5, 14, 0, 1), {2026, 5, 14, 23, 59, 0}, false},
        {"across a month end", TimeText(2026, 2, 28, 12, 0), {2026, 3, 1, 8, 0, 0}, true},
        {"clock set back before the stored time", TimeText(2026, 5, 20, 9, 0), {2026, 5, 14, 9, 0, 0}, false},
        {"never set", "", {2026, 5, 14, 9, 0, 0}, true},
        {"unreadable", "14/05/2026 9:00", {2026, 5, 14, 9, 0, 0}, true},
    };
    for (const auto& c : cases) {
        engine::Clock::SetNow(c.now);
        EXPECT_EQ(Helper::CheckNewDay(c.stored), c.newDay) << c.what;
    }
}

TEST_F(PlayerDataTest, DaysPlayingCountsEachDateOnce) {
    SetNow(2026, 5, 14, 9, 0);
    // The call updates as well as reads: with no login stored yet it counts this date as the
    // first.
    EXPECT_EQ(Helper::GetDaysPlaying(), 1);
    SetNow(2026, 5, 14, 13, 0);
    EXPECT_EQ(Helper::GetDaysPlaying(), 1);
    SetNow(2026, 5, 14, 23, 59);
    EXPECT_EQ(Helper::GetDaysPlaying(), 1);
    EXPECT_EQ(store->GetTimeLogin(), "2026-05-14 23:59:00") << "the login time moves on every call";
    SetNow(2026, 5, 15, 0, 1);
    EXPECT_EQ(Helper::GetDaysPlaying(), 2);
    SetNow(2026, 5, 19, 12, 0);
    // The four-day gap from May 15 to May 19 adds one, not four, because only dates with a call
    // are counted.
    EXPECT_EQ(Helper::GetDaysPlaying(), 3);
    EXPECT_EQ(store->GetDaysPlaying(), 3);
}

TEST_F(PlayerDataTest, LoginD3FiresOnceOnTheThirdDateAfterTheFirstStart) {
    struct Start {
        int day, hour;
        bool fires;
    };
    // June 13 at 00:00 is just 50 hours after the first start on June 10 at 22:00, but it is three
    // dates later, so it fires. The second start on June 13 stays quiet because the event has
    // already fired.
    const std::vector<Start> starts = {{10, 22, false}, {11, 9, false},  {12, 23, false},
                                       {13, 0, true},   {13, 18, false}, {14, 9, false}};
    for (const auto& s : starts) {
        SetNow(2026, 6, s.day, s.hour, 0);
        EXPECT_EQ(Helper::CheckLoginD3(), s.fires) << "June " << s.day << " " << s.hour << ":00";
    }
    // The first call stores the start time and later calls leave it alone, otherwise the distance
    // would never reach three dates.
    EXPECT_EQ(store->GetTimeLoginFireEvent(), "2026-06-10 22:00:00");
    EXPECT_TRUE(store->IsFiredEventLoginD3());
}

TEST_F(PlayerDataTest, LoginD3MissedOnDay3NeverFires) {
    SetNow(2026, 6, 10, 12, 0);
    EXPECT_FALSE(Helper::CheckLoginD3());
    // June 14 is four dates after the start. The day must match exactly, so a missed event is not
    // made up for later.
    SetNow(2026, 6, 14, 12, 0);
    EXPECT_FALSE(Helper::CheckLoginD3());
    EXPECT_FALSE(store->IsFiredEventLoginD3());
}

TEST_F(PlayerDataTest, LoginD3WithUnreadableTextFiresOnlyOnce) {
    engine::Prefs::SetString("TimeLoginFireEvent", "garbled");
    EXPECT_TRUE(Helper::CheckLoginD3());
    EXPECT_FALSE(Helper::CheckLoginD3()) << "the event must not be logged on every start";
}

TEST_F(DaylightSavingTest, DaysCountCalendarDatesAcrossTheClockChange) {
    // From the 23-hour day's midnight to 00:30 the next day is 23.5 real hours, yet a new date.
    SetNow(2025, 3, 31, 0, 30);
    EXPECT_TRUE(Helper::CheckNewDay(TimeText(2025, 3, 30, 10, 0)));
    // The third date after the first start, only 71.5 real hours after that start's midnight.
    engine::Prefs::SetString("TimeLoginFireEvent", TimeText(2025, 3, 28, 12, 0));
    // The clock still stands at March 31, three dates after March 28. Cutting 71.5 / 24 down to
    // whole days would give 2 and miss the event.
    EXPECT_TRUE(Helper::CheckLoginD3());
    // Autumn: 23:30 on the 25-hour day is 24.5 real hours after its midnight, yet the same date.
    SetNow(2025, 10, 26, 23, 30);
    EXPECT_FALSE(Helper::CheckNewDay(TimeText(2025, 10, 26, 8, 0)));
}

TEST_F(PlayerDataTest, StoryDayCountsWholeDaysFromTheStoryStart) {
    EXPECT_EQ(Helper::GetStoryDayToFireEvent(), "0") << "never started";
    engine::Prefs::SetString("Time_Story_Updated", "yesterday");
    EXPECT_EQ(Helper::GetStoryDayToFireEvent(), "0") << "unreadable";
    engine::Prefs::SetString("Time_Story_Updated", TimeText(2026, 5, 14, 20, 0));
    struct Case {
        int day;
        const char* expected;
    };
    // The results fit counting from midnight of the start date and cutting toward zero. May 15 at
    // 08:00 is only 12 hours after the start but 1.33 days after that midnight, giving 1; May 13
    // is -0.67, giving 0, and May 12 is -1.67, giving -1.
    for (Case c : {Case{14, "0"}, Case{15, "1"}, Case{19, "5"}, Case{13, "0"}, Case{12, "-1"}}) {
        SetNow(2026, 5, c.day, 8, 0);
        EXPECT_EQ(Helper::GetStoryDayToFireEvent(), c.expected) << "May " << c.day;
    }
}

TEST_F(PlayerDataTest, OldUserFromTheRemoteDayCount) {
    store->SetDaysPlaying(3);
    EXPECT_FALSE(Helper::IsOldUser());
    // The limit lies between 3 and 4 days: three days of play do not yet make an old user.
    store->SetDaysPlaying(4);
    EXPECT_TRUE(Helper::IsOldUser());
    EXPECT_TRUE(Helper::IsConfigTestMainStream());
}

TEST(HelperFormatTest, FormatTimeTable) {
    struct Case {
        int minute, second;
        bool special;
        const char* expected;
    };
    // Two digits are a minimum width, so 100 minutes stay 100 and do not roll over into hours.
    for (Case c : {Case{5, 7, false, "05:07"}, Case{12, 30, true, "12M 30S"}, Case{100, 0, false, "100:00"},
                   Case{0, 0, false, "00:00"}, Case{9, 9, true, "09M 09S"}, Case{10, 10, false, "10:10"}}) {
        EXPECT_EQ(Helper::FormatTime(c.minute, c.second, c.special), c.expected);
    }
}

TEST(HelperFormatTest, RandomGoldRewardStaysInItsRange) {
    engine::Random::Seed(7);
    // Both start outside the expected range, so the first draw replaces them.
    int low = 1000, high = 0;
    for (int i = 0; i < 5000; ++i) {
        int gold = Helper::GetRandomGoldReward();
        low = std::min(low, gold);
        high = std::max(high, gold);
    }
    // The range holds 150 values, so 5000 even draws give about 33 of each and both ends are
    // practically certain to turn up.
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 249);
}
