// The driver against the real app: the toolkit demo, tapped and read as a player would.
#include "AppRunner.h"

// The two text checks bracket the tap, so a counter that starts above zero or ignores the press
// fails the run.
TEST(DemoScript, TapChangesTheTextAndAScreenshotIsWritten) {
    auto dir = MakeTempDir("demo");
    AppRun run = RunAppScript(dir,
                              "# the counter starts at zero\n"
                              "frames 2\n"
                              "expect_text txtCount \"Taps: 0\"\n"
                              "tap btnHello\n"
                              "expect_text txtCount \"Taps: 1\"\n"
                              "screenshot demo\n",
                              "--scene Demo");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "demo.png"));
}

TEST(DemoScript, ABrokenExpectationExitsOneNamingItsLine) {
    auto dir = MakeTempDir("demo-broken");
    AppRun run = RunAppScript(dir,
                              "frames 2\n"
                              "tap btnHello\n"
                              "\n"
                              "expect_text txtCount \"Taps: 5\"\n"
                              "screenshot never\n",
                              "--scene Demo");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 4"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Taps: 1"), std::string::npos) << run.output;  // what it found
    // The first failed expectation ends the script, so the screenshot step after it must leave no
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "never.png"));
}

TEST(DemoScript, MalformedScriptsAndOptionsAreRefused) {
    auto dir = MakeTempDir("demo-bad");
    // Exit code 2 covers an unknown command, a command without its argument and an unknown option.
    EXPECT_EQ(RunAppScript(dir, "jump 3\n", "--scene Demo").exitCode, 2);
    EXPECT_EQ(RunAppScript(dir, "tap\n", "--scene Demo").exitCode, 2);
    EXPECT_EQ(RunAppScript(dir, "frames 1\n", "--no-such-option").exitCode, 2);
    // This script is well formed, so the absent target fails as a step: code 1, not 2, with its
    // name in the output.
    AppRun missing = RunAppScript(dir, "tap nothingHere\n", "--scene Demo");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("nothingHere"), std::string::npos);
}

TEST(DemoScript, TheScriptTimeoutExitsThree) {
    auto dir = MakeTempDir("demo-timeout");
    // The wait far outlasts the timeout of 1, so the run can end with 3 only by being cut short.
    AppRun run = RunAppScript(dir, "wait 100000\n", "--scene Demo --script-timeout 1");
    EXPECT_EQ(run.exitCode, 3) << run.output;
}
