// Fill amounts as pixels: the UI drawn through the real offscreen back end and read back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
class ImageFillRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        UISystem::Reset();
        ASSERT_TRUE(Renderer::InitOffscreen(540, 960));
        UISystem::SetScreenSize(540, 960);
        Renderer::AddScreenLayer(0, [](Painter& p) { UISystem::Draw(p); });
        GameObject* root = ui::CreateUIObject("Canvas");
        root->AddComponent<Canvas>();
        GameObject* go = ui::CreateUIObject("fill", root->transform());
        // 400 x 400 reference pixels in the middle: 200 x 200 screen pixels from (170, 380).
        static_cast<RectTransform*>(go->transform())->SetSizeDelta({400, 400});
        image = go->AddComponent<Image>();
        image->color = Color::red();
        image->type = Image::Type::Filled;
    }
    void TearDown() override {
        Renderer::Shutdown();
        UISystem::Reset();
        Runtime::Reset();
    }
    bool RedAt(int x, int y) {
        Renderer::Render();
        Color32 c = Renderer::offscreen()->GetPixel(x, y);
        return c.r > 200 && c.g < 50 && c.b < 50;
    }
    Image* image = nullptr;
};
}  // namespace

TEST_F(ImageFillRenderTest, HorizontalHalfCoversTheLeftHalfOnly) {
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::OriginHorizontal::Left;
    image->fillAmount = 0.5f;
    EXPECT_TRUE(RedAt(200, 480));   // left quarter
    EXPECT_TRUE(RedAt(260, 420));   // just left of the middle
    EXPECT_FALSE(RedAt(280, 480));  // just right of the middle
    EXPECT_FALSE(RedAt(350, 480));
}

TEST_F(ImageFillRenderTest, VerticalFromTheTop) {
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = Image::OriginVertical::Top;
    image->fillAmount = 0.25f;
    EXPECT_TRUE(RedAt(270, 560));   // top quarter (y up: 580 is the top edge)
    EXPECT_FALSE(RedAt(270, 500));
}

TEST_F(ImageFillRenderTest, RadialQuarterFromTheTopClockwise) {
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Origin360::Top;
    image->fillClockwise = true;
    image->fillAmount = 0.25f;
    EXPECT_TRUE(RedAt(330, 540));   // upper right quadrant
    EXPECT_FALSE(RedAt(210, 540));  // upper left
    EXPECT_FALSE(RedAt(330, 420));  // lower right
    EXPECT_FALSE(RedAt(210, 420));  // lower left
    image->fillAmount = 0;
    EXPECT_FALSE(RedAt(330, 540));
}

// A ring's radial fill is an arc of its band, never a pie: the hole stays empty at every amount.
TEST_F(ImageFillRenderTest, ARingFillsAnArcOfItsBandAndLeavesTheHoleEmpty) {
    image->shape = Image::Shape::Ring;
    image->ringThickness = 40;  // 20 screen px: the band lies 80 to 100 px from the centre (270, 480)
    image->fillMethod = Image::FillMethod::Radial360;
    struct Point {
        int x, y;
    };
    const Point upperRight{334, 544}, upperLeft{206, 544}, lowerRight{334, 416}, lowerLeft{206, 416};
    const Point top{270, 570}, bottom{270, 390}, holeUpperRight{305, 515}, centre{270, 480};
    struct Case {
        const char* what;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Point> red, clear;
    };
    const Case cases[] = {
        {"a quarter from the top, clockwise", Image::Origin360::Top, true, 0.25f,
         {upperRight}, {upperLeft, lowerRight, lowerLeft, holeUpperRight, centre}},
        {"a quarter from the top, the other way", Image::Origin360::Top, false, 0.25f,
         {upperLeft}, {upperRight, lowerLeft, holeUpperRight}},
        {"half from the left over the top", Image::Origin360::Left, true, 0.5f,
         {top, upperLeft, upperRight}, {bottom, lowerLeft, lowerRight, centre}},
        {"three quarters from the right, clockwise", Image::Origin360::Right, true, 0.75f,
         {lowerRight, lowerLeft, upperLeft}, {upperRight, centre}},
        {"whole", Image::Origin360::Bottom, true, 1,
         {upperRight, upperLeft, lowerRight, lowerLeft, top, bottom}, {holeUpperRight, centre}},
        {"nothing", Image::Origin360::Top, true, 0, {}, {upperRight, top, bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        for (const Point& p : c.red) EXPECT_TRUE(RedAt(p.x, p.y)) << p.x << "," << p.y;
        for (const Point& p : c.clear) EXPECT_FALSE(RedAt(p.x, p.y)) << p.x << "," << p.y;
    }
    // Not filled, the whole band shows.
    image->type = Image::Type::Simple;
    EXPECT_TRUE(RedAt(lowerLeft.x, lowerLeft.y));
    EXPECT_FALSE(RedAt(centre.x, centre.y));
}
