// A piece kept clear of the banner stands above the form it names at all times, banner or not: what
// the banners do later moves nothing.
#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/DeviceViews.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"

namespace {

class BannerRoomTest : public UiTest {
protected:
    void TearDown() override {
        BannerRoom::reachOverride = -1;
        UiTest::TearDown();
    }
    // A 100-high piece centred `centreY` reference pixels over the screen's bottom edge.
    engine::RectTransform* Piece(float centreY, BannerRoom::Reach reach, float clearance = BannerRoom::kGap) {
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* piece = UiBuild::Placed(
            "piece", canvas->transform(), {.anchor = {0.5f, 0}, .size = {600, 100}, .offset = {0, centreY}});
        BannerRoom::Keep(piece, reach, clearance);
        return engine::ui::GetRectTransform(piece);
    }
};

// Our phone: the strip (the mediation banner and the collapsed banner) about 163 pixels, the open
// banner about 657.
TEST_F(BannerRoomTest, EachFormReachesWhatTheScreenGivesIt) {
    EXPECT_NEAR(BannerRoom::StripHeight(), platform::device_views::StripHeight(), 0.01);
    EXPECT_GT(BannerRoom::StripHeight(), 160);
    EXPECT_LT(BannerRoom::StripHeight(), 170);
    EXPECT_GT(BannerRoom::OpenHeight(), 600);
    EXPECT_NEAR(BannerRoom::ReachOf(BannerRoom::Reach::Open), BannerRoom::OpenHeight(), 0.01);
}

TEST_F(BannerRoomTest, APieceStandsAboveItsFormFromTheFirstFrameAndStaysThere) {
    struct Case {
        const char* name;
        BannerRoom::Reach reach;
        float centreY;
        float expectedY;  // the piece's centre
    };
    const float strip = BannerRoom::StripHeight(), open = BannerRoom::OpenHeight();
    const Case cases[] = {
        {"low piece over the strip", BannerRoom::Reach::Strip, 115, strip + BannerRoom::kGap + 50},
        {"low piece over the open banner", BannerRoom::Reach::Open, 115, open + BannerRoom::kGap + 50},
        {"already clear of the strip", BannerRoom::Reach::Strip, 400, 400},
        {"clear of the strip, not of the open banner", BannerRoom::Reach::Open, 400,
         open + BannerRoom::kGap + 50},
        {"already clear of the open banner", BannerRoom::Reach::Open, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform* piece = Piece(c.centreY, c.reach);
        Frames(1);
        EXPECT_NEAR(piece->anchoredPosition().y, c.expectedY, 0.01);
        Frames(30);  // whatever the banners do meanwhile
        EXPECT_NEAR(piece->anchoredPosition().y, c.expectedY, 0.01);
    }
}

TEST_F(BannerRoomTest, AClearanceKeepsRoomForWhatStandsBeneath) {
    BannerRoom::reachOverride = 162;
    engine::RectTransform* piece = Piece(500, BannerRoom::Reach::Open, 200);  // 162 + 200 is under 450
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, 500, 0.01);
    engine::RectTransform* low = Piece(300, BannerRoom::Reach::Open, 200);
    Frames(1);
    EXPECT_NEAR(low->anchoredPosition().y, 162 + 200 + 50, 0.01);
}

// A screen that places the piece anew (a hint shown at its authored spot) gets it kept clear from there.
TEST_F(BannerRoomTest, APiecePlacedAnewIsKeptClearFromItsNewPlace) {
    engine::RectTransform* piece = Piece(115, BannerRoom::Reach::Open);
    Frames(1);
    piece->SetAnchoredPosition({0, 900});
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, 900, 0.01);  // already clear
    piece->SetAnchoredPosition({0, 200});
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, BannerRoom::OpenHeight() + BannerRoom::kGap + 50, 0.01);
}

}  // namespace
