#pragma once
// One test's share of the process. Every test case runs inside one (TestMain.cpp opens it around each
// case), so no case sees what an earlier one left behind; a fixture opens its own when it wants another
// seed, date-time or its data directory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"

namespace test_support {

// A fresh directory in the system's temporary folder, removed with its contents when it goes, unless
// the test running then has failed: it stays for a look, and its path is printed on stderr.
class TempDir {
public:
    explicit TempDir(const std::string& label = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("serolin-" + label + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        if (path_.empty()) return;
        if (::testing::Test::HasFailure()) {
            std::fprintf(stderr, "the failed test's files are kept in %s\n", path_.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline constexpr uint64_t kSandboxSeed = 20261214;
inline constexpr engine::DateTime kSandboxNow{2026, 12, 14, 10, 0, 0};

// Opening: everything reset as a fresh process finds it (Runtime::ResetAll), an empty in-memory
// preference store, the random source seeded, the wall clock at `now`, and an empty data directory of
// its own (nothing is pointed at it unless the test does so). Closing: the same reset again, and the
// data directory goes (kept when the test failed).
class Sandbox {
public:
    explicit Sandbox(uint64_t seed = kSandboxSeed, const engine::DateTime& now = kSandboxNow) {
        engine::Runtime::ResetAll();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(seed);
        engine::Clock::SetNow(now);
    }
    ~Sandbox() { engine::Runtime::ResetAll(); }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }

private:
    TempDir dataDir_{"data"};
};

}  // namespace test_support
