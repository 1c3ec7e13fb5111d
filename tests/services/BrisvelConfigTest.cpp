/*
 * Checks that three build constants hold fixed text and that ids and keys are looked up in the
 * platform settings, reading empty when a name is absent. The tests swap the settings table with
 * UseValues and read again, and TearDown resets it so that no table reaches the next test.
 */
#include <gtest/gtest.h>

#include "engine/util/TestSupport.h"
#include "platform/settings/PlatformSettings.h"
#include "services/remote_config/BrisvelConfig.h"

namespace {

using platform::PlatformSettings;

class BrisvelConfigTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformSettings::Reset(); }
};

TEST_F(BrisvelConfigTest, TheBuildConstantsAreFixed) {
    EXPECT_STREQ(BrisvelConfig::VersionName, "1.0.66");
    EXPECT_STREQ(BrisvelConfig::package_name, "com.tm.minigame.lumora");
    EXPECT_STREQ(BrisvelConfig::OPEN_LINK_RATE, "market://details?id=com.tm.minigame.lumora");
}

TEST_F(BrisvelConfigTest, IdsAndKeysComeFromTheLocalSettingsAndAreEmptyWithout) {
    PlatformSettings::UseValues({});
    EXPECT_EQ(BrisvelConfig::Appsflyer_Devkey(), "");
    EXPECT_EQ(BrisvelConfig::keystorePass(), "");
    EXPECT_EQ(BrisvelConfig::GoogleMobileAds_Android(), "");

    PlatformSettings::UseValues({{"Appsflyer_Devkey", "Ab3dEf6hIj9kLm2nOp5qRs"},
                                 {"GoogleMobileAds_Android", "app-id-1"},
                                 {"settingAliasName", "release"}});
    EXPECT_EQ(BrisvelConfig::Appsflyer_Devkey(), "Ab3dEf6hIj9kLm2nOp5qRs");
    EXPECT_EQ(BrisvelConfig::GoogleMobileAds_Android(), "app-id-1");
    EXPECT_EQ(BrisvelConfig::settingAliasName(), "release");
}

TEST_F(BrisvelConfigTest, AMalformedDeveloperKeyIsReportedAndReadsEmpty) {
    engine::testing::LogCapture logs;
    // The accepted key in the test above has 22 letters and digits. These are 5 long, 22 long but
    // ending in a hyphen, and 23 long, so both the length and the alphabet are checked.
    for (const char* key : {"short", "Ab3dEf6hIj9kLm2nOp5qR-", "Ab3dEf6hIj9kLm2nOp5qRst"}) {
        PlatformSettings::UseValues({{"Appsflyer_Devkey", key}});
        EXPECT_EQ(BrisvelConfig::Appsflyer_Devkey(), "") << key;
    }
    EXPECT_NE(logs.Text().find("Appsflyer_Devkey"), std::string::npos);
}

}  // namespace
