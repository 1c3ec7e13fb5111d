// The simulated ads inside the real app, walked headless by scripts.
#include "AppRunner.h"

namespace {

// The test scene starts consent and the ad layer, then offers an interstitial, a video and a tea break.
TEST(AdsScript, AnAdCoversTheGameUntilAdCloseAndTheGameRunsOn) {
    // One run carries all the steps, so their order matters: the reward text is checked after the
    // video and again at the very end, where a count still at 1 shows that the refused offline
    // video paid nothing. Waits during an ad use wait_real, because the game is paused under it
    // and its own clock would not move on.
    auto dir = MakeTempDir("ads");
    AppRun run =
        RunAppScript(dir,
                     "wait_real 2\n"
                     "expect_text txtState \"ready\"\n"
                     "tap btnShowInter\n"
                     "frames 2\n"
                     "expect_text txtState \"paused\"\n"
                     "screenshot interstitial_over_game\n"
                     "wait_real 2\n"
                     "ad_close\n"
                     "frames 2\n"
                     "expect_text txtState \"running\"\n"
                     "# a video kept up past its reward time pays once\n"
                     "tap btnShowVideo\n"
                     "wait_real 6\n"
                     "ad_close\n"
                     "frames 3\n"
                     "expect_text txtReward \"rewards: 1\"\n"
                     "# in-game interstitials wait out their interval, then come after the tea break\n"
                     "wait 31\n"
                     "tap btnTeaBreak\n"
                     "wait_real 1\n"
                     "expect_active UiTeaBreak/teaBreakPanel\n"
                     "expect_text txtTeaBreakCountDown \"2\"\n"
                     "ad_close 5\n"
                     "wait_real 1\n"
                     "expect_inactive UiTeaBreak/teaBreakPanel\n"
                     "expect_text txtState \"running\"\n"
                     "# offline a video is refused with a message\n"
                     "network off\n"
                     "tap btnShowVideo\n"
                     "frames 2\n"
                     "expect_text PopupDialogCanvas/Canvas/Card/text \"No Internet!\"\n"
                     "tap btnClose\n"
                     "frames 2\n"
                     "expect_inactive PopupDialogCanvas/Canvas\n"
                     "expect_text txtReward \"rewards: 1\"\n",
                     "--scene AdsTest");
    // The script's expectations are checked inside the app and reach the test only as the exit
    // code, so the output is attached to show which step failed.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "interstitial_over_game.png"));
}

// The splash shows the app-open ad from the second launch on; closing it lets the lobby open.
TEST(AdsScript, TheSecondLaunchShowsTheAppOpenAdAfterTheSplash) {
    // All launches share this directory, which is how the showAOA value stored by the first one is
    // there for the second.
    auto dir = MakeTempDir("ads-aoa");
    AppRun probe = RunAppScript(dir, "frames 1\n", "--scene Splash");
    // Only this pairing of exit code and message means the scene is absent. Any other failure of
    // the probe falls through to the launches, where it shows up as a real failure.
    if (probe.exitCode == 2 && probe.output.find("no scene") != std::string::npos)
        GTEST_SKIP() << "this build has no splash scene";
    AppRun first = RunAppScript(dir,
                                "wait 8\n"
                                "expect_pref showAOA 1\n"
                                "expect_active UiController/NavigationBar/btnListLevel\n");
    // The second launch depends on what this one stored, so there is no point in going on after a
    // failure.
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The ad is closed before the wait, since game time stands still while it is up.
    AppRun second = RunAppScript(dir,
                                 "ad_close 15\n"
                                 "wait 3\n"
                                 "expect_inactive SplashCanvas\n"
                                 "expect_active UiController/NavigationBar/btnListLevel\n"
                                 "screenshot lobby_after_app_open\n");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "lobby_after_app_open.png"));
}

}  // namespace
