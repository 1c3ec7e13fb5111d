#pragma once
// The engine's log: fmt-style messages to stderr, one line each, with a capture hook for tests.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

// Decides whether an error line is written again when the very same one keeps coming (a save that fails
// every frame): the first at once, then one after a wait that doubles from 1 s up to a minute, each
// noting how many were held back in between.
class RepeatLimiter {
public:
    struct Decision {
        bool write = true;
        int heldBack = 0;  // identical lines not written since the last one that was
    };
    Decision Check(const std::string& message, double nowSeconds);

private:
    struct Entry {
        double nextAt = 0;
        double wait = 0;
        int heldBack = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
};

class Log {
public:
    enum class Level { Info, Warn, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (Passes(Level::Info)) Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        if (Passes(Level::Warn)) Write(Level::Warn, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Off: only errors get through (to stderr or to the sink); diagnostics are infos and warnings. On
    // stderr an error repeated word for word is held back by a RepeatLimiter; a sink receives every one.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // A developer's run: switching the log off is ignored, so every diagnostic line is printed.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    // A sink receives every message that passes instead of stderr; nullptr restores stderr.
    static void SetSink(Sink sink);

    static bool Passes(Level level);
    static void Write(Level level, const std::string& message);
    static const char* LevelName(Level level);
};

}  // namespace engine
