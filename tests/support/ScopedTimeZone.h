#pragma once
// The process's local time zone set for one test and put back after it. Zones are given as POSIX rules
// ("CET-1CEST,M3.5.0,M10.5.0/3"), which need no zone database on the machine.
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

namespace test_support {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& rule) {
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", rule.c_str(), 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Central Europe: summer time ends on the last Sunday of October at 03:00 (back to 02:00).
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

private:
    std::optional<std::string> previous_;
};

}  // namespace test_support
