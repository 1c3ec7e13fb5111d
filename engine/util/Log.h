#pragma once
// Temporary minimal log; replaced by the full one.
#include <fmt/format.h>

#include <functional>
#include <string>

namespace engine {
class Log {
public:
    enum class Level { Info, Warn, Error };
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    static void Write(Level level, const std::string& message);
    static void SetEnabled(bool enabled);
    static void SetSink(std::function<void(Level, const std::string&)> sink);
};
}  // namespace engine
