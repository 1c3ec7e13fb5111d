/*
 * Builds the day's midnight unchecked and leaves refusing it to AddHours.
 */
#include "games/voice/live_event/CustomDate.h"

std::optional<engine::DateTime> CustomDate::GetDateTime() const {
    const engine::DateTime midnight{year, month, day, 0, 0, 0};
    return midnight.AddHours(hour);
}
