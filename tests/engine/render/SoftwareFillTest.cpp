// Upright pictures copied by hand land on exactly the pixels, with exactly the values, that SDL's
// software renderer gives a textured quad: whole and fractional places, stretched and shrunk, part of
// a picture, mirrored, tinted and faded, clipped, over pixels with and without alpha.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/PixelBlend.h"
#include "engine/render/SoftwareFill.h"

using namespace engine;

namespace {

// Owns one 32-bit SDL surface and frees it at the end of the scope. Copying is deleted because two
// owners would free the same surface twice.
struct Surface {
    SDL_Surface* s;
    Surface(Uint32 format, int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
    // whole pixels.
    Uint32* Row(int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
};

// A picture whose every texel differs, with opaque, clear and translucent texels; and the copy the
// painter gives the software renderer, its last column and row repeated.
void FillPicture(const Surface& picture) {
    for (int y = 0; y < picture.s->h; ++y)
        for (int x = 0; x < picture.s->w; ++x) {
            // The clear test comes first, so texel (0, 20) is clear although it also meets the
            // opaque rule. Texel (0, 5) is opaque, and (1, 0) gets the translucent alpha 17.
            Uint32 alpha = (x + y) % 4 == 0       ? 0
                           : (x * 3 + y) % 5 == 0 ? 255
                                                  : static_cast<Uint32>(17 * x + 29 * y) & 0xff;
            // Red depends on the column alone and green on the row alone. Both factors are odd, so
            // neither value repeats within 256 columns or rows, and sampling a neighbouring texel
            // changes the colour.
            picture.Row(y)[x] = alpha << 24 | static_cast<Uint32>(x * 37 & 0xff) << 16 |
                                static_cast<Uint32>(y * 53 & 0xff) << 8 |
                                static_cast<Uint32>((x * y * 11 + 7) & 0xff);
        }
}
// The target is one texel wider and higher than the picture, and clamping the index does the
// repeating: in a copy 41 wide, column 40 reads the picture's column 39.
void Pad(const Surface& picture, const Surface& padded) {
    for (int y = 0; y < padded.s->h; ++y)
        for (int x = 0; x < padded.s->w; ++x)
            padded.Row(y)[x] = picture.Row(std::min(y, picture.s->h - 1))[std::min(x, picture.s->w - 1)];
}
// The multiplication puts one value in all four bytes, and the top byte is then combined with a
// second pattern by OR. Pixel (1, 1) gets 3 in each byte, and 10 | 3 = 11 on top, so 0x0b030303.
// Calling this again for the same size gives the same pixels, which the tests use to start two
// targets alike.
void FillBackground(const Surface& target) {
    for (int y = 0; y < target.s->h; ++y)
        for (int x = 0; x < target.s->w; ++x)
            target.Row(y)[x] = static_cast<Uint32>((x * 7 + y * 3) & 0xff) << 24 |
                               0x01010101u * static_cast<Uint32>((x + 2 * y) & 0xff);
}

// How many pixels differ, and where the first one is.
int Differing(const Surface& bySdl, const Surface& byHand, std::string& first) {
    // Compares all 32 bits, including the byte that RGB888 leaves unused. An empty text in first
    // means that no difference has been noted yet, so the caller must pass an empty string to
    // learn where the first one is.
    int differing = 0;
    for (int y = 0; y < bySdl.s->h; ++y)
        for (int x = 0; x < bySdl.s->w; ++x) {
            Uint32 a = bySdl.Row(y)[x], b = byHand.Row(y)[x];
            if (a != b && first.empty()) {
                char text[96];
                std::snprintf(text, sizeof text, " first at %d,%d: SDL %08x, by hand %08x", x, y, a, b);
                first = text;
            }
            differing += a != b;
        }
    return differing;
}

struct Case {
    const char* name;
    int pictureW, pictureH;
    // The values run x0, x1, y0, y1, then u0, u1, v0, v1. In the first case 10 to 50 by 20 to 50
    // is 40 x 30, the picture's own size.
    pixels::SpritePlace place;  // target pixels, y down; picture coordinates y down
    SDL_Color tint;
    SDL_Rect clip{};     // w 0: none
    SDL_Point origin{};  // where SDL's viewport starts
};

// Each place is mirrored along both axes or neither, because the test requires CanCopy to accept
// it. Coordinates count from the origin, which is zero where a case leaves it out.
const Case kCases[] = {
    {"whole pixels, the picture's size", 40, 30, {10, 50, 20, 50, 0, 1, 0, 1}, {255, 255, 255, 255}, {}},
    {"fractional place", 40, 30, {10.3f, 50.7f, 20.45f, 49.9f, 0, 1, 0, 1}, {255, 255, 255, 255}, {}},
    {"stretched", 7, 5, {3.2f, 151.6f, 4.9f, 123.1f, 0, 1, 0, 1}, {255, 255, 255, 255}, {}},
    {"shrunk", 40, 30, {100.5f, 117.25f, 60.75f, 71.5f, 0, 1, 0, 1}, {255, 255, 255, 255}, {}},
    {"part of the picture", 40, 30, {20, 140, 10, 130, 0.25f, 0.8f, 0.1f, 0.6f}, {255, 255, 255, 255}, {}},
    {"mirrored both ways", 40, 30, {150.4f, 30.2f, 170.8f, 40.1f, 0, 1, 0, 1}, {255, 255, 255, 255}, {}},
    {"tinted", 40, 30, {5, 205, 5, 185, 0, 1, 0, 1}, {200, 90, 255, 255}, {}},
    {"faded", 40, 30, {5.5f, 185.5f, 10.5f, 150.5f, 0, 1, 0, 1}, {255, 255, 255, 128}, {}},
    {"tinted and faded", 7, 5, {0, 220, 0, 200, 0, 1, 0, 1}, {40, 250, 120, 77}, {}},
    {"past every edge", 40, 30, {-30.5f, 260.2f, -12.3f, 230, 0, 1, 0, 1}, {255, 255, 255, 255}, {}},
    {"clipped", 40, 30, {-30.5f, 260.2f, -12.3f, 230, 0, 1, 0, 1}, {255, 255, 255, 200}, {31, 17, 97, 120}},
    {"a pixel wide once cut to whole pixels",
     40,
     30,
     {10.6f, 11.9f, 20.2f, 80, 0, 1, 0, 1},
     {255, 255, 255, 255},
     {}},
    {"a few texels stretched", 40, 30, {20, 120, 30, 130, 0.3f, 0.4f, 0.3f, 0.4f}, {255, 255, 255, 255}, {}},
    {"a few texels stretched, mirrored",
     40,
     30,
     {120, 20, 130, 30, 0.3f, 0.4f, 0.3f, 0.4f},
     {255, 255, 255, 255},
     {}},
    {"clipped in from the origin",
     40,
     30,
     {-3.7f, 40.2f, 5.5f, 50, 0, 1, 0, 1},
     {255, 255, 255, 160},
     {2, 3, 30, 20},
     {13, 9}},
    {"in from the origin", 40, 30, {-3.7f, 40.2f, 5.5f, 50, 0, 1, 0, 1}, {255, 255, 255, 255}, {}, {13, 9}},
};

// The quad the painter hands SDL for a sprite: two triangles with the tint in every corner.
void DrawBySdl(SDL_Renderer* renderer, SDL_Texture* texture, const Case& c) {
    const auto& p = c.place;
    // With y down, the corners go bottom left, bottom right, top right, top left for an unmirrored
    // place.
    SDL_Vertex v[4] = {{{p.x0, p.y1}, c.tint, {p.u0, p.v1}},
                       {{p.x1, p.y1}, c.tint, {p.u1, p.v1}},
                       {{p.x1, p.y0}, c.tint, {p.u1, p.v0}},
                       {{p.x0, p.y0}, c.tint, {p.u0, p.v0}}};
    // Both triangles use corners 0 and 2, so they share that diagonal.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // The viewport runs from the origin to the far corner of the 220 x 200 target, so these
    // numbers must match the size of the surfaces in the test.
    SDL_Rect viewport{c.origin.x, c.origin.y, 220 - c.origin.x, 200 - c.origin.y};
    SDL_RenderSetViewport(renderer, &viewport);
    // A null rectangle turns clipping off.
    SDL_RenderSetClipRect(renderer, c.clip.w ? &c.clip : nullptr);
    SDL_RenderGeometry(renderer, texture, v, 4, kQuad, 6);
    // SDL queues its drawing commands. The flush carries them out, so the surface holds the result
    // before the renderer is destroyed.
    SDL_RenderFlush(renderer);
}

// The parameter is the pixel format of the target; pictures stay ARGB8888.
class SoftwareFillFormats : public ::testing::TestWithParam<Uint32> {};

// Draws each case twice over equal backgrounds, once by SDL and once by CopySprite, from the same
// padded picture, and then compares the two targets pixel by pixel.
TEST_P(SoftwareFillFormats, UprightPicturesAsSdlDrawsThem) {
    for (const Case& c : kCases) {
        Surface picture(SDL_PIXELFORMAT_ARGB8888, c.pictureW, c.pictureH),
            padded(SDL_PIXELFORMAT_ARGB8888, c.pictureW + 1, c.pictureH + 1);
        FillPicture(picture);
        Pad(picture, padded);
        Surface bySdl(GetParam(), 220, 200), byHand(GetParam(), 220, 200);
        FillBackground(bySdl);
        FillBackground(byHand);
        // The renderer draws straight into bySdl's pixels and does not own the surface, so it has
        // to be destroyed before bySdl goes out of scope.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.s);
        ASSERT_NE(renderer, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, padded.s);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        DrawBySdl(renderer, texture, c);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        // These stop the test if the target, the picture or the place is one the copying code
        // declines, before the results are compared.
        ASSERT_TRUE(pixels::CanBlend(byHand.s));
        ASSERT_TRUE(pixels::CanCopyFrom(padded.s));
        ASSERT_TRUE(pixels::CanCopy(c.place)) << c.name;
        // SDL draws inside its viewport, and inside the clip (which counts from the viewport) there.
        SDL_Rect bounds{c.origin.x, c.origin.y, 220 - c.origin.x, 200 - c.origin.y};
        if (c.clip.w) {
            // CopySprite takes its bounds in target pixels, so the origin is added to the clip.
            // With the origin at (13, 9), the clip at (2, 3) starts at (15, 12) and keeps its size
            // of 30 x 20.
            SDL_Rect clip{c.clip.x + c.origin.x, c.clip.y + c.origin.y, c.clip.w, c.clip.h};
            SDL_IntersectRect(&bounds, &clip, &bounds);
        }
        // The cases are constant and serve both formats, so the origin goes into a copy.
        pixels::SpritePlace place = c.place;
        place.originX = c.origin.x;
        place.originY = c.origin.y;
        pixels::CopySprite(byHand.s, bounds, padded.s, place, c.tint);

        std::string first;
        int differing = Differing(bySdl, byHand, first), changed = 0;
        // A fresh background shows what SDL changed. Without this count, a case where both sides
        // draw nothing would pass.
        Surface untouched(GetParam(), 220, 200);
        FillBackground(untouched);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 220; ++x) changed += untouched.Row(y)[x] != bySdl.Row(y)[x];
        EXPECT_EQ(differing, 0) << c.name << first;
        EXPECT_GT(changed, 0) << c.name << ": the case draws nothing";
    }
}

TEST(SoftwareFill, APictureMirroredAlongOneAxisIsLeftToSdl) {
    // Its triangles wind the other way, and SDL samples them a texel apart.
    EXPECT_FALSE(pixels::CanCopy({50, 10, 5, 45, 0, 1, 0, 1}));
    // The first place runs backwards in x only and this one in y only. The next runs backwards in
    // both, which restores the winding, so it is accepted.
    EXPECT_FALSE(pixels::CanCopy({10, 50, 45, 5, 0, 1, 0, 1}));
    EXPECT_TRUE(pixels::CanCopy({50, 10, 45, 5, 0, 1, 0, 1}));
    Surface picture(SDL_PIXELFORMAT_ARGB8888, 41, 31), target(SDL_PIXELFORMAT_ARGB8888, 60, 60);
    FillPicture(picture);
    FillBackground(target);
    Surface untouched(SDL_PIXELFORMAT_ARGB8888, 60, 60);
    FillBackground(untouched);
    // CopySprite is called here despite CanCopy's refusal: it must leave the target alone by
    // itself.
    pixels::CopySprite(target.s, {0, 0, 60, 60}, picture.s, {50, 10, 5, 45, 0, 1, 0, 1},
                       {255, 255, 255, 255});
    // 240 bytes are the 60 pixels of a row at 4 bytes each.
    for (int y = 0; y < 60; ++y) ASSERT_EQ(std::memcmp(target.Row(y), untouched.Row(y), 240), 0) << y;
}

TEST(SoftwareFill, APictureLessThanATexelWideIsNotDrawnAsSdlDrawsNothing) {
    // Both corners on one texel: SDL leaves the pixels as they are.
    Surface picture(SDL_PIXELFORMAT_ARGB8888, 41, 31), target(SDL_PIXELFORMAT_ARGB8888, 50, 50);
    FillPicture(picture);
    FillBackground(target);
    Surface untouched(SDL_PIXELFORMAT_ARGB8888, 50, 50);
    FillBackground(untouched);
    // Across 41 texels, 0.5 and 0.51 give 20.5 and 20.91, both in texel 20; down 31 texels, 0.4
    // and 0.41 both fall in texel 12. The last place is thin on the target instead: 5 and 5.5 both
    // lie in pixel 5. The target is not refilled between places, since none of them may change it.
    for (pixels::SpritePlace place : {pixels::SpritePlace{5, 45, 5, 45, 0.5f, 0.51f, 0, 1},
                                      pixels::SpritePlace{5, 45, 5, 45, 0, 1, 0.4f, 0.41f},
                                      pixels::SpritePlace{5, 5.5f, 5, 45, 0, 1, 0, 1}}) {
        pixels::CopySprite(target.s, {0, 0, 50, 50}, picture.s, place, {255, 255, 255, 255});
        for (int y = 0; y < 50; ++y) ASSERT_EQ(std::memcmp(target.Row(y), untouched.Row(y), 200), 0) << y;
    }
}

// This also runs the triangle test defined further down, because gtest pairs a suite's tests with
// its values when the program starts.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutAlpha, SoftwareFillFormats,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));

// Triangles in one colour: a fan round a rounded shape (its slivers share edges, so a translucent
// fill shows any pixel taken twice), both windings, fractions, the screen's edges, a clip.
struct TriangleCase {
    const char* name;
    std::vector<SDL_FPoint> corners;  // in threes
    SDL_Color color;
    SDL_Rect clip;  // w 0: none
    SDL_Point origin;
};

// Returns three corners for each step, the centre and two points on the rim, so 40 steps give 120
// corners. Swapping the rim points reverses the winding without moving the shape.
std::vector<SDL_FPoint> Fan(float cx, float cy, float rx, float ry, int steps, bool reversed) {
    std::vector<SDL_FPoint> out;
    for (int i = 0; i < steps; ++i) {
        // The end angle of one step comes from the same expression as the start angle of the next,
        // so neighbouring triangles meet along one edge.
        float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps),
              a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(steps);
        SDL_FPoint p0{cx + rx * std::cos(a0), cy + ry * std::sin(a0)},
            p1{cx + rx * std::cos(a1), cy + ry * std::sin(a1)};
        out.push_back({cx, cy});
        out.push_back(reversed ? p1 : p0);
        out.push_back(reversed ? p0 : p1);
    }
    return out;
}

TEST_P(SoftwareFillFormats, TrianglesAsSdlFillsThem) {
    const TriangleCase cases[] = {
        {"a fan, opaque", Fan(100, 90, 70.3f, 50.6f, 40, false), {200, 30, 90, 255}, {}, {}},
        {"a fan, translucent", Fan(100, 90, 70.3f, 50.6f, 40, false), {200, 30, 90, 120}, {}, {}},
        {"a fan the other way round, translucent",
         Fan(100, 90, 70.3f, 50.6f, 40, true),
         {20, 230, 90, 77},
         {},
         {}},
        {"a quad's two triangles",
         {{10.5f, 10.2f}, {150.9f, 30.3f}, {120.1f, 170.7f}, {10.5f, 10.2f}, {120.1f, 170.7f}, {5.5f, 140}},
         {255, 255, 255, 200},
         {},
         {}},
        {"slivers and steep edges",
         {{0, 0}, {219, 1}, {218, 2}, {3, 0}, {5, 199}, {4, 199}, {50, 50}, {51, 150}, {52, 50}},
         {10, 20, 30, 140},
         {},
         {}},
        {"past every edge", {{-40.7f, -30.2f}, {300, 10}, {100, 260}}, {90, 90, 255, 255}, {}, {}},
        {"clipped, in from the origin",
         Fan(80, 70, 90, 80, 17, false),
         {255, 200, 0, 180},
         {20, 15, 101, 77},
         {13, 9}},
        {"flat", {{10, 10}, {100, 10}, {50, 10}, {10, 10}, {10, 10}, {10, 90}}, {255, 0, 0, 255}, {}, {}},
    };
    for (const TriangleCase& c : cases) {
        Surface bySdl(GetParam(), 220, 200), byHand(GetParam(), 220, 200);
        FillBackground(bySdl);
        FillBackground(byHand);
        // FillBackground writes that byte too and Differing compares it, so both targets start
        // with it at zero.
        if (GetParam() == SDL_PIXELFORMAT_RGB888)  // SDL leaves the unused byte of pixels it blends as it was
            for (const Surface* surface : {&bySdl, &byHand})
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 220; ++x) surface->Row(y)[x] &= 0xffffff;
        std::vector<SDL_Vertex> vertices;
        // The corners all carry the case's colour, so there is no gradient; the texture
        // coordinates stay zero as there is no texture.
        for (SDL_FPoint p : c.corners) vertices.push_back({p, c.color, {0, 0}});
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.s);
        ASSERT_NE(renderer, nullptr);
        SDL_Rect viewport{c.origin.x, c.origin.y, 220 - c.origin.x, 200 - c.origin.y};
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetClipRect(renderer, c.clip.w ? &c.clip : nullptr);
        // Without a texture, SDL_RenderGeometry uses the renderer's draw blend mode. That is NONE
        // by default, which would overwrite the background instead of mixing a translucent colour
        // with it.
        SDL_SetRenderDrawBlendMode(renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, c.color.a);
        // With no index list, each three vertices in turn form a triangle.
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);

        SDL_Rect bounds = viewport;
        if (c.clip.w) {
            SDL_Rect clip{c.clip.x + c.origin.x, c.clip.y + c.origin.y, c.clip.w, c.clip.h};
            SDL_IntersectRect(&bounds, &clip, &bounds);
        }
        // The vertices still count from the origin, while bounds is already in target pixels, so
        // the origin is passed along separately.
        pixels::FillTriangles(byHand.s, bounds, vertices.data(), nullptr, static_cast<int>(vertices.size()),
                              c.origin.x, c.origin.y, c.color);
        std::string first;
        int differing = Differing(bySdl, byHand, first);
        // Only agreement is checked, not that something was drawn: the triangles of the flat case
        // have no area.
        EXPECT_EQ(differing, 0) << c.name << first;
    }
}

}  // namespace
