#pragma once
// In-app events for the attribution service: an event name with a map of text values. The attribution
// back end comes with the platform layer; until then events are only recorded.
#include <map>
#include <string>
#include <vector>

class Attribution {
public:
    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    struct RecordedEvent {
        std::string name;
        std::map<std::string, std::string> values;
        bool operator==(const RecordedEvent&) const = default;
    };
    static inline std::vector<RecordedEvent> recordedEvents;
    static void ClearRecorded() { recordedEvents.clear(); }
};
