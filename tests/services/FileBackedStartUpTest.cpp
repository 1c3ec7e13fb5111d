// The service start-up over the stand-ins' real files, as the app runs them: the data directory set
// once, the preferences in SQLite there, each launch a fresh runtime and fresh stand-ins.
#include "core/player_data/PlayerDataManager.h"
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/TestSupport.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/settings/PlatformSettings.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

namespace {

// What one launch leaves for the next goes through dir, which holds the preferences database, the
// input files and the logs. Everything held in memory is dropped by EndLaunch, so a value seen in
// the second launch must have been stored on disk or worked out again.
class FileBackedStartUpTest : public ::testing::Test {
protected:
    void SetUp() override { platform::PlatformSettings::UseValues({}); }
    void TearDown() override {
        EndLaunch();
        // Replaces the SQLite store before dir goes with the fixture, so the next test does not
        // keep using this test's database.
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        platform::PlatformPaths::Reset();
        platform::PlatformSettings::Reset();
    }
    // The last two calls clear static state, which a real process would lose on exit. Without them
    // the second launch could still hold the first one's ids and values, and comparing the two
    // would prove nothing.
    void EndLaunch() {
        engine::Runtime::Reset();
        platform::Platform::Reset();
        BrisvelRemoteConfig::ResetLaunchState();
        AnalyticsRevenueAds::ResetLaunchState();
    }
    // One launch: start the service and run until its start-up and completions are over.
    void RunLaunch() {
        EndLaunch();
        engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dir.Path())));
        platform::PlatformPaths::SetDataDirectory(dir.Path());
        platform::PlatformSettings::UseValues({});  // not a developer's own settings file
        // Created before the service, whose start-up reads the day count from it.
        engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        GameService::Instance();
        // Both conditions are needed: the check can be over while fetch and activation still wait
        // on the main thread. A failed assertion here returns from RunLaunch only, and the test
        // carries on.
        ASSERT_TRUE(engine::Runtime::StepUntil([] {
            return GameService::Instance()->firebaseReady() != VerifyFirebase::Verifying &&
                   platform::Platform::MainThread().PendingCount() == 0;
        }));
        // The service polls its state once a frame, so it needs further frames to act on the last
        // change.
        engine::Runtime::StepFrames(3);
    }
    // Gives the records of one kind in file order, over all launches so far. A record without a
    // value ends in a bare equals sign.
    std::vector<std::string> Lines(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& record : platform::ReadAnalyticsLog(dir / "analytics.jsonl"))
            if (record.kind == kind) out.push_back(record.name + "=" + record.value);
        return out;
    }
    engine::testing::TempDir dir;
};

TEST_F(FileBackedStartUpTest, TheFirstStartWritesTheUserPropertiesAndTheSecondSendsNoInstallVersion) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the launch reads it.
    std::ofstream(dir / "remote_config.json")
        << R"({"config_off_fire_old_event": false, "MB_lock_limit": 6})";
    RunLaunch();
    EXPECT_EQ(Lines("user_property"), (std::vector<std::string>{"days_playing=1", "install_version=1.0.66",
                                                                "level_reach=1", "user_type=USER_FREE"}));
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("MB_lock_limit", 2), 6);
    Analytics::LogEndGameWin(3);
    const std::string firstId = AnalyticsRevenueAds::FirebaseID;
    EXPECT_FALSE(firstId.empty());

    RunLaunch();
    // The log is appended to: the first launch's four properties come first, then three from the
    // second, with install_version missing.
    EXPECT_EQ(Lines("user_property"),
              (std::vector<std::string>{"days_playing=1", "install_version=1.0.66", "level_reach=1",
                                        "user_type=USER_FREE", "days_playing=1", "level_reach=1",
                                        "user_type=USER_FREE"}));
    EXPECT_EQ(Lines("event"), std::vector<std::string>{"level_win_200028="});
    EXPECT_EQ(AnalyticsRevenueAds::FirebaseID, firstId);  // the instance id is kept per installation
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("MB_lock_limit", 2), 6);
    const auto records = platform::ReadAnalyticsLog(dir / "analytics.jsonl");
    // Sequence numbers start at 1 and run on through both launches. A count restarted by the
    // second launch would fail at its first record.
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].sequence, static_cast<int64_t>(i) + 1);
}

TEST_F(FileBackedStartUpTest, TheDriverCanFailTheDependencyCheckThroughTheDataDirectory) {
    std::ofstream(dir / "platform_settings.json") << R"({"analytics": {"dependency_check": "unavailable"}})";
    RunLaunch();
    Analytics::LogEventLevelWin(1, 1.0, "NORMAL");
    Analytics::LogEventStampAF(3);
    EXPECT_EQ(GameService::Instance()->firebaseReady(), VerifyFirebase::Error);
    EXPECT_TRUE(platform::ReadAnalyticsLog(dir / "analytics.jsonl").empty());
    // Both calls still leave their attribution records, so that log does not depend on the
    // dependency check.
    EXPECT_EQ(platform::ReadAttributionLog(dir / "attribution.jsonl").size(), 2u);
}

}  // namespace
