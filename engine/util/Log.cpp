#include "engine/util/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::atomic<bool> log_enabled{true};
std::mutex sink_mutex;
// Shared so a message can be delivered outside the lock: a sink that logs itself must not deadlock.
std::shared_ptr<Log::Sink> current_sink;

}  // namespace

void Log::SetEnabled(bool enabled) {
    log_enabled = enabled;
}
bool Log::Enabled() {
    return log_enabled;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(sink_mutex);
    current_sink = sink ? std::make_shared<Sink>(std::move(sink)) : nullptr;
}

bool Log::Passes(Level level) {
    return level == Level::Error || log_enabled;
}

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

void Log::Write(Level level, const std::string& message) {
    if (!Passes(level)) return;
    std::shared_ptr<Sink> sink;
    {
        std::lock_guard lock(sink_mutex);
        sink = current_sink;
    }
    if (sink) {
        (*sink)(level, message);
        return;
    }
    // One fputs per line keeps lines from different threads whole.
    const std::string line = fmt::format("[{}] {}\n", LevelName(level), message);
    std::fputs(line.c_str(), stderr);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetLog() {
    Log::SetSink(nullptr);
    Log::SetEnabled(true);
}
const ResetHook kLogReset{ResetStage::Engine, "log", ResetLog};
}  // namespace

}  // namespace engine
