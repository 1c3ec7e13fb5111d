#pragma once
// Remote-configuration reads for the whole game. Every reader passes its own default at the call, so
// nothing waits for the fetch: until the service has accepted the in-code defaults, and for any key the
// active configuration lacks or whose text does not parse, the reader gets its default. Values are read
// from the service at every call; nothing here caches them.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Task.h"

class BrisvelRemoteConfig {
public:
    static inline bool isInit = false;       // the start-up has run (once per launch)
    static inline bool InitSuccess = false;  // the service accepted the defaults; getters read it
    // A secondary table of text values; filled at start-up from the preference "CONFIG_CACHED".
    static inline std::map<std::string, std::string> playfabConfig;

    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);

    // Hands the service the (empty) in-code defaults and loads the cached table; once per launch. The
    // task ends when the service has taken the defaults (the same task on later calls).
    static platform::Task<> RemoteConfigFirebaseInit();
    // One fetch with the 3-hour cache expiry; the values are activated when it succeeds.
    static platform::Task<> FetchData();
    static constexpr double kCacheExpirationSeconds = 3 * 60 * 60;

    static std::string PlayfabStringConfig(const std::string& key, const std::string& defaultValue);
    static int PlayfabIntConfig(const std::string& key, int defaultValue);
    static float PlayfabFloatConfig(const std::string& key, float defaultValue);
    static bool PlayfabBoolConfig(const std::string& key, bool defaultValue);   // true only for "1"
    static void OnLoadConfig(const std::map<std::string, std::string>* table);  // null keeps the table

    // Strict readings of a value's text: a 32-bit decimal integer, or a finite float, and nothing
    // after it; out of range or trailing text gives nullopt.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    static void ResetLaunchState();  // tests: a new launch

private:
    static inline platform::Task<> defaultsTask_;
    static std::optional<std::string> ActiveText(const std::string& key);
    static void LoadCachedTable();
    static void FetchComplete(const platform::Task<>& fetch);
};
