// The real game's start-up reports its user properties once a launch, and the install version once ever.
#include <fstream>
#include <nlohmann/json.hpp>

#include "AppRunner.h"
#include "platform/analytics/AnalyticsService.h"

namespace {
std::vector<std::string> UserProperties(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded() && record.value("kind", "") == "user_property")
            names.push_back(record.value("name", ""));
    }
    return names;
}
}  // namespace

TEST(AnalyticsStartUp, AFreshStartWritesTheUserPropertiesAndASecondSendsNoInstallVersion) {
    auto dir = MakeTempDir("analytics");
    ASSERT_EQ(RunAppScript(dir, "wait 8\nexpect_active UIChooseLevel\n", "", false).exitCode, 0);
    std::vector<std::string> first{"days_playing", "install_version", "level_reach", "user_type"};
    EXPECT_EQ(UserProperties(dir), first);
    // From the second launch on the splash shows an app-open ad, which holds game time until closed.
    AppRun second =
        RunAppScript(dir, "wait_real 7\nad_close\nwait 2\nexpect_active UIChooseLevel\n", "", false);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::vector<std::string> both = first;
    both.insert(both.end(), {"days_playing", "level_reach", "user_type"});
    EXPECT_EQ(UserProperties(dir), both);
}

// The day-3 login event is raised at the controller's start, before the analytics service is ready: it
// is kept until the service is, and goes out once. The by-name family is switched on remotely, as a
// fetch of the first launch left it in the configuration's cache.
TEST(AnalyticsStartUp, ALaunchOnTheThirdDaySendsTheDayThreeLoginEventOnce) {
    auto dir = MakeTempDir("analytics-day3");
    const auto remote = dir / "remote.json";
    std::filesystem::create_directories(dir);
    std::ofstream(remote) << R"({"config_off_fire_old_by_name_event": false})";
    const std::string config = "--remote-config '" + remote.string() + "'";
    auto loginEvents = [&] {
        int count = 0;
        for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
            count += record.kind == "event" && record.name == "event_login_D3" ? 1 : 0;
        return count;
    };
    ASSERT_EQ(RunAppScript(dir, "wait 8\nexpect_active UIChooseLevel\n", config, false).exitCode, 0);
    EXPECT_EQ(loginEvents(), 0) << "the first day is day 0";

    struct Launch {
        const char* now;
        int events;  // in the log after it
    };
    for (const Launch& launch : {Launch{"2026-12-03 10:00:00", 0}, Launch{"2026-12-04 18:30:00", 1},
                                 Launch{"2026-12-04 19:00:00", 1}}) {
        // From the second launch on the splash shows an app-open ad, which holds game time until closed.
        const AppRun run = RunAppScript(dir, "wait_real 7\nad_close\nwait 2\nexpect_active UIChooseLevel\n",
                                        config + " --now \"" + launch.now + "\"", false);
        ASSERT_EQ(run.exitCode, 0) << launch.now << ": " << run.output;
        EXPECT_EQ(loginEvents(), launch.events) << launch.now;
    }
}
