// Offscreen pictures of the full-screen overlays. Set SEROLIN_KEEP_SHOTS=DIR to keep the PNGs.
#include <cstdlib>
#include <filesystem>

#include "AdsFixture.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/util/TestSupport.h"
#include "support/Shots.h"

namespace {

using platform::AdFormat;
using platform::MediationSdk;

class OverlayScreenshotTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
        StartSdk();
    }
    // Saves the picture and hands back its painter for pixel checks.
    engine::OffscreenPainter& Shoot(const std::string& name) {
        test_support::SaveShot(dir.Path(), name);
        return *engine::Renderer::offscreen();
    }
    // A reference point (1080 x 1920) on the half-size picture.
    static engine::Color32 At(engine::OffscreenPainter& painter, float x, float y) {
        return painter.GetPixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
    }
    engine::testing::TempDir dir;
};

TEST_F(OverlayScreenshotTest, AnInterstitialIsADimmedPanelWithItsCloseButtonAndClickArea) {
    LoadReady(AdFormat::Interstitial, "sim-interstitial");
    MediationSdk::ShowAd(AdFormat::Interstitial, "sim-interstitial", "inter_end_game_win");
    ASSERT_TRUE(StepUntilShowing());
    auto& picture = Shoot("interstitial_overlay");
    const auto close = At(picture, 985, 1840);  // inside the close button, off its cross
    EXPECT_GT(close.r, 220);
    EXPECT_GT(close.b, 220);
    const auto clickArea = At(picture, 200, 700);
    EXPECT_GT(clickArea.r, 220);  // the orange advert
    EXPECT_LT(clickArea.b, 120);
    const auto dimmed = At(picture, 30, 100);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 120);
}

TEST_F(OverlayScreenshotTest, ARewardedVideoShowsItsRewardMarkOnceEarned) {
    LoadReady(AdFormat::Rewarded, "sim-rewarded");
    MediationSdk::ShowAd(AdFormat::Rewarded, "sim-rewarded", "video_x3_gold_end_game");
    ASSERT_TRUE(StepUntilShowing());
    engine::Runtime::StepSeconds(1);
    auto& before = Shoot("rewarded_overlay_counting");
    const auto beforeMark = At(before, 260, 420);
    EXPECT_LT(beforeMark.g, 150);  // no mark yet
    engine::Runtime::StepSeconds(4.5);
    ASSERT_TRUE(MediationSdk::Showing()->rewardEarned);
    auto& after = Shoot("rewarded_overlay_earned");
    const auto mark = At(after, 260, 420);
    EXPECT_GT(mark.g, 150);  // the green mark
    EXPECT_LT(mark.r, 120);
}

TEST_F(OverlayScreenshotTest, TheBannerIsAStripAtTheBottomAndTheMrecABoxAboveIt) {
    MediationSdk::CreateBanner("sim-banner", platform::BannerPosition::BottomCenter);
    MediationSdk::SetBannerBackgroundColor("sim-banner", {0, 0, 0, 0.4f});
    MediationSdk::ShowBanner("sim-banner");
    MediationSdk::CreateMRec("sim-mrec", 55.7f, 374.2f);  // where the game puts it at density 2.625
    MediationSdk::ShowMRec("sim-mrec");
    engine::Runtime::StepSeconds(1);
    auto& picture = Shoot("banner_and_mrec");
    const auto banner = At(picture, 540, 60);
    EXPECT_GT(banner.b, 200);  // the blue ad strip
    const auto mrec = At(picture, 540, 600);
    EXPECT_GT(mrec.b, 200);
    const auto between = At(picture, 540, 200);
    EXPECT_LT(between.b, 100);
}

}  // namespace
