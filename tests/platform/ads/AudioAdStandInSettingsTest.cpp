#include <gtest/gtest.h>

#include <fstream>

#include "engine/util/TestSupport.h"
#include "platform/ads/AudioAdStandInSettings.h"

namespace {

using platform::AudioAdInitMode;
using platform::LoadAudioAdsStandIn;

TEST(AudioAdStandInSettings, TheSectionSetsTheStartTheFillsAndThePlayback) {
    engine::testing::TempDir dir;
    // The temporary stream closes at the end of this statement, so the JSON is on disk before the
    // loader opens it.
    std::ofstream(dir / "platform_settings.json") << R"({
      "ads": {"density": 3},
      "audio_ads": {"init": "failure", "failure_message": "Unknown app", "failure_code": 401,
                    "init_latency_seconds": 2, "available": false, "fill_latency_seconds": 3,
                    "audio_seconds": 0, "payable_amount": 0.002, "country": "VN", "reward_amount": 5}
    })";
    const auto settings = LoadAudioAdsStandIn(dir / "platform_settings.json");
    EXPECT_EQ(settings.init, AudioAdInitMode::Failure);
    EXPECT_EQ(settings.failureMessage, "Unknown app");
    EXPECT_EQ(settings.failureCode, 401);
    EXPECT_EQ(settings.initLatencySeconds, 2);
    EXPECT_FALSE(settings.available);
    EXPECT_EQ(settings.fillLatencySeconds, 3);
    // Zero is a legal length and is kept; the next test shows -4 refused.
    EXPECT_EQ(settings.audioSeconds, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(settings.payableAmount), 0.002f);
    EXPECT_EQ(settings.country, "VN");
    EXPECT_EQ(settings.rewardAmount, 5);
}

TEST(AudioAdStandInSettings, BadValuesAreReportedAndKeepTheirDefaults) {
    engine::testing::TempDir dir;
    // Each entry is bad in its own way: an unknown word, a negative length, text for a number,
    // text for a flag and a fraction for a whole-number code.
    std::ofstream(dir / "platform_settings.json") << R"({
      "audio_ads": {"init": "sometimes", "audio_seconds": -4, "fill_latency_seconds": "soon",
                    "available": "yes", "failure_code": 2.5}
    })";
    engine::testing::LogCapture log;
    const auto settings = LoadAudioAdsStandIn(dir / "platform_settings.json");
    // Comparing with a default-constructed struct keeps the test valid when a default changes.
    const platform::AudioAdsStandIn defaults;
    EXPECT_EQ(settings.init, defaults.init);
    EXPECT_EQ(settings.audioSeconds, defaults.audioSeconds);
    EXPECT_EQ(settings.fillLatencySeconds, defaults.fillLatencySeconds);
    EXPECT_EQ(settings.available, defaults.available);
    EXPECT_EQ(settings.failureCode, defaults.failureCode);
    EXPECT_NE(log.Text().find("platform_settings.json"), std::string::npos);
    EXPECT_NE(log.Text().find("audio-ad settings"), std::string::npos);
    // No file, or a file without the section: the defaults, quietly.
    engine::testing::LogCapture quiet;
    EXPECT_EQ(LoadAudioAdsStandIn(dir / "absent.json").audioSeconds, defaults.audioSeconds);
    std::ofstream(dir / "other.json") << R"({"ads": {}})";
    EXPECT_EQ(LoadAudioAdsStandIn(dir / "other.json").fillLatencySeconds, defaults.fillLatencySeconds);
    EXPECT_TRUE(quiet.entries.empty());
}

}  // namespace
