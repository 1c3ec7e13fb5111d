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
};

class Clock {
public:
    // Seconds since launch; advances in every frame, suspended or not.
    static double Monotonic();
    static void AdvanceMonotonic(double seconds);
    static void SetMonotonic(double seconds);  // tests

    // Local wall time: the start time (real, or set by --now) plus the monotonic clock.
    static int64_t NowUnix();
    static DateTime Now();
    static void SetNow(const DateTime& local);  // the wall clock reads this now and runs on from it
    static void SetNowUnix(int64_t seconds);
    static void UseRealTime();
    static void Reset();
};

}  // namespace engine
