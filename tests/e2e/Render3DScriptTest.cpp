// The 3D renderer in the real app: the road scene under a depth-buffered camera, a wall that falls
// over and a button that switches the sky, at both screen sizes, with the pictures read back.
#include <SDL.h>
#include <SDL_image.h>

#include "AppRunner.h"

namespace {

struct Rgb {
    int r, g, b;
};

// A pixel of a PNG at a share of its width and height from the top left; {-1,-1,-1} when unreadable.
Rgb PixelAt(const std::filesystem::path& png, float fx, float fy) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {-1, -1, -1};
    int x = std::clamp(static_cast<int>(fx * s->w), 0, s->w - 1),
        y = std::clamp(static_cast<int>(fy * s->h), 0, s->h - 1);
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    Rgb out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

bool Close(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace

TEST(Render3DScript, TheRoadTheFallingWallAndTheSkySwitchAtBothSizes) {
    for (const char* size : {"540x960", "1080x1920"}) {
        auto dir = MakeTempDir(std::string("render3d-") + size);
        AppRun run = RunAppScript(
            dir,
            Script({"frames 2", "screenshot road_standing", "wait 3", "screenshot road_fallen", "tap btnSky",
                    "expect_text txtSky \"sky: picture\"", "frames 1", "screenshot road_picture_sky",
                    "tap btnSky", "expect_text txtSky \"sky: colour\"", "frames 1",
                    "screenshot road_colour_sky"}),
            std::string("--scene Render3DTest --window-size ") + size);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto shot = [&](const char* name) { return dir / "shots" / (std::string(name) + ".png"); };
        // The sky's top row, beside the label: the gradient's top, then the picture's, then the colour.
        EXPECT_TRUE(Close(PixelAt(shot("road_standing"), 0.05f, 0.002f), {0x3A, 0x7B, 0xD5}))
            << size << " " << Describe(PixelAt(shot("road_standing"), 0.05f, 0.002f));
        EXPECT_TRUE(Close(PixelAt(shot("road_picture_sky"), 0.05f, 0.002f), {0x4B, 0x2A, 0x6B}, 20))
            << size << " " << Describe(PixelAt(shot("road_picture_sky"), 0.05f, 0.002f));
        EXPECT_TRUE(Close(PixelAt(shot("road_colour_sky"), 0.05f, 0.002f), {0x2B, 0x1B, 0x3D}))
            << size << " " << Describe(PixelAt(shot("road_colour_sky"), 0.05f, 0.002f));
        // The road fills the bottom rows from under the camera.
        Rgb bottom = PixelAt(shot("road_standing"), 0.5f, 0.995f);
        EXPECT_FALSE(Close(bottom, {0xCF, 0xE8, 0xFF}, 30))
            << size << " the sky shows under the camera " << Describe(bottom);
        // Where the standing wall's picture was, after the fall, it is no longer there.
        Rgb standing = PixelAt(shot("road_standing"), 0.56f, 0.42f);
        Rgb fallen = PixelAt(shot("road_fallen"), 0.56f, 0.42f);
        EXPECT_FALSE(Close(standing, fallen, 6))
            << size << " " << Describe(standing) << " " << Describe(fallen);
    }
}
