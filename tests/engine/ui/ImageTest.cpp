/*
 * Checks how an Image turns its fill, sprite, shape and size settings into paint calls, without
 * looking at pixels. The fixture puts one 400 x 200 image on a canvas; a test sets the image's
 * public fields and calls Draw, which runs the whole UI through a recording painter and returns
 * that frame's calls. The tests then read a call's kind, points, colour, uv or radius. Settings
 * stay on the image between draws, so within a test a later step builds on what the earlier ones
 * left set.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

using Kind = PaintCall::Kind;

class ImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        image = MakeImage("Image", canvas, 100, 200, 400, 200)->GetComponent<Image>();
    }
    std::vector<PaintCall> Draw() {
        // The recorder is emptied first, since the tests count the calls of a single frame.
        painter.calls.clear();
        UISystem::Draw(painter);
        // The result is a copy, so a later draw does not change calls a test already holds.
        return painter.calls;
    }
    GameObject* canvas = nullptr;
    Image* image = nullptr;
    RecordingPainter painter;
};

// One row of the fill table: the settings to apply, then the share of the image's 80000 square px
// and the bounding box they should give.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float areaShare;
    Rect bounds;  // x0, y0, width, height on screen; the image spans (100,200)-(500,400)
};

// Area and bounds are checked together because neither is enough alone: three quarters from the
// left has the bounds of the whole image, and only its area of 60000 tells them apart. Radial
// sweeps follow the rect's proportions, not true angles: an eighth from the right runs from (500,
// 300) to the corner (500, 200), a triangle of 200 * 100 / 2 = 10000, which is 0.125 of the image.
TEST_F(ImageTest, FillAmountsCoverTheRightPart) {
    using M = Image::FillMethod;
    // clang-format off
    const FillCase cases[] = {
        {"horizontal half from the left",     M::Horizontal, 0.5f,   Image::OriginHorizontal::Left,  true,  0.5f,   {100, 200, 200, 200}},
        {"horizontal quarter from the right", M::Horizontal, 0.25f,  Image::OriginHorizontal::Right, true,  0.25f,  {400, 200, 100, 200}},
        {"vertical half from the bottom",     M::Vertical,   0.5f,   Image::OriginVertical::Bottom,  true,  0.5f,   {100, 200, 400, 100}},
        {"vertical quarter from the top",     M::Vertical,   0.25f,  Image::OriginVertical::Top,     true,  0.25f,  {100, 350, 400, 50}},
        {"radial quarter, clockwise",         M::Radial360,  0.25f,  Image::Origin360::Bottom,       true,  0.25f,  {100, 200, 200, 100}},
        {"radial quarter, anticlockwise",     M::Radial360,  0.25f,  Image::Origin360::Bottom,       false, 0.25f,  {300, 200, 200, 100}},
        {"radial half from the top",          M::Radial360,  0.5f,   Image::Origin360::Top,          true,  0.5f,   {300, 200, 200, 200}},
        {"radial three quarters, left",       M::Radial360,  0.75f,  Image::Origin360::Left,         true,  0.75f,  {100, 200, 400, 200}},
        {"radial eighth from the right",      M::Radial360,  0.125f, Image::Origin360::Right,        true,  0.125f, {300, 200, 200, 100}},
    };
    // clang-format on
    image->type = Image::Type::Filled;
    for (const auto& c : cases) {
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        auto calls = Draw();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        const auto& points = calls[0].points;
        EXPECT_NEAR(PolygonArea(points), c.areaShare * 400 * 200, 1.f)
            << c.name << " (counter-clockwise, right area)";
        // The limits start inverted so that the first point replaces all four; a polygon without
        // points would keep them and fail the checks below.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        EXPECT_NEAR(x0, c.bounds.x, 0.01f) << c.name;
        EXPECT_NEAR(y0, c.bounds.y, 0.01f) << c.name;
        EXPECT_NEAR(x1, c.bounds.xMax(), 0.01f) << c.name;
        EXPECT_NEAR(y1, c.bounds.yMax(), 0.01f) << c.name;
    }
}

TEST_F(ImageTest, EmptyAndFullFillsDrawNothingAndEverything) {
    image->type = Image::Type::Filled;
    image->fillAmount = 0;
    // At zero no call is made at all, not even one with an empty polygon.
    EXPECT_TRUE(Draw().empty());
    image->fillAmount = 1;
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    // A full fill is painted as the plain rectangle instead of a cut polygon.
    EXPECT_EQ(calls[0].kind, Kind::Quad);
    image->type = Image::Type::Simple;
    image->fillAmount = 0;  // ignored unless Filled
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(ImageTest, SpritesDrawTheirPictureOrFallBackToTheShapeInColour) {
    // The recording painter has no picture of this name yet, so the image falls back to its shape
    // in its own colour.
    image->sprite = "missing";
    image->color = Color::red();
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Quad);
    EXPECT_EQ(calls[0].color, Color::red());

    // From here on the painter knows the picture, so the same image takes the sprite path.
    painter.pictures.insert("coin");
    image->sprite = "coin";
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Sprite);
    EXPECT_FLOAT_EQ(calls[0].uv.width, 0.5f) << "only the left half of the picture";
    // The rect is cut along with the uv: half of 400 px from x = 100 ends at 300, so the visible
    // half is not stretched.
    EXPECT_EQ(calls[0].points[1], (Vector2{300, 200}));

    // A radial cut of a picture is no longer a rectangle, so it goes out as triangles that still
    // name the sprite.
    image->fillMethod = Image::FillMethod::Radial360;
    calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Triangles);
    EXPECT_EQ(calls[0].sprite, "coin");
}

TEST_F(ImageTest, ShapesKeepScreensLegibleWithoutArt) {
    RectTransform* rt = ui::GetRectTransform(image->gameObject());
    // The lower left corner stays at (100, 200), so the centre moves to (200, 300) and the
    // inscribed circle has radius 100.
    rt->SetSizeDelta({200, 200});
    image->shape = Image::Shape::Circle;
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Circle);
    EXPECT_EQ(calls[0].points[0], (Vector2{200, 300}));
    EXPECT_FLOAT_EQ(calls[0].radius, 100);

    image->shape = Image::Shape::RoundedRectangle;
    image->cornerRadius = 30;
    calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::RoundedRect);
    EXPECT_FLOAT_EQ(calls[0].radius, 30);

    image->shape = Image::Shape::Circle;
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Polygon);
    // Half a disc of radius 100 is about 15708 square px; the tolerance leaves room for straight
    // edges cutting inside the curve.
    EXPECT_NEAR(PolygonArea(calls[0].points), kPi * 100 * 100 / 2, 150) << "half a disc";

    image->type = Image::Type::Simple;
    // The shape is still the circle here; the rotation alone switches it from a circle call to a
    // polygon.
    rt->SetLocalEulerAngles({0, 0, 30});
    calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Polygon) << "a turned shape is drawn as a polygon";
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeUseTheSpriteSize) {
    // Stands in for real picture files: "banner" is 100 x 50, and a zero size means the picture is
    // unknown.
    UISystem::SetSpriteSizeQuery([](const std::string& name) {
        return name == "banner" ? Vector2{100, 50} : Vector2{};
    });
    RectTransform* rt = ui::GetRectTransform(image->gameObject());
    rt->SetSizeDelta({400, 400});
    rt->SetPivot({0.5f, 0.5f});
    image->sprite = "banner";
    image->preserveAspect = true;
    // The 2:1 picture is limited by the width of the 400 x 400 rect: scaled by 4 it is 400 x 200.
    // The rect is relative to the pivot, so half the height lies below it, at y = -100.
    Rect r = image->DrawRect();
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 200);
    EXPECT_FLOAT_EQ(r.y, -100) << "centred on the pivot";

    image->SetNativeSize();
    EXPECT_EQ(rt->size(), (Vector2{100, 50}));
    image->sprite = "unknown";
    image->SetNativeSize();
    EXPECT_EQ(rt->size(), (Vector2{100, 50})) << "an unknown size leaves the rect alone";
}

}  // namespace
}  // namespace engine::testing
