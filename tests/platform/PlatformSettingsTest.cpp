#include <gtest/gtest.h>

#include <fstream>

#include "engine/util/TestSupport.h"
#include "platform/PlatformPaths.h"
#include "platform/StandInSettings.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/PlatformSettings.h"

namespace {

using platform::PlatformPaths;
using platform::PlatformSettings;

class PlatformSettingsTest : public ::testing::Test {
protected:
    // Without these resets a later test in the same process would start with this test's file and
    // directory still chosen.
    void TearDown() override {
        PlatformSettings::Reset();
        PlatformPaths::Reset();
    }
    engine::testing::TempDir dir;
};

TEST_F(PlatformSettingsTest, TheDataDirectoryFileComesBeforeTheWorkingDirectoryAndTheRepository) {
    PlatformPaths::SetDataDirectory(dir.Path());
    PlatformSettings::Reset();
    const auto paths = PlatformSettings::SearchPaths();
    // Guards the two index reads below; the list may be longer, but only the order of its first
    // two entries is fixed here.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], dir / "settings.local.json");
    EXPECT_EQ(paths[1], "settings.local.json");

    std::ofstream(dir / "settings.local.json") << R"({"Appsflyer_Devkey": "abc", "keystorePass": "secret"})";
    // The file exists only from the line above on, so the lookup has to begin again to find it.
    PlatformSettings::Reset();
    EXPECT_EQ(PlatformSettings::Get("keystorePass"), "secret");
    EXPECT_EQ(PlatformSettings::Get("absent"), "");
    EXPECT_EQ(PlatformSettings::SourcePath(), dir / "settings.local.json");
}

TEST_F(PlatformSettingsTest, WithoutAFileEverySettingIsEmpty) {
    PlatformSettings::UseFile(dir / "none.json");
    EXPECT_EQ(PlatformSettings::Get("GoogleMobileAds_Android"), "");
    // An empty source path is how a caller tells that no file was loaded; Get alone can't show it,
    // as it also answers "" for a missing key.
    EXPECT_EQ(PlatformSettings::SourcePath(), "");
}

TEST_F(PlatformSettingsTest, AMalformedFileIsReportedAndNonTextValuesSkipped) {
    const std::string path = dir / "settings.local.json";
    engine::testing::LogCapture logs;
    // The number 123 is not turned into the text "123": it reads as empty and its key is named in
    // the log, while the text value beside it still loads.
    std::ofstream(path) << R"({"Apple_App_ID": 123, "MORE_GAME_URI": "https://games.example"})";
    PlatformSettings::UseFile(path);
    EXPECT_EQ(PlatformSettings::Get("Apple_App_ID"), "");
    EXPECT_EQ(PlatformSettings::Get("MORE_GAME_URI"), "https://games.example");
    EXPECT_NE(logs.Text().find("Apple_App_ID"), std::string::npos);

    std::ofstream(path, std::ios::trunc) << R"(["not", "an", "object"])";
    PlatformSettings::UseFile(path);
    // This key had a value a moment ago, so a failed load must also clear what the earlier file
    // gave.
    EXPECT_EQ(PlatformSettings::Get("MORE_GAME_URI"), "");
    EXPECT_NE(logs.Text().find("one JSON object"), std::string::npos);
}

TEST_F(PlatformSettingsTest, TheExampleFileNamesEveryKeyWithEmptyValues) {
    std::ifstream in(std::string(SEROLIN_SOURCE_DIR) + "/settings.local.example.json");
    // Without the file every lookup below would answer "" as well, and the loop would pass without
    // having tested anything.
    ASSERT_TRUE(in) << "settings.local.example.json is committed at the repository root";
    PlatformSettings::UseFile(std::string(SEROLIN_SOURCE_DIR) + "/settings.local.example.json");
    EXPECT_EQ(PlatformSettings::SourcePath(),
              std::string(SEROLIN_SOURCE_DIR) + "/settings.local.example.json");
    for (const char* key :
         {"GoogleMobileAds_Android", "Appsflyer_Devkey", "keystorePass", "RevenueReportHost"})
        EXPECT_EQ(PlatformSettings::Get(key), "") << key;
}

TEST(StandInSettingsTest, TheDriverFileSetsTheStandIns) {
    engine::testing::TempDir dir;
    const std::string path = dir / "platform_settings.json";
    std::ofstream(path) << R"({"analytics": {"dependency_check": "unavailable", "latency_seconds": 0.5},
                             "remote_config": {"fetch": "throttled", "throttle_seconds": 60}})";
    auto settings = platform::LoadStandInSettings(path);
    EXPECT_EQ(settings.analytics.dependencyResult, platform::DependencyStatus::UnavailableOther);
    EXPECT_DOUBLE_EQ(settings.analytics.dependencyLatencySeconds, 0.5);
    EXPECT_EQ(settings.remoteConfig.fetch, platform::FetchMode::Throttled);
    EXPECT_DOUBLE_EQ(settings.remoteConfig.throttleSeconds, 60);

    // The word "sometimes" is no known mode, so the fetch falls back to Success with a log entry,
    // and the latency of -1 comes out as 0. Nothing of the first file, such as its Throttled mode,
    // carries over.
    std::ofstream(path, std::ios::trunc) << R"({"analytics": {"dependency_check": "throws"},
                                              "remote_config": {"fetch": "sometimes", "latency_seconds": -1}})";
    engine::testing::LogCapture logs;
    settings = platform::LoadStandInSettings(path);
    EXPECT_TRUE(settings.analytics.dependencyCheckThrows);
    EXPECT_EQ(settings.remoteConfig.fetch, platform::FetchMode::Success);
    EXPECT_DOUBLE_EQ(settings.remoteConfig.latencySeconds, 0);
    EXPECT_NE(logs.Text().find("sometimes"), std::string::npos);
    EXPECT_EQ(platform::LoadStandInSettings(dir / "none.json").remoteConfig.fetch,
              platform::FetchMode::Success);
}

TEST(HttpClientTest, OnlyHttpsAddressesReachTheBackEnd) {
    const std::pair<const char*, bool> cases[] = {
        {"https://report.example:2688/api", true},
        {"HTTPS://report.example/", true},
        {"http://report.example:2688/api", false},
        {"ftp://report.example", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [url, https] : cases) EXPECT_EQ(platform::HttpClient::IsHttps(url), https) << url;
}

}  // namespace
