/*
 * Filters messages by level and hands those that pass to the sink, or to stderr when none is set;
 * on that second path errors first go through a RepeatLimiter. The switches are atomics, while the
 * sink and the limiter each have their own mutex. RepeatLimiter does no locking and is given the
 * time by its caller.
 */
#include "engine/util/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::atomic<bool> log_enabled{true};
constexpr double kFirstRepeatWait = 1.0;
constexpr double kLongestRepeatWait = 60.0;
// A flood of distinct lines must not grow the table without end.
constexpr size_t kMostTrackedLines = 512;
std::mutex repeat_mutex;
RepeatLimiter stderr_repeats;

// A steady clock, so changing the system time neither stretches nor cuts a wait.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
std::atomic<bool> log_verbose{false};
std::mutex sink_mutex;
// Shared so a message can be delivered outside the lock: a sink that logs itself must not deadlock.
std::shared_ptr<Log::Sink> current_sink;

}  // namespace

RepeatLimiter::Decision RepeatLimiter::Check(const std::string& message, double nowSeconds) {
    // A new line meeting a full table clears it whole: held-back counts are lost, and lines known
    // before are written at once when they next come.
    if (entries_.size() >= kMostTrackedLines && !entries_.contains(message)) entries_.clear();
    auto [it, first] = entries_.try_emplace(message);
    Entry& entry = it->second;
    if (first) {
        entry.wait = kFirstRepeatWait;
        entry.nextAt = nowSeconds + entry.wait;
        return {true, 0};
    }
    if (nowSeconds < entry.nextAt) {
        ++entry.heldBack;
        return {false, entry.heldBack};
    }
    Decision decision{true, entry.heldBack};
    entry.heldBack = 0;
    // A line that keeps coming from second 0 is written at about 0, 1, 3, 7 and 15 s. The wait
    // does not shrink after a quiet spell.
    entry.wait = std::min(entry.wait * 2, kLongestRepeatWait);
    entry.nextAt = nowSeconds + entry.wait;
    return decision;
}

void Log::SetEnabled(bool enabled) {
    // While verbose is on, this cannot switch the log off.
    log_enabled = enabled || log_verbose;
}
void Log::SetVerbose(bool verbose) {
    log_verbose = verbose;
    // Turning verbose off leaves the log enabled until SetEnabled(false) is called.
    if (verbose) log_enabled = true;
}
bool Log::Verbose() {
    return log_verbose;
}
bool Log::Enabled() {
    return log_enabled;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(sink_mutex);
    // An empty function is stored as null, so Write needs to test only the pointer.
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
    // Tested again here because Error and direct callers do not test first.
    if (!Passes(level)) return;
    std::shared_ptr<Sink> sink;
    {
        std::lock_guard lock(sink_mutex);
        // The copy keeps the sink alive through the call below, even if SetSink replaces it
        // meanwhile.
        sink = current_sink;
    }
    if (sink) {
        (*sink)(level, message);
        return;
    }
    std::string held;
    if (level == Level::Error) {
        std::lock_guard lock(repeat_mutex);
        const RepeatLimiter::Decision decision = stderr_repeats.Check(message, SteadySeconds());
        if (!decision.write) return;
        if (decision.heldBack > 0) held = fmt::format(" ({} more like it held back)", decision.heldBack);
    }
    // One fputs per line keeps lines from different threads whole.
    const std::string line = fmt::format("[{}] {}{}\n", LevelName(level), message, held);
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
