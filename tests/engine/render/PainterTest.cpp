// The offscreen painter: what lands on which pixel, with the screen's y-up coordinates.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RenderTestUtil.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

const Color kBackground = Color::black();
const Color kInk = Color::FromHex(0xE04020);

// A wide surface, so a missing or doubled flip of either axis shows.
class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        painter = OffscreenPainter::Create(200, 100);
        ASSERT_NE(painter, nullptr);
        painter->Clear(kBackground);
    }
    void TearDown() override { RenderAssets::Reset(); }

    // Pixels of one colour in a box (screen coordinates, y up).
    int CountNot(Color colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!render_test::Near(painter->GetPixel(x, y), Color32::From(colour), 8)) ++n;
        return n;
    }
    void FillAll(Color c) {
        Vector2 all[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        painter->FillQuad(all, c);
    }

    std::unique_ptr<OffscreenPainter> painter;
};

TEST_F(PainterTest, QuadLandsWithTheOriginAtTheBottomLeft) {
    Vector2 corners[4] = {{10, 10}, {50, 10}, {50, 30}, {10, 30}};
    painter->FillQuad(corners, kInk);
    EXPECT_PIXEL(*painter, 30, 20, kInk);
    EXPECT_PIXEL(*painter, 11, 11, kInk);
    EXPECT_PIXEL(*painter, 49, 29, kInk);
    EXPECT_PIXEL(*painter, 30, 80, kBackground);  // the same rows counted from the top
    EXPECT_PIXEL(*painter, 55, 20, kBackground);
    EXPECT_PIXEL(*painter, 30, 32, kBackground);

    // Straight from the surface: SDL's row 0 is the top, so screen y 20 is row 79.
    SDL_Surface* s = painter->surface();
    auto raw = [&](int x, int row) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[row * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
        return Color32{r, g, b, a};
    };
    EXPECT_TRUE(render_test::Near(raw(30, 79), Color32::From(kInk)));
    EXPECT_TRUE(render_test::Near(raw(30, 20), Color32::From(kBackground)));
}

TEST_F(PainterTest, RotatedQuadFollowsItsCorners) {
    // A diamond: its centre is filled, the corners of its bounding box are not.
    Vector2 corners[4] = {{100, 10}, {140, 50}, {100, 90}, {60, 50}};
    painter->FillQuad(corners, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    EXPECT_PIXEL(*painter, 130, 50, kInk);
    EXPECT_PIXEL(*painter, 65, 15, kBackground);
    EXPECT_PIXEL(*painter, 135, 85, kBackground);
}

TEST_F(PainterTest, CircleFillsItsDiscOnly) {
    painter->FillCircle({100, 50}, 30, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    EXPECT_PIXEL(*painter, 127, 50, kInk);
    EXPECT_PIXEL(*painter, 100, 22, kInk);
    EXPECT_PIXEL(*painter, 100, 77, kInk);
    EXPECT_PIXEL(*painter, 124, 74, kBackground);  // inside the bounding square, outside the disc
    EXPECT_PIXEL(*painter, 133, 50, kBackground);
    EXPECT_PIXEL(*painter, 100, 83, kBackground);
    EXPECT_PIXEL(*painter, 100, 17, kBackground);
}

TEST_F(PainterTest, RoundedRectCutsItsCornersOnly) {
    painter->FillRoundedRect({20, 20, 160, 60}, 20, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    EXPECT_PIXEL(*painter, 21, 50, kInk);   // middle of the left edge
    EXPECT_PIXEL(*painter, 100, 79, kInk);  // middle of the top edge
    EXPECT_PIXEL(*painter, 22, 22, kBackground);
    EXPECT_PIXEL(*painter, 177, 77, kBackground);
    EXPECT_PIXEL(*painter, 28, 28, kInk);  // just inside the bottom-left arc
    // A radius of zero is a plain rectangle; an oversized one clamps to a capsule.
    painter->Clear(kBackground);
    painter->FillRoundedRect({20, 20, 40, 40}, 0, kInk);
    EXPECT_PIXEL(*painter, 21, 21, kInk);
    painter->FillRoundedRect({100, 20, 80, 20}, 500, kInk);
    EXPECT_PIXEL(*painter, 140, 30, kInk);
    EXPECT_PIXEL(*painter, 101, 21, kBackground);
}

TEST_F(PainterTest, EllipseFillsTheOvalInItsBounds) {
    painter->FillEllipse({20, 30, 160, 40}, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    EXPECT_PIXEL(*painter, 22, 50, kInk);
    EXPECT_PIXEL(*painter, 100, 68, kInk);
    EXPECT_PIXEL(*painter, 30, 65, kBackground);  // inside the bounds, outside the oval
    EXPECT_PIXEL(*painter, 100, 72, kBackground);
    // The default for other painters approximates the same oval with a polygon.
    painter->Clear(kBackground);
    painter->Painter::FillEllipse({20, 30, 160, 40}, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    EXPECT_PIXEL(*painter, 30, 65, kBackground);
}

// A translucent shape drawn as overlapping fills would show darker seams where they overlap.
TEST_F(PainterTest, TranslucentShapesCoverEachPixelOnce) {
    const Color glass{1, 1, 1, 0.5f};
    painter->FillRoundedRect({10.3f, 10.7f, 120.4f, 80.2f}, 25.5f, glass);
    painter->FillCircle({165.5f, 50.2f}, 30.3f, glass);
    Color32 expected = Color32::From(Color{0.5f, 0.5f, 0.5f, 1});
    int seams = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Color32 c = painter->GetPixel(x, y);
            if (!render_test::Near(c, Color32::From(kBackground), 0) && !render_test::Near(c, expected))
                ++seams;
        }
    EXPECT_EQ(seams, 0);
    EXPECT_PIXEL(*painter, 70, 50, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(PainterTest, HugeShapesAreCutToTheScreen) {
    // Spans are only made for visible rows, so this is instant rather than ten million rows.
    painter->FillCircle({100, 50}, 1e7f, kInk);
    EXPECT_PIXEL(*painter, 0, 0, kInk);
    EXPECT_PIXEL(*painter, 199, 99, kInk);
    painter->Clear(kBackground);
    painter->FillRoundedRect({-1e9f, -1e9f, 2e9f, 2e9f}, 1e8f, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    painter->FillCircle({1e9f, 1e9f}, 5, Color::red());  // far away: nothing, no failure
    painter->FillCircle({50, 50}, std::nanf(""), Color::red());
    EXPECT_PIXEL(*painter, 50, 50, kInk);
}

TEST_F(PainterTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A U: two posts joined at the bottom.
    painter->FillPolygon({{20, 10}, {180, 10}, {180, 90}, {140, 90}, {140, 40}, {60, 40}, {60, 90}, {20, 90}},
                         kInk);
    EXPECT_PIXEL(*painter, 40, 80, kInk);
    EXPECT_PIXEL(*painter, 160, 80, kInk);
    EXPECT_PIXEL(*painter, 100, 20, kInk);
    EXPECT_PIXEL(*painter, 100, 70, kBackground);  // the notch
    EXPECT_PIXEL(*painter, 100, 45, kBackground);
}

TEST_F(PainterTest, ThickLineIsAQuadAlongTheSegment) {
    painter->DrawLine({20, 50}, {180, 50}, 10, kInk);
    EXPECT_PIXEL(*painter, 100, 50, kInk);
    EXPECT_PIXEL(*painter, 100, 53, kInk);
    EXPECT_PIXEL(*painter, 100, 58, kBackground);
    EXPECT_PIXEL(*painter, 15, 50, kBackground);
    painter->Clear(kBackground);
    painter->DrawLine({20, 10}, {100, 90}, 6, kInk);  // diagonal
    EXPECT_PIXEL(*painter, 60, 50, kInk);
    EXPECT_PIXEL(*painter, 70, 45, kBackground);
    painter->DrawLine({50, 50}, {50, 50}, 6, kInk);  // zero length draws nothing and does not fail
    EXPECT_PIXEL(*painter, 50, 50, kBackground);
}

TEST_F(PainterTest, TranslucentColoursBlendOverWhatIsThere) {
    painter->Clear(Color::blue());
    Vector2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    painter->FillQuad(corners, Color{1, 0, 0, 0.5f});
    Color32 got = painter->GetPixel(50, 50);
    EXPECT_NEAR(got.r, 128, 2);
    EXPECT_NEAR(got.b, 127, 2);
    EXPECT_EQ(got.g, 0);
    EXPECT_PIXEL(*painter, 150, 50, Color::blue());
}

TEST_F(PainterTest, TrianglesCarryTheirVertexColours) {
    painter->FillTriangles({{{10, 10}, Color::red(), {}},
                            {{190, 10}, Color::green(), {}},
                            {{100, 95}, Color::blue(), {}},
                            {{0, 0}, Color::red(), {}}});  // a trailing partial triangle is ignored
    Color32 nearRed = painter->GetPixel(20, 12), nearGreen = painter->GetPixel(180, 12),
            nearBlue = painter->GetPixel(100, 88);
    EXPECT_GT(nearRed.r, 200);
    EXPECT_GT(nearGreen.g, 200);
    EXPECT_GT(nearBlue.b, 200);
    EXPECT_PIXEL(*painter, 15, 80, kBackground);
}

TEST_F(PainterTest, NestedClipsIntersectAndPopRestoresTheOuterOne) {
    painter->PushClip({0, 0, 100, 100});
    painter->PushClip({50, 20, 100, 100});  // together: x 50..100, y 20..100
    FillAll(Color::red());
    EXPECT_PIXEL(*painter, 75, 50, Color::red());
    EXPECT_PIXEL(*painter, 25, 50, kBackground);
    EXPECT_PIXEL(*painter, 125, 50, kBackground);
    EXPECT_PIXEL(*painter, 75, 10, kBackground);

    painter->PopClip();
    FillAll(Color::green());
    EXPECT_PIXEL(*painter, 25, 10, Color::green());
    EXPECT_PIXEL(*painter, 125, 50, kBackground);

    painter->PopClip();
    FillAll(Color::blue());
    EXPECT_PIXEL(*painter, 150, 50, Color::blue());
    painter->PopClip();  // one too many: ignored
}

TEST_F(PainterTest, DisjointClipsDrawNothingAtAll) {
    // SDL would take an empty clip rectangle as no clip; the painter must not.
    painter->PushClip({0, 0, 50, 50});
    painter->PushClip({100, 60, 50, 30});
    FillAll(kInk);
    painter->FillCircle({100, 50}, 40, kInk);
    painter->DrawText("clipped", {0, 90}, 30, Color::white());
    EXPECT_EQ(CountNot(kBackground, 0, 0, 200, 100), 0);
    painter->PopClip();
    FillAll(kInk);
    EXPECT_PIXEL(*painter, 25, 25, kInk);
}

TEST_F(PainterTest, ClearCoversTheWholeScreenWhateverTheClip) {
    painter->PushClip({0, 0, 10, 10});
    painter->Clear(Color::green());
    EXPECT_PIXEL(*painter, 150, 80, Color::green());
    FillAll(kInk);  // the clip still holds after the clear
    EXPECT_PIXEL(*painter, 5, 5, kInk);
    EXPECT_PIXEL(*painter, 150, 80, Color::green());
}

class PainterSpriteTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        // Top half red, bottom half blue, as the picture file stores it.
        data.WriteSprite("halves", 4, 4, [](int, int y) {
            return y < 2 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
        });
        Renderer::SetDataDirectory(data.root.string());
    }
    render_test::ScratchData data;
};

TEST_F(PainterSpriteTest, PictureIsDrawnUprightOverItsQuad) {
    Vector2 quad[4] = {{40, 20}, {80, 20}, {80, 60}, {40, 60}};
    ASSERT_TRUE(painter->HasSprite("halves"));
    EXPECT_EQ(painter->SpriteSize("halves"), Vector2(4, 4));
    EXPECT_TRUE(painter->DrawSprite("halves", quad, Color::white()));
    EXPECT_PIXEL(*painter, 60, 50, Color::red());
    EXPECT_PIXEL(*painter, 60, 30, Color::blue());
    // Each texel covers its full share of the quad: the halves meet half-way up.
    EXPECT_PIXEL(*painter, 60, 41, Color::red());
    EXPECT_PIXEL(*painter, 60, 38, Color::blue());
    EXPECT_PIXEL(*painter, 60, 21, Color::blue());
    EXPECT_PIXEL(*painter, 60, 58, Color::red());
    EXPECT_PIXEL(*painter, 90, 50, kBackground);

    // A flipped uv rectangle turns it upside down; the tint multiplies.
    painter->Clear(kBackground);
    EXPECT_TRUE(painter->DrawSprite("halves", quad, Color{1, 1, 1, 1}, Rect{0, 1, 1, -1}));
    EXPECT_PIXEL(*painter, 60, 50, Color::blue());
    EXPECT_PIXEL(*painter, 60, 30, Color::red());
    painter->DrawSprite("halves", quad, Color{0.5f, 1, 1, 1});
    EXPECT_PIXEL(*painter, 60, 50, (Color{0.5f, 0, 0, 1}));
}

TEST_F(PainterSpriteTest, TrianglesCanBeTexturedByAPicture) {
    // The lower half of the picture's uv range over a whole quad: all blue.
    std::vector<Vertex> quad = {{{40, 20}, Color::white(), {0, 0}},    {{80, 20}, Color::white(), {1, 0}},
                                {{80, 60}, Color::white(), {1, 0.4f}}, {{40, 20}, Color::white(), {0, 0}},
                                {{80, 60}, Color::white(), {1, 0.4f}}, {{40, 60}, Color::white(), {0, 0.4f}}};
    painter->FillTriangles(quad, "halves");
    EXPECT_PIXEL(*painter, 60, 40, Color::blue());
    painter->FillTriangles(quad, "no_such_picture");  // falls back to the vertex colours
    EXPECT_PIXEL(*painter, 60, 40, Color::white());
}

TEST_F(PainterSpriteTest, MissingPictureDrawsNothingAndSaysSo) {
    Vector2 quad[4] = {{40, 20}, {80, 20}, {80, 60}, {40, 60}};
    for (const char* name : {"no_such_picture", "", "../halves", "/etc/passwd"}) {
        EXPECT_FALSE(painter->HasSprite(name)) << name;
        EXPECT_FALSE(painter->DrawSprite(name, quad, Color::white())) << name;
        EXPECT_EQ(painter->SpriteSize(name), Vector2(0, 0)) << name;
    }
    EXPECT_EQ(CountNot(kBackground, 0, 0, 200, 100), 0);
}

TEST_F(PainterTest, TextMarksPixelsInsideItsMeasuredBox) {
    const std::string text = "Hello, Grüße";
    Vector2 size = painter->MeasureText(text, 30);
    Vector2 topLeft{10, 90};
    painter->DrawText(text, topLeft, 30, Color::white());
    int inside =
        CountNot(kBackground, 10, static_cast<int>(90 - size.y), static_cast<int>(10 + size.x) + 1, 91);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(CountNot(kBackground, 0, 0, 200, 100), inside) << "text drew outside its measured box";
}

TEST_F(PainterTest, TextFadesWithItsAlpha) {
    painter->DrawText("IIII", {10, 90}, 40, Color::white());
    painter->DrawText("IIII", {110, 90}, 40, Color{1, 1, 1, 0.5f});
    int brightest = 0, brightestFaded = 0;
    for (int y = 40; y < 95; ++y)
        for (int x = 0; x < 100; ++x) {
            brightest = std::max<int>(brightest, painter->GetPixel(x, y).r);
            brightestFaded = std::max<int>(brightestFaded, painter->GetPixel(x + 100, y).r);
        }
    EXPECT_GT(brightest, 240);
    EXPECT_NEAR(brightestFaded, 128, 6);
    EXPECT_EQ(painter->textCacheSize(), 1u) << "a fade must reuse the rendered text";
}

TEST_F(PainterTest, MeasureTextIsSane) {
    Vector2 one = painter->MeasureText("W", 40), many = painter->MeasureText("WWWW", 40);
    EXPECT_GT(one.x, 10);
    EXPECT_NEAR(many.x, 4 * one.x, 4);
    EXPECT_GE(one.y, 40);
    EXPECT_LE(one.y, 60);  // about one line of a 40 px font
    EXPECT_NEAR(painter->MeasureText("WWWW", 80).x, 2 * many.x, 6);
    EXPECT_GE(painter->MeasureText("WWWW", 40, true).x, many.x);
    Vector2 empty = painter->MeasureText("", 40);
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, one.y);  // an empty line still has its height
    // Beyond the largest rendered size text scales on, and nonsense sizes do not fail.
    EXPECT_NEAR(painter->MeasureText("W", 2 * RenderAssets::kMaxFontPixels).x,
                2 * painter->MeasureText("W", RenderAssets::kMaxFontPixels).x, 2);
    EXPECT_GE(painter->MeasureText("W", -5).x, 0);
}

TEST_F(PainterTest, TextCacheKeepsOnlyTheMostRecent) {
    painter->SetTextCacheCapacity(3);
    for (int i = 0; i < 10; ++i) painter->DrawText(fmt::format("n{}", i), {0, 90}, 20, Color::white());
    EXPECT_EQ(painter->textCacheSize(), 3u);
    painter->DrawText("n9", {0, 90}, 20, Color::white());  // a hit does not grow it
    painter->DrawText("n9", {0, 90}, 20, Color::red());    // another colour is another entry
    EXPECT_EQ(painter->textCacheSize(), 3u);
}

TEST_F(PainterTest, SavedPngHoldsThePicture) {
    render_test::ScratchData data;
    Vector2 corners[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    painter->FillQuad(corners, kInk);
    auto path = (data.root / "shot.png").string();
    ASSERT_TRUE(painter->SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 100);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int row) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[row * rgba->pitch / 4 + x], rgba->format, &r, &g, &b,
                    &a);
        return Color32{r, g, b, a};
    };
    EXPECT_TRUE(render_test::Near(at(10, 90), Color32::From(kInk)));  // bottom rows of the file
    EXPECT_TRUE(render_test::Near(at(10, 10), Color32::From(kBackground)));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    EXPECT_FALSE(painter->SavePng((data.root / "missing_dir" / "shot.png").string()));
}

TEST_F(PainterTest, OffscreenNeedsNoVideo) {
    painter->DrawText("no display", {0, 90}, 20, Color::white());
    painter->FillCircle({50, 50}, 20, kInk);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(OffscreenPainter::Create(0, 10), nullptr);
    EXPECT_EQ(OffscreenPainter::Create(10, -1), nullptr);
}

}  // namespace
