// Translucent fills and upright sprites done by hand land on exactly the pixels, with exactly the values,
// that SDL's software renderer gives them: every byte under every alpha, clips, a letterboxed viewport.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPainter.h"

using namespace engine;

namespace {

// Draws the same things twice on twin 32-bit surfaces, once through SDL's software renderer and
// once with the hand-written blending, and requires equal pixels. The first test sends single rows
// straight to BlendFill; the painter tests run a whole scene through two TestPainters, which
// differ only in whether SoftwareTarget hands out the surface. Twins start from the same bytes and
// get the same calls in the same order. SDL queues its commands, so renderers are flushed before
// Pixels copies anything out, and they are destroyed before the Surface beneath them is freed.
struct Surface {
    SDL_Surface* s;
    // The default width is 256 + 3: all byte values fit in a row, and three pixels are left over
    // after the groups of four. The 256 rows give one to each alpha.
    explicit Surface(Uint32 format, int w = 259, int h = 256)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    // The pitch counts bytes and may exceed 4 x width, so the row is found in bytes before the
    // cast.
    Uint32* Row(int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
    // Row padding is left out, so index i is column i % w of row i / w, which the failure messages
    // rely on.
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y) out.insert(out.end(), Row(y), Row(y) + s->w);
        return out;
    }
};

// Column x holds byte x % 256 in every channel (the unused byte too): every value under every alpha,
// and rows whose length is no multiple of the four pixels done at once.
void FillGradient(const Surface& surface) {
    // The product repeats the low byte of x in all four bytes: column 258 holds 0x02020202.
    for (int y = 0; y < surface.s->h; ++y)
        for (int x = 0; x < surface.s->w; ++x)
            surface.Row(y)[x] = 0x01010101u * static_cast<Uint32>(x & 0xff);
}

class PixelBlendFormats : public ::testing::TestWithParam<Uint32> {};

TEST_P(PixelBlendFormats, EveryByteUnderEveryAlphaAsSdlBlendsIt) {
    Surface bySdl(GetParam()), byHand(GetParam());
    ASSERT_NE(bySdl.s, nullptr);
    ASSERT_TRUE(pixels::CanBlend(byHand.s));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.s);
    ASSERT_NE(renderer, nullptr);
    // A new SDL renderer overwrites instead of blending, so without this the alpha would have no
    // effect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Row y is laid over with alpha y; the colour's channels run through all values as `source` does.
    for (int source = 0; source < 256; source += 5) {
        // The fills blend over what is already there, so both gradients are restored before the
        // next source colour.
        FillGradient(bySdl);
        FillGradient(byHand);
        // Unlike values in the three channels reveal a mix-up between them: source 10 gives (10,
        // 245, 70).
        SDL_Color color{static_cast<Uint8>(source), static_cast<Uint8>(255 - source),
                        static_cast<Uint8>((source * 7) & 0xff), 0};
        for (int alpha = 0; alpha < 256; ++alpha) {
            color.a = static_cast<Uint8>(alpha);
            SDL_Rect row{0, alpha, bySdl.s->w, 1};
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(renderer, &row);
            pixels::BlendFill(byHand.s, color).Fill(row);
        }
        SDL_RenderFlush(renderer);
        auto a = bySdl.Pixels(), b = byHand.Pixels();
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << "source " << source << ", alpha " << i / bySdl.s->w << ", under "
                                  << i % bySdl.s->w % 256;
    }
    SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAlpha, PixelBlendFormats,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));

TEST(PixelBlend, OnlyPlainUnlockedThirtyTwoBitPixels) {
    EXPECT_FALSE(pixels::CanBlend(nullptr));
    // ABGR has the same depth as ARGB with red and blue swapped, so being 32 bits wide isn't
    // enough.
    Surface bgr(SDL_PIXELFORMAT_ABGR8888, 4, 4), argb(SDL_PIXELFORMAT_ARGB8888, 4, 4);
    EXPECT_FALSE(pixels::CanBlend(bgr.s));
    EXPECT_TRUE(pixels::CanBlend(argb.s));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(pixels::CanBlend(small));
    SDL_FreeSurface(small);
}

// A painter over a software renderer that either lets SDL blend or reaches its pixels.
class TestPainter : public SdlPainter {
public:
    // The base class gets the size without the borders: a 220 x 200 surface leaves 200 x 160 to
    // draw in, starting 10 pixels in and 20 down. Pixels written by hand must add that offset
    // themselves.
    TestPainter(SDL_Surface* surface, bool byHand)
        : SdlPainter(SDL_CreateSoftwareRenderer(surface), surface->w - 20, surface->h - 40),
          surface_(surface),
          byHand_(byHand) {
        // A letterbox inside the surface, as the window has.
        SDL_Rect viewport{10, 20, surface->w - 20, surface->h - 40};
        SDL_RenderSetViewport(sdlRenderer(), &viewport);
    }
    // Textures belong to their renderer, so they are released while it still exists. The renderer
    // was created in the constructor above and is destroyed here.
    ~TestPainter() override {
        SDL_Renderer* renderer = sdlRenderer();
        ReleaseTextures();
        SDL_DestroyRenderer(renderer);
    }
    // Counts how often the painter asked for its pixels in hand mode. A count above 0 shows that
    // the direct path was reached; otherwise two pictures both drawn by SDL would match and prove
    // nothing.
    int directFills = 0;

protected:
    SDL_Surface* SoftwareTarget() override {
        if (byHand_) ++directFills;
        return byHand_ ? surface_ : nullptr;
    }

private:
    SDL_Surface* surface_;
    bool byHand_;
};

void DrawTranslucentScene(SdlPainter& painter) {
    painter.Clear(Color::FromHex(0x204060));
    Vector2 wide[4] = {{-30, -30}, {400, -30}, {400, 400}, {-30, 400}};  // past every edge
    painter.FillQuad(wide, {1, 0.5f, 0.25f, 0.5f});
    painter.FillRoundedRect({20.3f, 15.7f, 120, 80}, 18, {0.1f, 0.9f, 0.3f, 0.3f});
    painter.FillCircle({150, 120}, 45.5f, {1, 1, 1, 0.61f});
    painter.FillEllipse({5, 100, 90, 60}, {0, 0, 0, 0.2f});
    painter.PushClip({40, 30, 100, 90});
    painter.FillRoundedRect({0, 0, 300, 300}, 40, {0.9f, 0.1f, 0.8f, 0.45f});
    // This clip reaches down to 250 while the one around it ends at 120, so both painters must
    // agree on how nested clips combine.
    painter.PushClip({60, 50, 20, 200});
    painter.FillCircle({70, 60}, 30, {0.2f, 0.2f, 1, 0.7f});
    painter.PopClip();
    painter.PopClip();
    Vector2 opaque[4] = {{100, 10}, {130, 10}, {130, 40}, {100, 40}};
    painter.FillQuad(opaque, Color::FromHex(0xFFCC00));
    Rect area{30, 20, 50, 60};
    painter.SetDrawArea(&area);
    // A second Clear, now with a draw area set, checks that both painters agree on how much it
    // covers.
    painter.Clear(Color::FromHex(0x112233));
    painter.FillCircle({50, 50}, 40, {1, 0.2f, 0.2f, 0.5f});
    painter.SetDrawArea(nullptr);
}

TEST(PixelBlend, APaintersTranslucentShapesMatchSdlsUnderClipsAndALetterbox) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        Surface bySdl(format, 220, 200), byHand(format, 220, 200);
        // The fill includes the letterbox borders and gives both surfaces the same start, so
        // pixels left alone compare equal and a stray write by one painter shows up.
        std::memset(bySdl.s->pixels, 0x7f, static_cast<size_t>(bySdl.s->pitch) * bySdl.s->h);
        std::memset(byHand.s->pixels, 0x7f, static_cast<size_t>(byHand.s->pitch) * byHand.s->h);
        {
            TestPainter sdl(bySdl.s, false), hand(byHand.s, true);
            DrawTranslucentScene(sdl);
            DrawTranslucentScene(hand);
            SDL_RenderFlush(sdl.sdlRenderer());
            SDL_RenderFlush(hand.sdlRenderer());
            EXPECT_GT(hand.directFills, 0);
        }
        auto a = bySdl.Pixels(), b = byHand.Pixels();
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0u) << "format " << SDL_GetPixelFormatName(format);
    }
}

// Sprites upright (moved by fractions, stretched, mirrored, faded, tinted, clipped, inside a draw
// area) are copied by hand, and shapes in one colour filled by hand; turned sprites and triangles in
// several colours are left to SDL. Either way the pixels are SDL's.
void DrawSpriteScene(SdlPainter& painter) {
    painter.Clear(Color::FromHex(0x204060));
    // Corners go round the rectangle from (x0, y0). The returned vector lives until the end of the
    // statement that calls this, so data() stays valid for the draw call; don't keep the pointer
    // longer.
    auto quad = [](float x0, float y0, float x1, float y1) {
        return std::vector<Vector2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    painter.DrawSprite("card", quad(10, 10, 50, 70).data(), Color::white());
    painter.DrawSprite("card", quad(60.4f, 12.7f, 101.9f, 75.2f).data(), Color::white());
    painter.DrawSprite("card", quad(-15.5f, 100.3f, 70.2f, 190.6f).data(), {1, 1, 1, 0.55f});
    // The first x is greater than the second, so the picture runs from right to left.
    painter.DrawSprite("card", quad(150.6f, 20.1f, 110.2f, 90.8f).data(), {1, 0.5f, 0.25f, 1});  // mirrored
    painter.DrawSprite("card", quad(120, 100, 210, 170).data(), Color::white(), {0.2f, 0.3f, 0.5f, 0.4f});
    std::vector<Vector2> turned{{130, 110}, {170, 120}, {160, 160}, {120, 150}};
    painter.DrawSprite("card", turned.data(), {1, 1, 1, 0.8f});
    painter.PushClip({30, 40, 100, 60});
    // The sprite spans 20 to 140 across and 20 to 120 down, the clip 30 to 130 and 40 to 100, so
    // all four sides are cut.
    painter.DrawSprite("card", quad(20, 20, 140, 120).data(), {0.3f, 1, 0.6f, 0.7f});
    painter.PopClip();
    // Shapes SDL would fill as triangles: a polygon with a dent, a turned quad, a line, triangles in
    // one colour and in several.
    std::vector<Vector2> dented{{20, 20}, {90.5f, 30.2f}, {60, 60}, {95, 110.7f}, {15.3f, 90}};
    painter.FillPolygon(dented, {0.9f, 0.8f, 0.1f, 0.6f});
    painter.FillPolygon(dented, {0.1f, 0.2f, 0.9f, 1});
    std::vector<Vector2> diamond{{180, 100}, {220, 140}, {180, 180}, {140, 140}};
    painter.FillQuad(diamond.data(), {1, 0, 0.5f, 0.35f});
    painter.DrawLine({5, 5}, {200, 170}, 3.5f, Color::white());
    std::vector<Vertex> oneColour{{{30, 150}, {0, 1, 0, 0.5f}, {}},
                                  {{120, 175}, {0, 1, 0, 0.5f}, {}},
                                  {{60, 120}, {0, 1, 0, 0.5f}, {}}};
    painter.FillTriangles(oneColour);
    // One changed corner is enough to give the triangle several colours.
    oneColour[1].color = Color::red();
    painter.FillTriangles(oneColour);
    Rect area{100, 30, 60, 50};
    painter.SetDrawArea(&area);
    painter.DrawSprite("card", quad(90.5f, 20.5f, 170.5f, 95.5f).data(), Color::white());
    painter.FillPolygon(dented, {0.5f, 0.5f, 0.5f, 0.5f});
    painter.SetDrawArea(nullptr);
}

TEST(PixelBlend, APaintersSpritesAndShapesMatchSdlsUnderClipsAndALetterbox) {
    render_test::ScratchData data;
    data.WriteSprite("card", 23, 31, [](int x, int y) {
        // Mixes clear, solid and partly clear pixels closely together: (2, 3) gets alpha 0 as its
        // sum is 5, (1, 3) gets 255 as its product is 3, and (1, 1) gets 19 + 7 = 26.
        auto a = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : (x * 19 + y * 7) & 0xff;
        return SDL_Color{static_cast<Uint8>(x * 11), static_cast<Uint8>(y * 8), static_cast<Uint8>(x * y),
                         static_cast<Uint8>(a)};
    });
    Renderer::SetDataDirectory(data.root.string());
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        Surface bySdl(format, 240, 220), byHand(format, 240, 220);
        std::memset(bySdl.s->pixels, 0x7f, static_cast<size_t>(bySdl.s->pitch) * bySdl.s->h);
        std::memset(byHand.s->pixels, 0x7f, static_cast<size_t>(byHand.s->pitch) * byHand.s->h);
        {
            TestPainter sdl(bySdl.s, false), hand(byHand.s, true);
            DrawSpriteScene(sdl);
            DrawSpriteScene(hand);
            SDL_RenderFlush(sdl.sdlRenderer());
            SDL_RenderFlush(hand.sdlRenderer());
            EXPECT_GT(hand.directFills, 0);
        }
        auto a = bySdl.Pixels(), b = byHand.Pixels();
        size_t differing = 0, first = a.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                ++differing;
                first = std::min(first, i);
            }
        // The position is on the whole surface, borders included: index 12130 is (130, 50), which
        // is (120, 30) in the scene's own coordinates.
        EXPECT_EQ(differing, 0u) << "format " << SDL_GetPixelFormatName(format) << ", first at "
                                 << first % 240 << "," << first / 240;
    }
    // The data directory is shared by the whole program and the scratch folder belongs to this
    // test, so the path is dropped before the folder goes.
    Renderer::SetDataDirectory({});
}

}  // namespace
