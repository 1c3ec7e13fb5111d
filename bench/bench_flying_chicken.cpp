// The flying chicken in the real game, headless, during a flight: the cost of a frame of its logic (no
// drawing), and of drawing its 3D scene offscreen at 540 x 960 and at 1080 x 1920 while the chicken
// climbs over the looping ground. Reports the medians.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameRun.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"

namespace {

using bench::Clock;
using bench::Frames;
using bench::Median;

struct DrawSamples {
    std::vector<double> wall, cpu;
};
DrawSamples& Draws() {
    static DrawSamples samples;
    return samples;
}

// "chicken_draws W H N": each of the next N frames is also drawn offscreen at W x H (after one frame
// that lets the canvas take the size), the drawing alone timed.
engine::StepTick ChickenDraws(const engine::ScriptLine& line, std::string& error) {
    long long width = 0, height = 0, count = 0;
    const bool ok = line.args.size() == 3 && engine::ParseIntArg(line.args[0], width) &&
                    engine::ParseIntArg(line.args[1], height) && engine::ParseIntArg(line.args[2], count);
    if (!ok || count < 1) {
        error = "chicken_draws needs W H N";
        return nullptr;
    }
    auto frame = std::make_shared<long long>(-1);
    return [=]() {
        if (++*frame == 0) {
            engine::Renderer::InitOffscreen(static_cast<int>(width), static_cast<int>(height));
            return engine::StepResult::Wait();
        }
        const auto wallStart = Clock::now();
        const double cpuStart = bench::ThreadCpuMillis();
        engine::Renderer::Render();
        SDL_RenderFlush(engine::Renderer::offscreen()->sdlRenderer());
        Draws().cpu.push_back(bench::ThreadCpuMillis() - cpuStart);
        Draws().wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count());
        return *frame < count ? engine::StepResult::Wait() : engine::StepResult::Ok();
    };
}

// From the lobby into the chicken's scene by its tile, the microphone granted and loud: `steps` run
// while it flies.
bool RunFlight(const std::string& steps) {
    const std::string script =
        "wait 7\ncollab_collapse\nwait 0.5\ndrag 540 400 540 1250 1.2\nwait 1\ntap LVL_CHICKEN_FLY\nwait 2\n"
        "permission grant microphone\ntap btnSingToFly\nwait 1\nexpect_probe state = grounded\nmic 0.3\n"
        "wait 0.2\n" +
        steps + "expect_probe state = flying\n";
    return bench::RunGame(script, [] { engine::ScriptSteps::Register("chicken_draws", ChickenDraws); });
}

void BM_ChickenHeadlessFrame(benchmark::State& state) {
    Frames() = {};
    for (auto _ : state)
        if (!RunFlight("time_frames 240\n")) state.SkipWithError("the chicken did not fly");
    state.counters["median_frame_us"] = Median(Frames().frameMicros);
    state.counters["median_frame_cpu_us"] = Median(Frames().frameCpuMicros);
}
BENCHMARK(BM_ChickenHeadlessFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChickenOffscreenFrame(benchmark::State& state) {
    Draws() = {};
    const std::string size = std::to_string(state.range(0)) + " " + std::to_string(state.range(1));
    for (auto _ : state)
        if (!RunFlight("chicken_draws " + size + " 90\n")) state.SkipWithError("the chicken did not fly");
    state.counters["median_ms"] = Median(Draws().wall);
    state.counters["median_cpu_ms"] = Median(Draws().cpu);
}
BENCHMARK(BM_ChickenOffscreenFrame)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
