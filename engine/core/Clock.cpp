/*
 * Converts dates to and from plain counts of days and seconds, and keeps the program's clock.
 * Calendar seconds ignore time zones and go through DaysFromCivil and CivilFromDays, while the
 * Unix conversions use the C library's local time. The current time is the sum of two shared
 * numbers, a wall-clock base and the monotonic seconds, so advancing the monotonic clock moves the
 * date as well.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace engine {
namespace {
double monotonic = 0;
// Unix seconds at the moment the monotonic clock reads 0. It is fractional, so setting the time
// loses no part of the monotonic count.
double wallAtMonotonicZero = static_cast<double>(std::time(nullptr));
}  // namespace

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

namespace {
constexpr int kFirstYear = 1, kLastYear = 9999;

// Digits at every place of "YYYY-MM-DD HH:MM:SS" and the separators in theirs, nothing around it.
bool HasDateTimeShape(const std::string& text) {
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the terminating zero, so the required length is 19.
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    return true;
}
}  // namespace

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    // Checked before sscanf, which would accept signs and leading spaces inside a number and
    // ignore text after the last one.
    if (!HasDateTimeShape(text)) return std::nullopt;
    DateTime d;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second) != 6)
        return std::nullopt;
    if (!d.IsValid()) return std::nullopt;
    return d;
}

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 makes IsValidCalendarDate refuse every day of a month outside 1 to 12.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidCalendarDate(int64_t year, int month, int day) {
    return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= DaysInMonth(year, month);
}

// Counts days from 1970-01-01, with years starting in March so that the leap day falls last. For
// 1970-01-01 the year becomes 1969, giving era 4, year 369 and day 306; 4 * 146097 + 135080 -
// 719468 is 0.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 belongs
    // to era -1.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // The 153 / 5 step yields the days before each month counted from March: 0, 31, 61 and so on.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras of 146097 days.
DateTime CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. On the era's last day, 146096, this gives
    // 145999 / 365 = 399; a plain division would give 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 = March
    DateTime date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the March-based year before, so they get one year added back.
    const int64_t year = yearOfEra + era * 400 + (date.month <= 2);
    date.year = static_cast<int>(std::clamp<int64_t>(year, INT_MIN, INT_MAX));
    date.hour = date.minute = date.second = 0;
    return date;
}

bool DateTime::IsValid() const {
    return IsValidCalendarDate(year, month, day) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

// Every day counts the same length here, with no daylight saving. The fields are not checked, so
// callers that need a real date call IsValid first.
int64_t DateTime::ToCalendarSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t{hour} * kSecondsPerHour +
           int64_t{minute} * 60 + second;
}

std::optional<DateTime> DateTime::FromCalendarSeconds(int64_t seconds) {
    static const int64_t first = DateTime{kFirstYear, 1, 1, 0, 0, 0}.ToCalendarSeconds();
    static const int64_t last = DateTime{kLastYear, 12, 31, 23, 59, 59}.ToCalendarSeconds();
    if (seconds < first || seconds > last) return std::nullopt;
    // Floor division: before 1970 the remainder must still be a time of day.
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    // For -1 second, the rest of -1 becomes the last second of a day and the day drops to -1,
    // giving 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    DateTime d = CivilFromDays(days);
    d.hour = static_cast<int>(rest / kSecondsPerHour);
    d.minute = static_cast<int>(rest % kSecondsPerHour / 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

namespace {
// Far beyond years 1 to 9999 either way, so the sum cannot overflow and still lands outside them.
constexpr int64_t kFarSeconds = int64_t{1} << 50;

std::optional<DateTime> MovedBy(const DateTime& from, int64_t count, int64_t unitSeconds) {
    if (!from.IsValid()) return std::nullopt;
    // The count is bounded before it is multiplied, as the product itself could overflow.
    const int64_t limit = kFarSeconds / unitSeconds;
    if (count > limit || count < -limit) return std::nullopt;
    return DateTime::FromCalendarSeconds(from.ToCalendarSeconds() + count * unitSeconds);
}
}  // namespace

std::optional<DateTime> DateTime::AddHours(int64_t hours) const {
    return MovedBy(*this, hours, kSecondsPerHour);
}

std::optional<DateTime> DateTime::AddDays(int64_t days) const {
    // Works on calendar seconds, so the time of day is kept even across a daylight saving change.
    return MovedBy(*this, days, kSecondsPerDay);
}

int64_t DateTime::ToUnixLocal() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

DateTime DateTime::FromUnixLocal(int64_t seconds) {
    // Dates are written and read as four-digit years: a moment past either end sticks at it, so a time
    // made from a clock set near the end still reads back.
    static constexpr DateTime kFirst{1, 1, 1, 0, 0, 0}, kLast{9999, 12, 31, 23, 59, 59};
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // The conversion fails when the year does not fit the tm field, so the sign tells which end
    // was passed.
    if (!localtime_r(&t, &tm)) return seconds < 0 ? kFirst : kLast;
    // Widened before adding 1900, which could overflow an int for the largest years.
    const int64_t year = static_cast<int64_t>(tm.tm_year) + 1900;
    if (year > kLast.year) return kLast;
    if (year < kFirst.year) return kFirst;
    return {static_cast<int>(year), tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Returns 0 for Sunday up to 6 for Saturday.
int DateTime::DayOfWeek() const {
    std::time_t t = static_cast<std::time_t>(ToUnixLocal());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_wday;
}

double Clock::Monotonic() {
    return monotonic;
}
void Clock::AdvanceMonotonic(double seconds) {
    monotonic += seconds;
}
void Clock::SetMonotonic(double seconds) {
    monotonic = seconds;
}

int64_t Clock::NowUnix() {
    return static_cast<int64_t>(wallAtMonotonicZero + monotonic);
}
DateTime Clock::Now() {
    return DateTime::FromUnixLocal(NowUnix());
}
// Counts from the local date and time, so it differs from NowUnix by the zone's offset.
int64_t Clock::NowCalendarSeconds() {
    return Now().ToCalendarSeconds();
}
void Clock::SetNow(const DateTime& local) {
    SetNowUnix(local.ToUnixLocal());
}
void Clock::SetNowUnix(int64_t seconds) {
    // With monotonic at 50, setting 1000 stores 950; ten seconds later NowUnix gives 1010.
    wallAtMonotonicZero = static_cast<double>(seconds) - monotonic;
}
void Clock::UseRealTime() {
    // The system time is read once here; after that the clock moves on only with the monotonic
    // count.
    wallAtMonotonicZero = static_cast<double>(std::time(nullptr)) - monotonic;
}
void Clock::Reset() {
    monotonic = 0;
    wallAtMonotonicZero = static_cast<double>(std::time(nullptr));
}

}  // namespace engine
