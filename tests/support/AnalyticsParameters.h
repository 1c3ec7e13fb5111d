#pragma once
// Reads one parameter of a recorded analytics event, by name and type; a value no test expects (or an
// empty text) when the event has no such parameter of that type.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/analytics/AnalyticsService.h"

inline int IntParameter(const platform::AnalyticsRecord& record, const std::string& name) {
    for (const auto& p : record.parameters)
        if (p.name == name && std::holds_alternative<int32_t>(p.value)) return std::get<int32_t>(p.value);
    return -99999;
}
inline double DoubleParameter(const platform::AnalyticsRecord& record, const std::string& name) {
    for (const auto& p : record.parameters)
        if (p.name == name && std::holds_alternative<double>(p.value)) return std::get<double>(p.value);
    return -99999;
}
inline std::string TextParameter(const platform::AnalyticsRecord& record, const std::string& name) {
    for (const auto& p : record.parameters)
        if (p.name == name && std::holds_alternative<std::string>(p.value))
            return std::get<std::string>(p.value);
    return {};
}
