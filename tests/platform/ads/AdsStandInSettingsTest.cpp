/*
 * Writes a settings file, loads it, and checks the ad, consent and network values that come out.
 * Settings for an ad unit are looked up by its id, then by its format, then in the "default"
 * entry, and an entry takes the fields it leaves out from "default". Values the loader can't use
 * are logged and replaced, and don't spoil the rest of the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/util/TestSupport.h"
#include "platform/ads/AdsStandInSettings.h"

namespace {

using platform::LoadAdsStandInSettings;
using platform::LoadOutcome;

TEST(AdsStandInSettings, TheFileSetsUnitsByIdOrFormatOnTopOfItsDefaults) {
    engine::testing::TempDir dir;
    std::ofstream(dir / "platform_settings.json") << R"({
      "ads": {"auto_close_seconds": 3, "density": 2.75, "country_code": "VN",
              "units": {"default": {"latency_seconds": 2, "network": "Net A"},
                        "interstitial": {"fill_rate": 0.25},
                        "unit-7": {"outcomes": ["fail", "fill"], "display_fails": true, "reward_seconds": 9}}},
      "consent": {"update": "failure", "form": "not_required", "answer": "decline"},
      "network": {"reachable": false}
    })";
    const auto settings = LoadAdsStandInSettings(dir / "platform_settings.json");
    EXPECT_EQ(settings.ads.autoCloseSeconds, 3);
    EXPECT_FLOAT_EQ(static_cast<float>(settings.ads.density), 2.75f);
    EXPECT_EQ(settings.ads.countryCode, "VN");
    // "some-unit" has no entry, so the format's entry answers: the fill rate of 0.25 is its own,
    // while the latency of 2 comes from the layer below.
    const auto& byFormat = settings.ads.Unit("some-unit", "interstitial");
    EXPECT_EQ(byFormat.fillRate, 0.25);
    EXPECT_EQ(byFormat.latencySeconds, 2);  // from "default"
    EXPECT_EQ(byFormat.network, "Net A");
    // This id has an entry of its own, which wins although the format "interstitial" has one too.
    const auto& byId = settings.ads.Unit("unit-7", "interstitial");
    EXPECT_EQ(byId.outcomes, (std::vector<LoadOutcome>{LoadOutcome::Fail, LoadOutcome::Fill}));
    EXPECT_TRUE(byId.displayFails);
    EXPECT_EQ(byId.rewardSeconds, 9);
    // Neither the id nor the format is listed here, which leaves the "default" entry.
    EXPECT_EQ(settings.ads.Unit("other", "banner").network, "Net A");
    EXPECT_EQ(settings.consent.update, platform::ConsentUpdateMode::Failure);
    EXPECT_EQ(settings.consent.form, platform::ConsentFormMode::NotRequired);
    EXPECT_EQ(settings.consent.answer, platform::ConsentAnswerMode::Decline);
    EXPECT_FALSE(settings.network.reachable);
}

TEST(AdsStandInSettings, BadValuesAreReportedAndKeepTheirDefaults) {
    engine::testing::TempDir dir;
    std::ofstream(dir / "platform_settings.json") << R"({
      "ads": {"density": 40, "auto_close_seconds": -1,
              "units": {"rewarded": {"fill_rate": 3, "outcomes": ["fill", "maybe"], "latency_seconds": "soon"}}},
      "consent": {"update": "sometimes"}
    })";
    engine::testing::LogCapture log;
    const auto settings = LoadAdsStandInSettings(dir / "platform_settings.json");
    // A default-constructed value to compare with, so that most of the checks needn't repeat the
    // default numbers.
    const platform::AdsStandInSettings defaults;
    EXPECT_EQ(settings.ads.density, defaults.ads.density);
    // A negative time reads back as 0 and, below, a fill rate of 3 as 1.
    EXPECT_EQ(settings.ads.autoCloseSeconds, 0);
    const auto& rewarded = settings.ads.Unit("u", "rewarded");
    EXPECT_EQ(rewarded.fillRate, 1);
    // The list is filtered entry by entry: "maybe" is dropped without losing "fill".
    EXPECT_EQ(rewarded.outcomes, (std::vector<LoadOutcome>{LoadOutcome::Fill}));  // the good entry stays
    EXPECT_EQ(rewarded.latencySeconds, defaults.ads.defaults.latencySeconds);
    EXPECT_EQ(settings.consent.update, platform::ConsentUpdateMode::Success);
    // The log has to name the file, so that whoever wrote the bad value can find it.
    EXPECT_NE(log.Text().find("platform_settings.json"), std::string::npos);
    // No file at all: the defaults, quietly.
    EXPECT_EQ(LoadAdsStandInSettings(dir / "missing.json").ads.density, 2.625);
}

}  // namespace
