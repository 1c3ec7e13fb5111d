/*
 * Checks which log lines get through, how they are formatted and where they end up. A LogCapture
 * takes the sink while it lives; once it is destroyed, lines go to stderr, which the tests read
 * through gtest's capture. RepeatLimiter is tested separately with times passed in, so no test has
 * to wait.
 */
#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    // The log's settings are static and would carry over into the next test, so each one is put
    // back even when a test fails halfway.
    void TearDown() override {
        Log::SetVerbose(false);
        Log::SetEnabled(true);
        Log::SetSink(nullptr);
    }
};

TEST_F(LogTest, FormatsArgumentsAndPassesTheLevelToTheSink) {
    testing::LogCapture capture;
    Log::Info("loaded {} levels from {}", 12, "levels.json");
    // 0.375 is exact in binary and lies midway between 0.37 and 0.38; the tie goes to the even
    // digit, giving 0.38.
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
    // Each case says something of its own: stderr holds back an error repeated word for word.
    auto emit = [](Log::Level level, int index) {
        switch (level) {
            case Log::Level::Info:
                Log::Info("message {}", index);
                break;
            case Log::Level::Warn:
                Log::Warn("message {}", index);
                break;
            case Log::Level::Error:
                Log::Error("message {}", index);
                break;
        }
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enabled=" << c.enabled << " level=" << Log::LevelName(c.level));
        Log::SetEnabled(c.enabled);
        {
            // Lives just for this block: its destructor removes the sink, so the second emit below
            // reaches stderr.
            testing::LogCapture capture;
            emit(c.level, index);
            EXPECT_EQ(capture.entries.size(), c.expectPrinted ? 1u : 0u);
        }
        ::testing::internal::CaptureStderr();
        // Repeats the text the sink has just received, and an error is still expected to print:
        // what went to a sink does not count as a repeat on stderr. The index moves on afterwards,
        // so the two error cases say "message 2" and "message 5".
        emit(c.level, index++);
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

TEST(RepeatLimiterTest, AnIdenticalLineComesBackAfterAWaitThatDoubles) {
    RepeatLimiter limiter;
    struct Step {
        const char* message;
        double at;
        bool write;
        // On a held line, how many were held since the last written one, this one included. On a
        // written line, how many were held before it; the count then starts again.
        int heldBack;
    };
    // The rows share one limiter and run in order. "save failed" is written at 0, then after waits
    // of 1, 2 and 4, at 1, 3 and 7. "other" has a clock of its own: written at 0.9, it is still
    // held at 1.5, although that row comes after one at 7.
    const Step steps[] = {
        {"save failed", 0.0, true, 0}, {"save failed", 0.1, false, 1}, {"save failed", 0.9, false, 2},
        {"other", 0.9, true, 0},       {"save failed", 1.0, true, 2},  {"save failed", 2.5, false, 1},
        {"save failed", 3.0, true, 1}, {"save failed", 6.9, false, 1}, {"save failed", 7.0, true, 1},
        {"other", 1.5, false, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.message << " at " << step.at);
        const RepeatLimiter::Decision decision = limiter.Check(step.message, step.at);
        EXPECT_EQ(decision.write, step.write);
        EXPECT_EQ(decision.heldBack, step.heldBack);
    }
}

TEST_F(LogTest, AnErrorRepeatedOnStderrIsWrittenOnceThenHeldBack) {
    ::testing::internal::CaptureStderr();
    // The text names this test so that it matches no error another test has already sent to
    // stderr, which could hold back even the first line here.
    for (int i = 0; i < 500; ++i) Log::Error("prefs: the save folder is a directory (repeat test)");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[error] prefs: the save folder is a directory (repeat test)\n");
    // A sink still receives every one (tests and the log switch see them all).
    testing::LogCapture capture;
    for (int i = 0; i < 3; ++i) Log::Error("prefs: the save folder is a directory (repeat test)");
    EXPECT_EQ(capture.entries.size(), 3u);
}

}  // namespace
}  // namespace engine
