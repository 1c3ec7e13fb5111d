#pragma once
// The event's start as authored or sent by remote configuration: a calendar day and an hour count.
#include <optional>

#include "engine/core/Clock.h"

struct CustomDate {
    int hour = 0;
    int day = 1;
    int month = 1;
    int year = 2026;

    // The day at 00:00 plus `hour` hours on the naive local calendar: an hour of 24 or more runs into
    // the following days, a negative one back. Nothing when the day is no real date of years 1 to 9999,
    // or the hours carry it out of them.
    std::optional<engine::DateTime> GetDateTime() const;
};
