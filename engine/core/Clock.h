#pragma once
// The monotonic app clock (ad capping, latencies, timeouts) and the wall clock for local date-times.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
    // "yyyy-MM-dd HH:mm:ss", independent of the locale.
    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);
    // Seconds since the epoch, reading this date-time as local time.
    int64_t ToUnixLocal() const;
    static DateTime FromUnixLocal(int64_t seconds);
    int DayOfWeek() const;  // 0 = Sunday

    // The naive local calendar: the fields as the wall clock shows them, on the proleptic Gregorian
    // calendar with every day 86400 s long. No time zone and no daylight-saving shift take part, so a
    // span of whole days always ends at the wall-clock hour it started at; Clock::Now() is read the
    // same way. (ToUnixLocal goes through mktime, which moves month 0 or 30 February to another date
    // and lets a window across a daylight-saving change end an hour off.)
    //
    // A real date and time of years 1 to 9999: the rule Parse applies to its text.
    bool IsValid() const;
    // Calendar seconds since 1970-01-01 00:00:00; meaningful for any fields of IsValid.
    int64_t ToCalendarSeconds() const;
    // The date-time of calendar seconds; nothing outside years 1 to 9999.
    static std::optional<DateTime> FromCalendarSeconds(int64_t seconds);
    // This date-time moved on (or back) by whole hours or days; nothing when it leaves years 1 to 9999
    // or when this date-time is no real one.
    std::optional<DateTime> AddHours(int64_t hours) const;
    std::optional<DateTime> AddDays(int64_t days) const;
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (negative before it). Any year;
// month 1 to 12 and day 1 to 31 are expected, other values count on from the month's start.
int64_t DaysFromCivil(int64_t year, int month, int day);
// The date `days` after 1970-01-01 (its hour, minute and second are 0); years past the int range clamp.
DateTime CivilFromDays(int64_t days);
bool IsLeapYear(int64_t year);
int DaysInMonth(int64_t year, int month);  // 0 for a month outside 1 to 12
// True for a real date of years 1 to 9999.
bool IsValidCalendarDate(int64_t year, int month, int day);

inline constexpr int64_t kSecondsPerHour = 3600;
inline constexpr int64_t kSecondsPerDay = 86400;

class Clock {
public:
    // Seconds since launch; advances in every frame, suspended or not.
    static double Monotonic();
    static void AdvanceMonotonic(double seconds);
    static void SetMonotonic(double seconds);  // tests

    // Local wall time: the start time (real, or set by --now) plus the monotonic clock.
    static int64_t NowUnix();
    static DateTime Now();
    // Now on the naive local calendar (DateTime::ToCalendarSeconds of Now()).
    static int64_t NowCalendarSeconds();
    static void SetNow(const DateTime& local);  // the wall clock reads this now and runs on from it
    static void SetNowUnix(int64_t seconds);
    static void UseRealTime();
    static void Reset();
};

}  // namespace engine
