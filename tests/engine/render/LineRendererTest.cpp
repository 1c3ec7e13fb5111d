// Lines with colour and width along their length, round ends, and their baked outline.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// 180 x 320 pixels and 10 pixels per world unit: world (x, y) lands on pixel (90 + 10x, 160 + 10y).
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        render_test::SmallWorldScreen(Color::black());
        line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->points = {{-6, 0}, {6, 0}};
    }
    void TearDown() override {
        Renderer::Shutdown();
        Runtime::Reset();
    }
    OffscreenPainter& Shot() {
        Renderer::Render();
        return *Renderer::offscreen();
    }
    // How many pixels of the column at x are lit.
    static int Thickness(int x) {
        int lit = 0;
        for (int y = 0; y < 320; ++y) {
            Color32 c = Renderer::offscreen()->GetPixel(x, y);
            if (c.r + c.g + c.b > 30) ++lit;
        }
        return lit;
    }
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, ColourAndWidthChangeAlongTheLength) {
    line->startColor = Color::red();
    line->endColor = Color::blue();
    line->width = 2;
    line->widthCurve.keys = {{0.f, 1.f}, {1.f, 0.25f}};
    auto& shot = Shot();
    auto near = [&](int x, Color want) {
        return render_test::Near(shot.GetPixel(x, 160), Color32::From(want), 8);
    };
    EXPECT_TRUE(near(90 - 59, Color::red()));
    EXPECT_TRUE(near(90 + 59, Color::blue()));
    EXPECT_TRUE(near(90, Color{0.5f, 0, 0.5f, 1}));
    EXPECT_NEAR(Thickness(90 - 59), 20, 2);  // 2 units wide at the start
    EXPECT_NEAR(Thickness(90), 12, 2);       // 1.25 in the middle
    EXPECT_NEAR(Thickness(90 + 59), 5, 2);   // a quarter at the end
    line->color = Color{1, 1, 1, 0};         // the tint multiplies both ends
    Renderer::Render();
    EXPECT_PIXEL(shot, 90, 160, Color::black());
}

TEST_F(LineRendererTest, RoundCapsReachPastTheEnds) {
    line->width = 2;
    Renderer::Render();
    EXPECT_PIXEL(*Renderer::offscreen(), 90 + 65, 160, Color::black());
    line->roundCaps = true;
    auto& shot = Shot();
    EXPECT_PIXEL(shot, 90 + 65, 160, Color::white());  // half a width beyond the last point
    EXPECT_PIXEL(shot, 90 - 65, 160, Color::white());
    EXPECT_PIXEL(shot, 90 + 68, 160 + 7, Color::black());  // rounded, not square
}

TEST_F(LineRendererTest, OutlineGivesBothSidesAtEachPointOfABentLine) {
    line->points = {{0, 0}, {4, 0}, {4, 4}};
    line->width = 2;
    std::vector<Vector3> outline = line->BakeOutline();
    ASSERT_EQ(outline.size(), 6u);
    struct Expect {
        Vector2 left, right;
    };
    // Walking right then up, the left side is above the first leg and inside the corner.
    const Expect want[] = {{{0, 1}, {0, -1}}, {{3, 1}, {5, -1}}, {{3, 4}, {5, 4}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(outline[2 * i].x, want[i].left.x, 1e-4f) << i;
        EXPECT_NEAR(outline[2 * i].y, want[i].left.y, 1e-4f) << i;
        EXPECT_NEAR(outline[2 * i + 1].x, want[i].right.x, 1e-4f) << i;
        EXPECT_NEAR(outline[2 * i + 1].y, want[i].right.y, 1e-4f) << i;
    }
    line->points = {{1, 1}};
    EXPECT_TRUE(line->BakeOutline().empty());  // a single point has no sides
}

}  // namespace
