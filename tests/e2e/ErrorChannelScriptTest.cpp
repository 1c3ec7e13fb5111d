// A data file's problems reach stderr even after the game controller has switched the diagnostic log
// off: a field that is ignored is an error, not a silent fallback.
#include "AppRunner.h"

TEST(ErrorChannel, AFieldIgnoredAfterTheControllerStartedIsReportedOnStderr) {
    auto dir = MakeTempDir("error-channel");
    std::filesystem::create_directories(dir);
    const auto config = dir / "odd_remote_config.json";
    std::ofstream(config)
        << R"({"notification_prompt_mini_lumora": null, "config_capping_time_odee_ads_tm1": 30})";
    // The lobby is up (the controller has started) before the remote values are fetched.
    const AppRun run =
        RunAppScript(dir, "wait_real 9\nexpect_active UiController/NavigationBar/btnListLevel\n",
                     "--remote-config '" + config.string() + "'", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[error] " + config.string() +
                              ": \"notification_prompt_mini_lumora\" is null; skipped"),
              std::string::npos)
        << run.output;
}
