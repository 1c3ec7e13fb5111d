// The window back end on SDL's dummy video driver: no display needed, same drawing path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestUtil.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowPainter.h"

using namespace engine;

namespace {

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before InitWindow, because SDL reads this variable when its
        // video subsystem starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Runtime::Reset();
        // A skip in SetUp leaves out the test body, but GoogleTest still runs TearDown, so the
        // shutdown there also follows a failed start.
        if (!Renderer::InitWindow(1000, 960)) GTEST_SKIP() << "no SDL video driver at all";
    }
    void TearDown() override {
        Runtime::Reset();
        Renderer::Shutdown();
    }
};

TEST_F(WindowBackendTest, ScreenIsTheLetterboxAndEveryFrameIsDrawn) {
    EXPECT_EQ(Renderer::backend(), RenderBackend::Window);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    // The spare width is split evenly between the two bars: (1000 - 540) / 2 = 230.
    EXPECT_EQ(Screen::Viewport().x, 230);
    EXPECT_EQ(Renderer::painter().width(), 540);

    int frames = 0;
    Renderer::AddScreenLayer(0, [&](Painter&) { ++frames; });
    Runtime::StepFrames(3);
    EXPECT_EQ(frames, 3);

    // Runtime::Reset drops the render system until it is attached again.
    Runtime::Reset();
    // This frame runs without drawing, so the count stays at 3. The layer itself outlives the
    // reset: attaching again is enough to reach 4, with no second AddScreenLayer.
    Runtime::StepFrames(1);
    EXPECT_EQ(frames, 3);
    Renderer::AttachToRuntime();
    Runtime::StepFrames(1);
    EXPECT_EQ(frames, 4);
}

TEST_F(WindowBackendTest, ScreenshotIsTheGameScreenWithYUp) {
    render_test::ScratchData data;
    Renderer::AddScreenLayer(0, [](Painter& p) {
        Vector2 corner[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};  // bottom left of the screen
        p.FillQuad(corner, Color::red());
    });
    auto path = (data.root / "window.png").string();
    // No frame has been stepped yet, so Screenshot has to draw one itself. Image rows run from the
    // top down, so the square at y 0 to 50 lands in rows 910 to 959.
    ASSERT_TRUE(Renderer::Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // A loaded PNG may have another pixel layout. Converting to 32 bits makes the Uint32 indexing
    // below valid; pitch is in bytes, hence the division by 4.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int row) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(argb->pixels)[row * argb->pitch / 4 + x], argb->format, &r, &g, &b,
                    &a);
        return Color32{r, g, b, a};
    };
    EXPECT_TRUE(render_test::Near(at(10, 950), Color32::From(Color::red())));
    EXPECT_TRUE(render_test::Near(at(10, 10), Color32::From(Renderer::kNoCameraBackground)));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
}

TEST_F(WindowBackendTest, BarsBesideTheScreenAreBlack) {
    WindowPainter* window = Renderer::window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->BeginWindowFrame());
    Renderer::RenderFrame(*window);
    // Read the whole window, bars included.
    SDL_Renderer* renderer = window->sdlRenderer();
    // The bars lie outside the letterbox viewport, so it is lifted before reading. Reading also
    // comes before Present, after which the back buffer's contents are no longer defined.
    SDL_RenderSetViewport(renderer, nullptr);
    auto at = [&](int x, int y) {
        Uint32 pixel = 0;
        SDL_Rect one{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
        // The mask drops alpha, so only red, green and blue are compared.
        return pixel & 0xFFFFFF;
    };
    // The letterbox covers x 230 to 769, which puts 10 and 990 in the bars and 500 inside.
    EXPECT_EQ(at(10, 500), 0u);
    EXPECT_EQ(at(990, 500), 0u);
    EXPECT_EQ(at(500, 500), 0x333333u);  // the no-camera grey inside the letterbox
    window->Present();
}

}  // namespace

TEST_F(WindowBackendTest, TheWindowFollowsTheVerticalSyncSwitchFromItsNextFrame) {
    auto& window = dynamic_cast<WindowPainter&>(Renderer::painter());
    EXPECT_EQ(QualitySettings::vSyncCount, 1);
    Runtime::StepFrames(1);
    EXPECT_TRUE(window.vSync());
    // Writing the setting only changes a value; the window picks it up when it starts its next
    // frame.
    QualitySettings::vSyncCount = 0;
    EXPECT_TRUE(window.vSync()) << "not before its next frame";
    Runtime::StepFrames(1);
    EXPECT_FALSE(window.vSync());
    QualitySettings::vSyncCount = 1;
    Runtime::StepFrames(1);
    EXPECT_TRUE(window.vSync());
    // A reset puts the switch back to on.
    QualitySettings::vSyncCount = 0;
    Runtime::Reset();
    EXPECT_EQ(QualitySettings::vSyncCount, 1);
}
