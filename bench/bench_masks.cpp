// 200 masked pictures drawn offscreen at the full 1080 x 1920 screen, under a circle mask and under a
// picture's alpha, each mask moving every frame so its area is projected anew.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The offscreen screen, a camera and 200 pictures in a grid; masked ones alternate inside and outside.
bool BuildField(benchmark::State& state, bool masked) {
    // Starts from an empty runtime so nothing from an earlier benchmark is drawn. On false the
    // state already carries the error, and the caller must return without entering its timing
    // loop.
    Runtime::Reset();
    if (!Renderer::InitOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen surface");
        return false;
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 16;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create(fmt::format("s{}", i));
        // Ten columns 1.8 apart and twenty rows 1.5 apart: picture 0 is at (-8, -14) and picture
        // 199 at (8.2, 14.5). At 1.6 wide and high, neighbours overlap by 0.1 vertically but not
        // horizontally.
        go->transform()->SetPosition(
            {static_cast<float>(i % 10) * 1.8f - 8, static_cast<float>(i / 10) * 1.5f - 14, 0});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = "ui/star_lit";
        s->size = {1.6f, 1.6f};
        // Rows hold ten pictures, an even number, so the choice alternates by column: pictures 0,
        // 10 and 20 are all drawn outside the mask.
        if (masked)
            s->maskInteraction =
                i % 2 ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::VisibleOutsideMask;
    }
    return true;
}

void BM_OffscreenMaskedSprites(benchmark::State& state) {
    const bool pictureMask = state.range(0) != 0;
    if (!BuildField(state, true)) return;
    GameObject* maskObject = GameObject::Create("mask");
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->size = {12, 12};
    mask->shape = SpriteShape::Circle;
    // The circle shape is set in both cases; argument 1 adds the picture on top of it.
    if (pictureMask) mask->sprite = "ui/star_lit";
    int frame = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        // The mask slides from x = -3 to 2.9 in steps of 0.1, then jumps back at frame 60. Moving
        // it before the clock starts keeps the move out of the samples.
        maskObject->transform()->SetPosition({static_cast<float>(frame % 60) * 0.1f - 3, 0, 0});
        ++frame;
        auto start = std::chrono::steady_clock::now();
        Renderer::Render();
        // SDL queues draw commands, so without the flush part of the frame's work could fall
        // outside the sample.
        SDL_RenderFlush(Renderer::offscreen()->sdlRenderer());
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    // An empty list would make both lookups read out of range. With 200 samples they take indices
    // 100 and 180.
    if (!samples.empty()) {
        state.counters["median_ms"] = samples[samples.size() / 2];
        state.counters["p90_ms"] = samples[samples.size() * 9 / 10];
    }
    Runtime::Reset();
    Renderer::Shutdown();
}
BENCHMARK(BM_OffscreenMaskedSprites)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("picture_mask")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The same pictures unmasked, for comparison.
void BM_OffscreenUnmaskedSprites(benchmark::State& state) {
    if (!BuildField(state, false)) return;
    // No samples are taken here, so compare the library's own time per iteration with the masked
    // runs, not their median counter.
    for (auto _ : state) {
        Renderer::Render();
        SDL_RenderFlush(Renderer::offscreen()->sdlRenderer());
    }
    Runtime::Reset();
    Renderer::Shutdown();
}
BENCHMARK(BM_OffscreenUnmaskedSprites)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
