// A piece kept clear of the banner stands over whichever banner is up and goes back when it goes.
#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"

namespace {

class BannerRoomTest : public UiTest {
protected:
    void TearDown() override {
        BannerRoom::coveredOverride = -1;
        UiTest::TearDown();
    }
    // A 100-high piece centred `centreY` reference pixels over the screen's bottom edge.
    engine::RectTransform* Piece(float centreY, float clearance = BannerRoom::kGap) {
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* piece = UiBuild::Placed(
            "piece", canvas->transform(), {.anchor = {0.5f, 0}, .size = {600, 100}, .offset = {0, centreY}});
        BannerRoom::Keep(piece, clearance);
        return engine::ui::GetRectTransform(piece);
    }
};

TEST_F(BannerRoomTest, APieceStandsOverTheBannerThatIsUpAndComesBack) {
    struct Case {
        const char* banner;
        float covered;
        float expectedY;  // the piece's centre
    };
    // The piece's own place: centre 115, lower edge 65.
    const Case cases[] = {
        {"none", 0, 115},
        {"a strip lower than the piece", 40, 115},
        {"the collapsed strip", 162, 162 + BannerRoom::kGap + 50},
        {"the enlarged banner", 656, 656 + BannerRoom::kGap + 50},
        {"gone again", 0, 115},
    };
    engine::RectTransform* piece = Piece(115);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        BannerRoom::coveredOverride = c.covered;
        Frames(1);
        EXPECT_NEAR(piece->anchoredPosition().y, c.expectedY, 0.01);
    }
}

TEST_F(BannerRoomTest, AClearanceKeepsRoomForWhatStandsBeneath) {
    engine::RectTransform* piece = Piece(500, 200);
    BannerRoom::coveredOverride = 162;  // 162 + 200 is still under its lower edge (450)
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, 500, 0.01);
    BannerRoom::coveredOverride = 656;
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, 656 + 200 + 50, 0.01);
}

// A screen that places the piece anew (a hint shown at its authored spot) gets it kept clear from there.
TEST_F(BannerRoomTest, APiecePlacedAnewIsKeptClearFromItsNewPlace) {
    engine::RectTransform* piece = Piece(115);
    BannerRoom::coveredOverride = 656;
    Frames(1);
    piece->SetAnchoredPosition({0, 900});
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, 900, 0.01);  // already clear
    BannerRoom::coveredOverride = 0;
    Frames(1);
    EXPECT_NEAR(piece->anchoredPosition().y, 900, 0.01);
}

}  // namespace
