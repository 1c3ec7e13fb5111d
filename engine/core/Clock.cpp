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

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    DateTime d;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                        &d.second, &tail);
    if (n != 6) return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 60)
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
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int DateTime::DayOfWeek() const {
    std::time_t t = static_cast<std::time_t>(ToUnixLocal());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_wday;
}

double Clock::Monotonic() { return monotonic; }
void Clock::AdvanceMonotonic(double seconds) { monotonic += seconds; }
void Clock::SetMonotonic(double seconds) { monotonic = seconds; }

int64_t Clock::NowUnix() { return static_cast<int64_t>(wallAtMonotonicZero + monotonic); }
DateTime Clock::Now() { return DateTime::FromUnixLocal(NowUnix()); }
void Clock::SetNow(const DateTime& local) { SetNowUnix(local.ToUnixLocal()); }
void Clock::SetNowUnix(int64_t seconds) { wallAtMonotonicZero = static_cast<double>(seconds) - monotonic; }
void Clock::UseRealTime() { wallAtMonotonicZero = static_cast<double>(std::time(nullptr)) - monotonic; }
void Clock::Reset() {
    monotonic = 0;
    wallAtMonotonicZero = static_cast<double>(std::time(nullptr));
}

}  // namespace engine
