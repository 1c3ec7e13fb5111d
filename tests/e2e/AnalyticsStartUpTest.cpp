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
    const std::string script = "wait 8\nexpect_active UIChooseLevel\n";
    ASSERT_EQ(RunAppScript(dir, script, "", false).exitCode, 0);
    std::vector<std::string> first{"days_playing", "install_version", "level_reach", "user_type"};
    EXPECT_EQ(UserProperties(dir), first);
    ASSERT_EQ(RunAppScript(dir, script, "", false).exitCode, 0);
    std::vector<std::string> both = first;
    both.insert(both.end(), {"days_playing", "level_reach", "user_type"});
    EXPECT_EQ(UserProperties(dir), both);
}
