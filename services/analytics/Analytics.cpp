#include "services/analytics/Analytics.h"

void Analytics::LogEventStampAF(int amount) {
    recordedCalls.push_back({"LogEventStampAF", std::to_string(amount)});
}

void Analytics::LogEventByNameMKT(const std::string& name) {
    recordedCalls.push_back({"LogEventByNameMKT", name});
}
