// Offscreen frames at the full 1080 x 1920 screen: the kind of drawing a UI screen does (panels,
// buttons, labels, masks), text that changes every frame, and world sprites through a camera.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

#include "app/test_scenes/RoadScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"

using namespace engine;

namespace {

// Times each frame on its own so the report can give the median frame, not only the mean.
class FrameTimes {
public:
    void Add(std::chrono::steady_clock::duration d) {
        samples_.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        state.counters["median_ms"] = samples_[samples_.size() / 2];
        state.counters["p90_ms"] = samples_[samples_.size() * 9 / 10];
    }

private:
    std::vector<double> samples_;
};

// Exactly 300 filled shapes and 100 labels, all on screen: a 5 x 10 grid of cards, each a shadow,
// a panel, an icon, a progress bar, a button and a notification dot, with a title and a button label
// clipped to the card as a UI mask would.
void DrawUiLikeFrame(Painter& p, const std::vector<std::string>& labels, int frame) {
    p.Clear(Color::FromHex(0x1B2838));
    const float tileWidth = 216, tileHeight = 190;
    for (int card = 0; card < 50; ++card) {
        float x = (card % 5) * tileWidth + 8, y = 1920 - (card / 5 + 1) * tileHeight;
        float pulse = static_cast<float>((frame + card) % 30) / 30.f;  // something changes every frame
        Vector2 shadow[4] = {{x + 6, y - 6}, {x + 206, y - 6}, {x + 206, y + 174}, {x + 6, y + 174}};
        p.FillQuad(shadow, Color{0, 0, 0, 0.3f});
        p.FillRoundedRect({x, y, 200, 180}, 24, Color::FromHex(0x3D6B8C));
        p.FillRoundedRect({x + 12, y + 96, 72, 72}, 16, Color::FromHex(0xF2B134));
        p.FillRoundedRect({x + 12, y + 70, 176 * (0.2f + 0.8f * pulse), 14}, 7, Color{1, 1, 1, 0.35f});
        Vector2 button[4] = {{x + 100, y + 12}, {x + 188, y + 12}, {x + 188, y + 56}, {x + 100, y + 56}};
        p.FillQuad(button, Color{0.1f, 0.8f, 0.3f, 1});
        p.FillCircle({x + 184, y + 166}, 12, Color::red());
        p.PushClip({x, y, 200, 180});
        p.DrawText(labels[card % labels.size()], {x + 92, y + 160}, 30, Color::white(), false);
        p.DrawText("PLAY", {x + 108, y + 50}, 28, Color::white(), true);
        p.PopClip();
    }
}

void BM_OffscreenUiFrame(benchmark::State& state) {
    auto painter = OffscreenPainter::Create(1080, 1920);
    if (!painter) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    std::vector<std::string> labels;
    for (int i = 0; i < 50; ++i) labels.push_back(fmt::format("Game {} · {}", i + 1, (i * 7) % 40));
    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        painter->BeginFrame();
        DrawUiLikeFrame(*painter, labels, frame++);
        SDL_RenderFlush(painter->sdlRenderer());  // the software renderer draws its queue here
        times.Add(std::chrono::steady_clock::now() - start);
    }
    times.Report(state);
}
BENCHMARK(BM_OffscreenUiFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 100 labels whose text changes every frame (scores, timers): each one rendered by the font anew.
void BM_OffscreenChangingText(benchmark::State& state) {
    auto painter = OffscreenPainter::Create(1080, 1920);
    if (!painter) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        painter->BeginFrame();
        painter->Clear(Color::black());
        for (int i = 0; i < 100; ++i)
            painter->DrawText(fmt::format("Score {}", frame * 100 + i),
                              {static_cast<float>(i % 4) * 270, 1900 - (i / 4) * 75.f}, 40, Color::white(),
                              i % 2 == 0);
        SDL_RenderFlush(painter->sdlRenderer());
        times.Add(std::chrono::steady_clock::now() - start);
        ++frame;
    }
    times.Report(state);
}
BENCHMARK(BM_OffscreenChangingText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A sheet fading over the whole screen (a splash over the lobby, a popup's dimmed backdrop): one
// translucent full-screen fill a frame, its alpha changing.
void BM_OffscreenTranslucentSheet(benchmark::State& state) {
    auto painter = OffscreenPainter::Create(1080, 1920);
    if (!painter) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    painter->Clear(Color::FromHex(0x3D6B8C));
    Vector2 all[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        painter->BeginFrame();
        painter->FillQuad(all, {0.2f, 0.1f, 0.4f, 0.05f + 0.9f * static_cast<float>(frame++ % 20) / 20});
        SDL_RenderFlush(painter->sdlRenderer());
        times.Add(std::chrono::steady_clock::now() - start);
    }
    times.Report(state);
}
BENCHMARK(BM_OffscreenTranslucentSheet)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 300 fallback-shape sprites through a camera: the draw list, sorting and projection on top of drawing.
void BM_OffscreenWorldSprites(benchmark::State& state) {
    Runtime::Reset();
    if (!Renderer::InitOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 16;
    const SpriteShape shapes[] = {SpriteShape::Rectangle, SpriteShape::RoundedRectangle, SpriteShape::Circle};
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create(fmt::format("s{}", i));
        go->transform()->SetPosition(
            {static_cast<float>(i % 15) - 7, static_cast<float>(i / 15) * 1.5f - 15, 0});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->shape = shapes[i % 3];
        s->size = {1.2f, 1.2f};
        s->sortingOrder = i % 4;
        s->color = Color{0.3f + 0.002f * i, 0.6f, 0.9f, 1};
    }
    FrameTimes times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Renderer::Render();
        SDL_RenderFlush(Renderer::offscreen()->sdlRenderer());
        times.Add(std::chrono::steady_clock::now() - start);
    }
    times.Report(state);
    Runtime::Reset();
    Renderer::Shutdown();
}
BENCHMARK(BM_OffscreenWorldSprites)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---------------- depth-buffered 3D ----------------

// The drawing thread's CPU time per frame, for the median.
class CpuTimes {
public:
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    void Add(double ms) { samples_.push_back(ms); }
    double Median() {
        if (samples_.empty()) return 0;
        std::sort(samples_.begin(), samples_.end());
        return samples_[samples_.size() / 2];
    }

private:
    std::vector<double> samples_;
};

// One plain screen fill at the same size, the yardstick the 3D frames are read against.
double PlainFillMs(int width, int height) {
    auto painter = OffscreenPainter::Create(width, height);
    if (!painter) return 0;
    CpuTimes times;
    for (int i = 0; i < 30; ++i) {
        double start = CpuTimes::Now();
        painter->BeginFrame();
        painter->Clear(Color{0.2f, 0.3f, 0.4f + 0.001f * i, 1});
        SDL_RenderFlush(painter->sdlRenderer());
        times.Add(CpuTimes::Now() - start);
    }
    return times.Median();
}

// Renders frames of the current scene (after `step` moves it, untimed); the median CPU ms per frame
// into the state's counters.
void TimeFrames(benchmark::State& state, int width, int height, const std::function<void()>& step = {}) {
    CpuTimes times;
    for (auto _ : state) {
        if (step) step();
        double start = CpuTimes::Now();
        Renderer::Render();
        SDL_RenderFlush(Renderer::offscreen()->sdlRenderer());
        times.Add(CpuTimes::Now() - start);
    }
    state.counters["cpu_median_ms"] = times.Median();
    state.counters["plain_fill_ms"] = PlainFillMs(width, height);
}

// Lit triangles covering the screen twice: two walls facing the camera, one behind the other, each
// cut into a grid of half the triangles, flat or textured.
void BM_DepthTriangleSweep(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int triangles = static_cast<int>(state.range(2));
    const bool textured = state.range(3) != 0;
    Runtime::Reset();
    if (!Renderer::InitOffscreen(width, height)) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    Textures::Define("bench_checks", {TexturePattern::Checks, 64, 64, 8, Color::white(), Color::gray()});
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->projection = CameraProjection::Perspective;
    camera->depthBuffer = true;
    GameObject::Create("Sun")->AddComponent<Light>();
    Material material("bench");
    if (textured) material.SetTexture("_BaseMap", "bench_checks");
    // A grid of n x n cells is 2 n^2 triangles; each wall carries half.
    int cells = std::max(1, static_cast<int>(std::lround(std::sqrt(triangles / 4.0))));
    for (int wall = 0; wall < 2; ++wall) {
        GameObject* go = GameObject::Create("Wall");
        go->transform()->SetPosition({0, 0, 2.f + 4.f * wall});
        go->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
        auto* renderer = go->AddComponent<MeshRenderer>();
        // Wide enough at its depth to cover the whole screen.
        float depth = 12.f + 4.f * wall;
        renderer->mesh = Mesh::Plane({depth * 1.3f, depth * 1.3f}, cells, cells);
        renderer->sharedMaterial = &material;
        renderer->color = wall == 0 ? Color{0.9f, 0.5f, 0.3f, 1} : Color{0.3f, 0.6f, 0.9f, 1};
    }
    state.counters["triangles"] = 4.0 * cells * cells;
    TimeFrames(state, width, height);
    Runtime::Reset();
    Renderer::Shutdown();
}
BENCHMARK(BM_DepthTriangleSweep)
    ->ArgsProduct({{540}, {960}, {1000, 5000, 10000, 20000, 50000}, {0, 1}})
    ->ArgsProduct({{1080}, {1920}, {1000, 5000, 10000, 20000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// The voice-road scene: sky, textured road under the camera, 20 gates, a ball, 200 particles and 10
// texts, the ball rolling on so every frame is new.
void BM_DepthRoadScene(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Runtime::Reset();
    if (!Renderer::InitOffscreen(width, height)) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    RoadScene scene = BuildRoadScene(nullptr, 0);
    float z = 2;
    TimeFrames(state, width, height, [&] {
        z += 0.05f;
        scene.ball->SetLocalPosition({0, 0.6f, z});
    });
    Runtime::Reset();
    Renderer::Shutdown();
}
BENCHMARK(BM_DepthRoadScene)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
