// The lobby's tab bar in the real app: with no decoration mode in this build its tab does nothing and
// stores nothing (the blind-bag tab, locked at first, is walked in BlindBagScriptTest); the bar stands
// clear of the simulated banner, before and after it loads.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppRunner.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NavigationBarScript, TheMissingDecorationTabDoesNothingAndStoresNothing) {
    auto dir = MakeTempDir("navigation-absent");
    AppRun run = RunAppScript(dir,
                              "wait 8\n"
                              "expect_active UiController/NavigationBar/btnListLevel\n"
                              "screenshot lobby_bar\n"
                              "tap UiController/NavigationBar/btnHomeDecor\n"
                              "wait 1\n"
                              "expect_active UiController/UIChooseLevel\n"
                              "expect_inactive UIBlindBag\n"
                              "expect_inactive decorTutHand\n"
                              "dump_prefs " +
                                  (dir / "prefs.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "lobby_bar.png"));
    const std::string prefs = ReadFile(dir / "prefs.json");
    ASSERT_FALSE(prefs.empty());
    EXPECT_EQ(prefs.find("_IS_SHOW_POP_UP_MODE_STORY"), std::string::npos) << prefs;
}

// The banner loads only once the lobby is open: the bar lifts over it then.
TEST(NavigationBarScript, ABannerLoadingInTheLobbyLiftsTheBar) {
    auto dir = MakeTempDir("navigation-banner");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "platform_settings.json")
        << R"({"ads": {"units": {"banner": {"latency_seconds": 12}}},
              "collab": {"banner": {"latency_seconds": 12}}})";
    AppRun run = RunAppScript(dir,
                              "wait 9\n"
                              "expect_inactive UiController/NavigationBar/objBg\n"
                              "screenshot lobby_no_banner\n"
                              "wait 5\n"
                              "expect_active UiController/NavigationBar/objBg\n"
                              "screenshot lobby_over_banner\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "lobby_over_banner.png"));
}

}  // namespace
