#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        Log::SetVerbose(false);
        Log::SetEnabled(true);
        Log::SetSink(nullptr);
    }
};

TEST_F(LogTest, FormatsArgumentsAndPassesTheLevelToTheSink) {
    testing::LogCapture capture;
    Log::Info("loaded {} levels from {}", 12, "levels.json");
    Log::Warn("{:.2f}", 0.375);
    Log::Error("braces {{}} stay");
    ASSERT_EQ(capture.entries.size(), 3u);
    EXPECT_EQ(capture.entries[0].level, Log::Level::Info);
    EXPECT_EQ(capture.entries[0].message, "loaded 12 levels from levels.json");
    EXPECT_EQ(capture.entries[1].level, Log::Level::Warn);
    EXPECT_EQ(capture.entries[1].message, "0.38");
    EXPECT_EQ(capture.entries[2].level, Log::Level::Error);
    EXPECT_EQ(capture.entries[2].message, "braces {} stay");
}

// Switched off, only errors get through, whether to a sink or to stderr.
TEST_F(LogTest, SwitchedOffOnlyErrorsGetThrough) {
    struct Case {
        bool enabled;
        Log::Level level;
        bool expectPrinted;
    };
    const Case cases[] = {
        {true, Log::Level::Info, true},   {true, Log::Level::Warn, true},   {true, Log::Level::Error, true},
        {false, Log::Level::Info, false}, {false, Log::Level::Warn, false}, {false, Log::Level::Error, true},
    };
    auto emit = [](Log::Level level) {
        switch (level) {
            case Log::Level::Info:
                Log::Info("message");
                break;
            case Log::Level::Warn:
                Log::Warn("message");
                break;
            case Log::Level::Error:
                Log::Error("message");
                break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enabled=" << c.enabled << " level=" << Log::LevelName(c.level));
        Log::SetEnabled(c.enabled);
        {
            testing::LogCapture capture;
            emit(c.level);
            EXPECT_EQ(capture.entries.size(), c.expectPrinted ? 1u : 0u);
        }
        ::testing::internal::CaptureStderr();
        emit(c.level);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.empty(), !c.expectPrinted) << printed;
    }
}

// A developer's verbose run keeps every line, even after the game switches the log off.
TEST_F(LogTest, AVerboseRunIgnoresSwitchingTheLogOff) {
    Log::SetVerbose(true);
    Log::SetEnabled(false);
    EXPECT_TRUE(Log::Enabled());
    ::testing::internal::CaptureStderr();
    Log::Info("still here");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] still here\n");

    Log::SetVerbose(false);
    Log::SetEnabled(false);
    ::testing::internal::CaptureStderr();
    Log::Warn("gone");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, ResettingTheSinkPrintsToStderrAgainOneLineEach) {
    {
        testing::LogCapture capture;
        Log::Warn("captured");
    }
    ::testing::internal::CaptureStderr();
    Log::Warn("field '{}' is missing", "moves");
    Log::Error("second");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warn] field 'moves' is missing\n[error] second\n");
}

}  // namespace
}  // namespace engine
