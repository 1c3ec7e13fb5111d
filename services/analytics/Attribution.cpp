/*
 * Appends each event to one process-wide list, in call order.
 */
#include "services/analytics/Attribution.h"

void Attribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    recordedEvents.push_back({name, values});
}
