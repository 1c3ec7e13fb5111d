// The kept text layouts change nothing on screen: the lobby and a tap game, photographed by the real
// app headless, are the same pixel for pixel as with every text laid out anew each frame. And a
// window that draws only what changed since its last picture shows, frame after frame, exactly the
// picture drawn whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "app/App.h"
#include "engine/core/Runtime.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/FrameUpdater.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "platform/Platform.h"

namespace {

// Runs the real game headless in `dir` with a script; `extras` registers what the test adds.
int RunGame(const std::filesystem::path& dir, const std::string& script, std::function<void()> extras) {
    std::filesystem::create_directories(dir);
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {"serolin",  "--headless",          "--seed",     "7",
                                     "--now",    "2026-12-01 10:00:00", "--data-dir", dir.string(),
                                     "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    AppSetup setup;
    setup.registerExtras = std::move(extras);
    return RunApp(static_cast<int>(argv.size()), argv.data(), setup);
}

int RunShots(const std::filesystem::path& dir, bool textCaching) {
    const int code = RunGame(dir,
                             "frames 30\n"
                             "screenshot splash\n"
                             "wait 8\n"
                             "expect_active UIChooseLevel\n"
                             "screenshot lobby\n"
                             "tap LVL_TAP_BOBA\n"
                             "wait 1.5\n"
                             "screenshot game\n"
                             "tap btnHome\n"
                             "wait 1.5\n"
                             "screenshot home\n",
                             [textCaching] { engine::UISystem::SetTextCaching(textCaching); });
    engine::UISystem::SetTextCaching(true);
    engine::Runtime::Reset();
    platform::Platform::Reset();
    return code;
}

// Each frame between "watch_areas" and "stop_watching" is drawn twice: over the previous picture as
// the window draws it (only the areas that changed), and whole on a surface of its own; the two must
// match.
struct AreaWatch {
    std::unique_ptr<engine::OffscreenPainter> kept, whole;
    engine::FrameRecorder recording;
    engine::FrameUpdater updater;
    int system = 0;
    long long frames = 0, partialFrames = 0, differingFrames = 0;
    double drawnShare = 0;  // summed over the partial frames
    std::string firstDifference;

    static std::vector<uint32_t> Pixels(engine::OffscreenPainter& painter) {
        SDL_RenderFlush(painter.sdlRenderer());
        SDL_Surface* surface = painter.surface();
        std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
        for (int row = 0; row < surface->h; ++row)
            std::memcpy(&out[static_cast<size_t>(row) * surface->w],
                        static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch, surface->w * 4u);
        return out;
    }
    void Frame() {
        ++frames;
        recording.Begin(*whole);
        engine::Renderer::RenderFrame(recording);
        whole->BeginFrame();
        recording.Replay(*whole);
        auto update = updater.Draw(recording, *kept, [this] {
            kept->BeginFrame();
            return true;
        });
        if (frames > 1) {
            ++partialFrames;
            float drawn = update.whole ? 1.f : 0.f;
            for (const auto& area : update.areas)
                drawn += area.width * area.height / static_cast<float>(kept->width() * kept->height());
            drawnShare += drawn;
        }
        auto a = Pixels(*kept), b = Pixels(*whole);
        if (a != b) {
            ++differingFrames;
            if (firstDifference.empty())
                for (size_t i = 0; i < a.size(); ++i)
                    if (a[i] != b[i]) {
                        int w = kept->width();
                        firstDifference = "frame " + std::to_string(frames) + ": pixel (" +
                                          std::to_string(i % w) + ", " + std::to_string(i / w) +
                                          " from the top)";
                        break;
                    }
        }
    }
};
AreaWatch& Watch() {
    static AreaWatch watch;
    return watch;
}

void RegisterAreaWatch() {
    engine::ScriptSteps::Register(
        "watch_areas", [](const engine::ScriptLine&, std::string&) -> engine::StepTick {
            return [] {
                auto& watch = Watch();
                int w = engine::Screen::width(), h = engine::Screen::height();
                watch.kept = engine::OffscreenPainter::Create(w, h);
                watch.whole = engine::OffscreenPainter::Create(w, h);
                watch.updater = engine::FrameUpdater();
                watch.system = engine::Runtime::AddSystem(engine::Phase::Render, [] { Watch().Frame(); });
                return engine::StepResult::Ok();
            };
        });
    engine::ScriptSteps::Register("stop_watching",
                                  [](const engine::ScriptLine&, std::string&) -> engine::StepTick {
                                      return [] {
                                          engine::Runtime::RemoveSystem(Watch().system);
                                          return engine::StepResult::Ok();
                                      };
                                  });
}

// The picture as 32-bit pixels, row after row; empty when it cannot be read.
std::vector<uint32_t> Pixels(const std::filesystem::path& png, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {};
    width = argb->w;
    height = argb->h;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * width],
                    static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch, width * 4u);
    SDL_FreeSurface(argb);
    return out;
}

TEST(ScreenPixels, KeptTextLayoutsDrawTheSameAsLayingOutEveryFrame) {
    const auto dir = MakeTempDir("pixels");
    ASSERT_EQ(RunShots(dir / "fresh", false), 0);
    ASSERT_EQ(RunShots(dir / "kept", true), 0);
    for (const char* shot : {"splash", "lobby", "game", "home"}) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        auto fresh = Pixels(dir / "fresh" / "shots" / (std::string(shot) + ".png"), w1, h1);
        auto kept = Pixels(dir / "kept" / "shots" / (std::string(shot) + ".png"), w2, h2);
        ASSERT_FALSE(fresh.empty()) << shot;
        ASSERT_EQ(w1, w2) << shot;
        ASSERT_EQ(h1, h2) << shot;
        size_t differing = 0;
        for (size_t i = 0; i < fresh.size(); ++i) differing += fresh[i] != kept[i];
        EXPECT_EQ(differing, 0u) << shot << ": pixels that differ";
    }
    std::filesystem::remove_all(dir);
}

TEST(ScreenPixels, DrawingOnlyTheChangedAreasShowsThePictureDrawnWhole) {
    const auto dir = MakeTempDir("areas");
    // The splash's bar and the lobby opening, the list scrolled, a tap game played and left.
    const int code = RunGame(dir,
                             "watch_areas\n"
                             "wait 8\n"
                             "expect_active UIChooseLevel\n"
                             "drag 540 500 540 1300 0.5\n"
                             "scroll_to LVL_TAP_BOBA\n"
                             "tap LVL_TAP_BOBA\n"
                             "wait 1.5\n"
                             "tap_at 540 1100\n"
                             "wait 0.3\n"
                             "tap_at 300 1000\n"
                             "wait 1\n"
                             "tap btnHome\n"
                             "wait 1.5\n"
                             "stop_watching\n",
                             RegisterAreaWatch);
    auto& watch = Watch();
    engine::Runtime::Reset();
    platform::Platform::Reset();
    ASSERT_EQ(code, 0);
    EXPECT_GT(watch.partialFrames, 500);
    EXPECT_EQ(watch.differingFrames, 0) << watch.firstDifference;
    // Most frames draw little or nothing anew; a share near 1 would mean the test compared full pictures.
    EXPECT_LT(watch.drawnShare / static_cast<double>(watch.partialFrames), 0.5);
    watch = AreaWatch();
    std::filesystem::remove_all(dir);
}

}  // namespace
