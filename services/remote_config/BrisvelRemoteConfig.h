#pragma once
// Remote-configuration reads by key, each with the caller's default. Until the remote-configuration
// service is started nothing is active, so every read answers the default it was given.
#include <string>

class BrisvelRemoteConfig {
public:
    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
};
