#pragma once
// Shared by the engine's prefs, data and util tests: a scratch directory and a log capture.
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/util/Log.h"

namespace engine::testing {

// A fresh directory under /tmp, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "serolin-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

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
