// The naive local calendar: wall-clock fields on a uniform calendar, moved in whole hours and days,
// with the same validity rule as the --now text.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "support/ScopedTimeZone.h"

using engine::DateTime;

namespace {
// Turns a refused move into "none", so that dates and refusals can share one column of expected
// strings.
std::string Text(const std::optional<DateTime>& d) {
    return d ? d->ToString() : "none";
}
}  // namespace

TEST(CalendarTest, DaysCountFromTheCivilDateBothWays) {
    struct Case {
        DateTime date;
        int64_t days;
    };
    // Day 0 is 1970-01-01 and earlier dates count down from -1. For example, 2000-01-01 is day
    // 10957, and January's 31 days plus a leap February's 29 bring 2000-03-01 to 11017. The rows
    // also cover both ends of the valid years and 1900, which has no 29 February.
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1}, {{2000, 3, 1}, 11017},     {{2024, 2, 29}, 19782},
        {{2026, 12, 15}, 20802}, {{1, 1, 1}, -719162}, {{9999, 12, 31}, 2932896}, {{1900, 3, 1}, -25508},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DaysFromCivil(c.date.year, c.date.month, c.date.day), c.days) << c.date.ToString();
        EXPECT_EQ(engine::CivilFromDays(c.days), c.date) << c.days;
    }
}

TEST(CalendarTest, OnlyRealDatesOfYearsOneTo9999AreValidAndParseAgrees) {
    struct Case {
        DateTime date;
        bool valid;
    };
    // The leap rows tell the century rule apart: 2000 divides by 400 and has a 29 February, 1900
    // does not. Hour 24 and second 60 are refused, so midnight has one spelling and there are no
    // leap seconds.
    const Case cases[] = {
        {{2026, 12, 15, 0, 0, 0}, true},
        {{2024, 2, 29, 23, 59, 59}, true},
        {{2000, 2, 29}, true},
        {{1, 1, 1}, true},
        {{9999, 12, 31, 23, 59, 59}, true},
        {{2026, 2, 29}, false},
        {{2026, 2, 30}, false},
        {{1900, 2, 29}, false},
        {{2026, 4, 31}, false},
        {{2026, 0, 10}, false},
        {{2026, 13, 1}, false},
        {{2026, 1, 0}, false},
        {{0, 1, 1}, false},
        {{10000, 1, 1}, false},
        {{-5, 3, 1}, false},
        {{2026, 1, 1, 24, 0, 0}, false},
        {{2026, 1, 1, -1, 0, 0}, false},
        {{2026, 1, 1, 0, 60, 0}, false},
        {{2026, 1, 1, 0, 0, 60}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.IsValid(), c.valid) << c.date.ToString();
        // Fields that print in the text's shape read back under the same rule.
        if (c.date.year >= 0 && c.date.year <= 9999 && c.date.month >= 0 && c.date.day >= 0 &&
            c.date.hour >= 0) {
            // Year 0 and month 13 pass the guard, so the parser has to refuse them too. Years -5
            // and 10000 and hour -1 are skipped. The guard ignores minutes and seconds because no
            // row makes them negative.
            EXPECT_EQ(DateTime::Parse(c.date.ToString()).has_value(), c.valid) << c.date.ToString();
        }
    }
}

TEST(CalendarTest, HoursAndDaysMoveAcrossDaysMonthsAndYearsAndStopAtTheCalendarsEnds) {
    struct Case {
        DateTime from;
        int64_t hours, days;
        std::string expected;
    };
    // The 49-hour row is two days and one hour, so 5 December becomes 01:00 on the 7th. Rows with
    // the integer limits expect "none": multiplying such counts into seconds could overflow, and a
    // wrapped result might look like a real date.
    const Case cases[] = {
        {{2026, 12, 5}, 24, 0, "2026-12-06 00:00:00"},
        {{2026, 12, 5}, 49, 0, "2026-12-07 01:00:00"},
        {{2026, 3, 1}, -1, 0, "2026-02-28 23:00:00"},
        {{2024, 3, 1}, -1, 0, "2024-02-29 23:00:00"},
        {{2026, 12, 15}, 0, 30, "2027-01-14 00:00:00"},
        {{2026, 10, 24, 12, 0, 0}, 0, 1, "2026-10-25 12:00:00"},
        {{1970, 1, 1}, -25, 0, "1969-12-30 23:00:00"},
        {{9999, 12, 31}, 23, 0, "9999-12-31 23:00:00"},
        {{9999, 12, 31}, 24, 0, "none"},
        {{1, 1, 1}, -1, 0, "none"},
        {{2026, 1, 1}, INT_MAX, 0, "none"},
        {{2026, 1, 1}, 0, INT_MIN, "none"},
        {{2026, 1, 1}, INT64_MAX, 0, "none"},
        {{2026, 1, 1}, 0, INT64_MIN, "none"},
        {{2026, 2, 30}, 0, 0, "none"},  // no real date to move
    };
    for (const Case& c : cases) {
        // Hours are applied even when they are 0, which is how 30 February gets refused. Days
        // follow only if that step gave a date.
        std::optional<DateTime> moved = c.from.AddHours(c.hours);
        if (moved && c.days) moved = moved->AddDays(c.days);
        EXPECT_EQ(Text(moved), c.expected)
            << c.from.ToString() << " + " << c.hours << " h + " << c.days << " d";
    }
    // All six fields differ, so a round trip through seconds that swaps or drops one would show.
    EXPECT_EQ(Text(DateTime::FromCalendarSeconds(DateTime{2026, 12, 15, 7, 8, 9}.ToCalendarSeconds())),
              "2026-12-15 07:08:09");
}

// A day on this calendar is a day on the wall clock: across the autumn change 25 real hours pass
// between 12:00 and 12:00, and the clock is read as the fields it shows.
TEST(CalendarTest, NowIsReadAsTheWallClocksFieldsUnderADaylightSavingZone) {
    // Declared first so that the zone is in force for each conversion below, up to the end of the
    // test.
    test_support::ScopedTimeZone zone(test_support::ScopedTimeZone::kCentralEurope);
    const DateTime start{2026, 10, 24, 12, 0, 0};
    engine::Clock::SetNow(start);
    // The real moment behind 12:00 summer time; the steps below add real seconds to it.
    const int64_t startUnix = engine::Clock::NowUnix();
    // Calendar seconds ignore the zone, so this is exactly 86400 past the start. The result is
    // dereferenced unchecked because the date is far from the calendar's ends.
    const int64_t dayLater = start.AddDays(1)->ToCalendarSeconds();

    // The clocks go back an hour that night, so 24 real hours later the wall shows 11:00, 3600
    // calendar seconds short of a full day.
    engine::Clock::SetNowUnix(startUnix + 24 * 3600);
    EXPECT_EQ(engine::Clock::Now().ToString(), "2026-10-25 11:00:00");
    EXPECT_LT(engine::Clock::NowCalendarSeconds(), dayLater);
    // The extra hour makes up for the change: 90000 real seconds amount to 86400 on the calendar.
    engine::Clock::SetNowUnix(startUnix + 25 * 3600);
    EXPECT_EQ(engine::Clock::NowCalendarSeconds(), dayLater);
}
