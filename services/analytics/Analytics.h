#pragma once
// The analytics event API, as far as the player data store calls it. The event catalogue, the
// readiness gate and the remote switches come with the analytics service; until then every call is
// only recorded, so tests can see what the store reported.
#include <string>
#include <vector>

class Analytics {
public:
    // The attribution service's stamp-collect events for a running total of stars gained.
    static void LogEventStampAF(int amount);
    // A bare marketing event that no remote switch silences.
    static void LogEventByNameMKT(const std::string& name);

    struct RecordedCall {
        std::string operation;  // "LogEventStampAF", "LogEventByNameMKT"
        std::string argument;   // the amount in decimal, or the event name
        bool operator==(const RecordedCall&) const = default;
    };
    static inline std::vector<RecordedCall> recordedCalls;
    static void ClearRecorded() { recordedCalls.clear(); }
};
