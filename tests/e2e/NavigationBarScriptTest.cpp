// The lobby's tab bar in the real app stands clear of the simulated banner, before and after it loads.
// Its tabs are walked where their modes are: DecorationScriptTest and BlindBagScriptTest.
#include <filesystem>
#include <fstream>

#include "AppRunner.h"

namespace {

// The banner loads only once the lobby is open: the bar lifts over it then.
// The bar keeps the banner's strip free before any banner loads, so the late banner moves nothing.
TEST(NavigationBarScript, TheBarStandsOverTheStripBeforeAndAfterABannerLoads) {
    auto dir = MakeTempDir("navigation-banner");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "platform_settings.json")
        << R"({"ads": {"units": {"banner": {"latency_seconds": 12}}},
              "collab": {"banner": {"latency_seconds": 12}}})";
    AppRun run = RunAppScript(dir,
                              "wait 9\n"
                              "expect_active UiController/NavigationBar/objBg\n"
                              "screenshot lobby_no_banner\n"
                              "wait 5\n"
                              "expect_active UiController/NavigationBar/objBg\n"
                              "screenshot lobby_over_banner\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "lobby_over_banner.png"));
}

}  // namespace
