// Pictures drawn by code under a sprite name: an image naming one draws it tinted over its rect and
// takes its size as native; an unknown name still falls back to the image's shape.
#include <gtest/gtest.h>

#include "engine/ui/DrawnSprites.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

using Kind = PaintCall::Kind;

// Each test starts with a fresh 400 x 200 image and a picture registered as "dot"; the counter and
// the stored rect tell a run of the drawing callback apart from the plain fallback.
class DrawnSpritesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        image = MakeImage("Image", canvas, 100, 200, 400, 200)->GetComponent<Image>();
        // The size given here is the native size; the callback itself scales to whatever rect it
        // is handed.
        DrawnSprites::Register("dot", {64, 32}, [this](UIDrawContext& ctx, const Rect& local, Color tint) {
            ++draws;
            // The rect comes in local coordinates, so it is converted to screen px before anything
            // is painted.
            drawnAt = ctx.ScreenRect(local);
            // The picture applies the tint itself: its own alpha 1 times an image alpha of 0.5
            // gives the 0.5 the first test expects.
            ctx.painter.FillCircle(drawnAt.center(), 10, Color{1, 0, 0, 1} * tint);
        });
    }
    std::vector<PaintCall> Draw() {
        painter.calls.clear();
        UISystem::Draw(painter);
        return painter.calls;
    }
    GameObject* canvas = nullptr;
    Image* image = nullptr;
    RecordingPainter painter;
    int draws = 0;
    Rect drawnAt;
};

TEST_F(DrawnSpritesTest, AnImageNamingADrawnPictureDrawsItTintedOverItsRect) {
    image->sprite = "dot";
    image->color = {1, 1, 1, 0.5f};
    const auto calls = Draw();
    EXPECT_EQ(draws, 1);
    EXPECT_FLOAT_EQ(drawnAt.width, 400);
    EXPECT_FLOAT_EQ(drawnAt.height, 200);
    ASSERT_EQ(painter.OfKind(Kind::Circle).size(), 1u);
    EXPECT_FLOAT_EQ(painter.OfKind(Kind::Circle)[0].color.a, 0.5f);
    EXPECT_TRUE(painter.OfKind(Kind::Sprite).empty()) << "no picture file is looked for";
    EXPECT_TRUE(painter.OfKind(Kind::Quad).empty()) << "nor the plain shape drawn under it";
}

TEST_F(DrawnSpritesTest, ItsSizeIsTheNativeSizeAndUnknownNamesKeepTheShape) {
    image->sprite = "dot";
    // Asks for the registered size without running the callback, which is why the draw count is
    // still 0 below.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{64, 32}));
    image->sprite = "not drawn";
    Draw();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(painter.OfKind(Kind::Quad).size(), 1u) << "the image's own rectangle";
    // A zero size is the answer for a name that was not registered.
    EXPECT_EQ(DrawnSprites::Size("not drawn"), (Vector2{0, 0}));
}

TEST_F(DrawnSpritesTest, AResetForgetsThePictures) {
    EXPECT_TRUE(DrawnSprites::Has("dot"));
    DrawnSprites::Reset();
    EXPECT_FALSE(DrawnSprites::Has("dot"));
    image->sprite = "dot";
    Draw();
    EXPECT_EQ(draws, 0);
}

}  // namespace
}  // namespace engine::testing
