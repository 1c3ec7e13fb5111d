#include "engine/core/Clock.h"

#include <cstdio>

namespace engine {
namespace {
double monotonic = 0;
double wallAtMonotonicZero = static_cast<double>(std::time(nullptr));
}  // namespace

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

namespace {
bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Digits at every place of "YYYY-MM-DD HH:MM:SS" and the separators in theirs, nothing around it.
bool HasDateTimeShape(const std::string& text) {
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    return true;
}
}  // namespace

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    if (!HasDateTimeShape(text)) return std::nullopt;
    DateTime d;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second) != 6)
        return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) ||
        d.hour > 23 || d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

int64_t DateTime::ToUnixLocal() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

DateTime DateTime::FromUnixLocal(int64_t seconds) {
    // Dates are written and read as four-digit years: a moment past either end sticks at it, so a time
    // made from a clock set near the end still reads back.
    static constexpr DateTime kFirst{1, 1, 1, 0, 0, 0}, kLast{9999, 12, 31, 23, 59, 59};
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return seconds < 0 ? kFirst : kLast;
    const int64_t year = static_cast<int64_t>(tm.tm_year) + 1900;
    if (year > kLast.year) return kLast;
    if (year < kFirst.year) return kFirst;
    return {static_cast<int>(year), tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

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
void Clock::SetNow(const DateTime& local) {
    SetNowUnix(local.ToUnixLocal());
}
void Clock::SetNowUnix(int64_t seconds) {
    wallAtMonotonicZero = static_cast<double>(seconds) - monotonic;
}
void Clock::UseRealTime() {
    wallAtMonotonicZero = static_cast<double>(std::time(nullptr)) - monotonic;
}
void Clock::Reset() {
    monotonic = 0;
    wallAtMonotonicZero = static_cast<double>(std::time(nullptr));
}

}  // namespace engine
