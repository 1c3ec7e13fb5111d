// The black strip under the banner: its height rule, and that the game creates it hidden.
#include "AdsServiceFixture.h"
#include "services/ads/BlackBorderBanner.h"
#include "ui/ads/AdViews.h"

namespace {

using Screen = BlackBorderBanner::ScreenMetrics;

class BlackBorderBannerTest : public AdsServiceTest {
protected:
    BlackBorderBanner* Border() {
        BlackBorderBanner* border = BuildBlackBorderBanner();
        engine::Runtime::StepFrames(1);
        return border;
    }
};

TEST_F(BlackBorderBannerTest, TheHeightIsTheBannersLayoutHeightScaledByTheDpi) {
    struct Case {
        float mediationHeight;
        Screen screen;
        float pixels;
        float bannerHeight;  // what it keeps for itself
    };
    const Case cases[] = {
        {0, {720, 320}, 160, 50},  // no mediation layout, a narrow screen
        {0, {727, 320}, 160, 50},
        {0, {728, 320}, 288, 90},  // 728 pixels and wider: the tall banner
        {0, {1080, 420}, 378, 90},
        {62, {720, 320}, 198.4f, 60},  // the mediation layout decides; its own height is untouched
        {50, {1080, 420}, 210, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.widthPixels);
        BlackBorderBanner* border = Border();
        EXPECT_NEAR(border->GetHeightInPixel(c.mediationHeight, c.screen), c.pixels, 1e-3);
        EXPECT_EQ(border->bannerHeight, c.bannerHeight);
        engine::Destroy(border->gameObject());
    }
}

TEST_F(BlackBorderBannerTest, TheStripStartsHiddenAndWhenToggledOnTakesTheLiveHeight) {
    BlackBorderBanner* border = Border();
    EXPECT_FALSE(border->borderBanner->gameObject()->activeSelf());
    EXPECT_EQ(border->GetBorderBannerHeight(), 0);
    EXPECT_EQ(BlackBorderBanner::Instance.get(), border);
    // No facade yet: no mediation layout, so the phone's 1080 pixels at 420 dpi give 90 x 4.2.
    EXPECT_EQ(BlackBorderBanner::MediationBannerLayoutHeight(), 0);
    EXPECT_FALSE(AdManager::HasInstance());  // asking did not create it
    border->ToggleBorder(true);
    EXPECT_NEAR(border->GetBorderBannerHeight(), 378, 1e-3);
    // With the facade's banner of 50 units: 50 x 4.2.
    StartAds();
    border->ToggleBorder(true);
    EXPECT_NEAR(border->GetBorderBannerHeight(), 210, 1e-3);
    border->ToggleBorder(false);
    EXPECT_EQ(border->GetBorderBannerHeight(), 0);
}

}  // namespace
