#pragma once
// What core asks of the services layer above it: remote values and two analytics events. The services
// install their functions here from their own source files when the program starts, so whatever links
// them has them; without them a remote read gives its default and an event goes nowhere.
#include <string>

class ServicesLink {
public:
    using RemoteInt = int (*)(const std::string& key, int defaultValue);
    using RemoteBool = bool (*)(const std::string& key, bool defaultValue);
    using StampsEvent = void (*)(int stampsToday);
    using NamedEvent = void (*)(const std::string& name);

    static inline RemoteInt remoteInt = nullptr;
    static inline RemoteBool remoteBool = nullptr;
    static inline StampsEvent stampsCollected = nullptr;
    static inline NamedEvent namedEvent = nullptr;

    static int GetIntConfig(const std::string& key, int defaultValue) {
        return remoteInt ? remoteInt(key, defaultValue) : defaultValue;
    }
    static bool GetBoolConfig(const std::string& key, bool defaultValue) {
        return remoteBool ? remoteBool(key, defaultValue) : defaultValue;
    }
    static void LogEventStampAF(int stampsToday) {
        if (stampsCollected) stampsCollected(stampsToday);
    }
    static void LogEventByNameMKT(const std::string& name) {
        if (namedEvent) namedEvent(name);
    }
};
