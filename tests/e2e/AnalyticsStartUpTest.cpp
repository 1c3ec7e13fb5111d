// The real game's start-up reports its user properties once a launch, and the install version once ever.
#include <fstream>
#include <nlohmann/json.hpp>

#include "AppRunner.h"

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
    AppRun second = RunAppScript(dir, "wait_real 7\nad_close\nwait 2\nexpect_active UIChooseLevel\n", "", false);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::vector<std::string> both = first;
    both.insert(both.end(), {"days_playing", "level_reach", "user_type"});
    EXPECT_EQ(UserProperties(dir), both);
}
