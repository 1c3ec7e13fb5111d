#pragma once
// Helpers for the offscreen render tests: pictures written to a scratch data folder, colour checks.
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "support/Sandbox.h"

namespace render_test {

// A fresh folder with a sprites/ subfolder, removed when the object goes (kept if the test failed).
struct ScratchData {
    test_support::TempDir folder{"render"};
    std::filesystem::path root = folder.Path();
    ScratchData() { std::filesystem::create_directories(root / "sprites"); }
    // Writes sprites/NAME.png, `colour(x, y)` giving each pixel with y counted from the picture's top.
    void WriteSprite(const std::string& name, int w, int h,
                     const std::function<SDL_Color(int, int)>& colour) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color c = colour(x, y);
                auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
                row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        ASSERT_EQ(IMG_SavePNG(s, (root / "sprites" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }
};

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 2) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

inline std::string Describe(engine::Color32 c) {
    return fmt::format("({},{},{},{})", c.r, c.g, c.b, c.a);
}

#define EXPECT_PIXEL(painter, x, y, expected)                                                            \
    do {                                                                                                 \
        auto got_ = (painter).GetPixel((x), (y));                                                        \
        auto want_ = engine::Color32::From(expected);                                                    \
        EXPECT_TRUE(render_test::Near(got_, want_))                                                      \
            << "pixel (" << (x) << "," << (y) << ") is " << render_test::Describe(got_) << ", expected " \
            << render_test::Describe(want_);                                                             \
    } while (0)

// A 180 x 320 offscreen screen and a camera at 10 pixels per world unit: world (x, y) lands on
// pixel (90 + 10x, 160 + 10y).
inline engine::Camera* SmallWorldScreen(engine::Color background) {
    EXPECT_TRUE(engine::Renderer::InitOffscreen(180, 320));
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->orthographicSize = 16;
    camera->backgroundColor = background;
    return camera;
}

// The painter's pixels as stored, row after row from the top.
inline std::vector<uint32_t> Pixels(engine::OffscreenPainter& painter) {
    SDL_RenderFlush(painter.sdlRenderer());
    SDL_Surface* surface = painter.surface();
    std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
    for (int row = 0; row < surface->h; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * surface->w],
                    static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch, surface->w * 4u);
    return out;
}

}  // namespace render_test
