/*
 * Checks how the data directory is chosen from the environment and that the prefs database path is
 * built inside it. Each test changes variables through ScopedEnv, which restores them on leaving
 * the scope, so the cases do not affect one another.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/DataDirectory.h"

namespace engine {
namespace {

// Sets or clears one environment variable for the test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because a later setenv or unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not copied, so the name must outlive this object; the tests pass literals.
    const char* name_;
    // Empty means the variable was unset, which is distinct from set to "".
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/serolin"},
        {std::nullopt, "/home/player/.local/share/serolin"},
        {"", "/home/player/.local/share/serolin"},
        {"relative/dir", "/home/player/.local/share/serolin"},  // not absolute, so not valid
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDirectory(), c.expected) << (c.xdg ? *c.xdg : "(unset)");
    }
}

TEST(DataDirectoryTest, WithoutHomeStillGivesAnAbsoluteDirectory) {
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const std::string dir = DefaultDataDirectory();
    EXPECT_EQ(dir.front(), '/') << dir;
    // Only the ending is checked, so the fallback base may be any absolute path.
    EXPECT_TRUE(dir.ends_with("/.local/share/serolin")) << dir;
}

TEST(DataDirectoryTest, PrefsDatabaseLivesInTheDataDirectory) {
    EXPECT_EQ(PrefsDatabasePath("/data/dir"), "/data/dir/prefs.sqlite3");
}

}  // namespace
}  // namespace engine
