#pragma once
// Shared by the engine's prefs, data and util tests: a scratch directory and a log capture.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "support/Sandbox.h"

namespace engine::testing {

using TempDir = test_support::TempDir;

// Collects what is logged while it lives, instead of printing it.
class LogCapture {
public:
    struct Entry {
        Log::Level level;
        std::string message;
    };
    LogCapture() {
        // Locked: a store's writer thread may log while the test runs.
        Log::SetSink([this](Log::Level level, const std::string& message) {
            std::lock_guard lock(mutex_);
            entries.push_back({level, message});
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every message joined by newlines, for substring checks.
    std::string Text() const {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const auto& entry : entries) text += entry.message + "\n";
        return text;
    }

    std::vector<Entry> entries;

private:
    mutable std::mutex mutex_;
};

}  // namespace engine::testing
