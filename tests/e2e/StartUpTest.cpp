// The real game starts on the splash and reaches the lobby, as a player sees it.
#include "AppRunner.h"

// One run of the shipped game plays the whole start-up as a timed script, and its exit code
// carries the result of every step. The waits add up: the splash must still show after 3.6 seconds
// and be gone 3 seconds later, so a splash that ends much sooner or later fails here.
TEST(StartUp, TheSplashLeadsToTheLobby) {
    auto dir = MakeTempDir("startup");
    AppRun run = RunAppScript(dir,
                              "frames 2\n"
                              "expect_active SplashCanvas/LoadingBar/imgLoading\n"
                              "expect_text numberText \"1K\"\n"
                              "screenshot splash\n"
                              "wait 3.6\n"
                              "expect_text numberText \"999K\"\n"
                              "expect_active LoadingStartManager/SplashCanvas\n"
                              "wait 3\n"
                              "expect_inactive SplashCanvas\n"
                              "expect_active UiController/UIChooseLevel\n"
                              "expect_active UiController/NavigationBar/btnListLevel\n"
                              "expect_pref showAOA 1\n"
                              "screenshot lobby\n",
                              "", /*testApp=*/false);
    // EXPECT rather than ASSERT, so the screenshots are still checked after a failed step and show
    // how far the run came.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "splash.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "lobby.png"));
}
