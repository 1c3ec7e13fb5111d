// The real game, headless, in its lobby: the cost of a frame of game logic (no drawing, as in every
// headless run), and of drawing the lobby offscreen at 540 x 960 and at the full 1080 x 1920.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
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
using bench::ThreadCpuMillis;

std::vector<double>& DrawMillis() {
    static std::vector<double> millis;
    return millis;
}
std::vector<double>& DrawCpuMillis() {
    static std::vector<double> millis;
    return millis;
}

// "time_draws W H N": draws the current screen offscreen at W x H, N times, once per frame.
engine::StepTick TimeDraws(const engine::ScriptLine& line, std::string& error) {
    long long width = 0, height = 0, draws = 0;
    if (line.args.size() != 3 || !engine::ParseIntArg(line.args[0], width) ||
        !engine::ParseIntArg(line.args[1], height) || !engine::ParseIntArg(line.args[2], draws) ||
        draws < 1) {
        error = "time_draws needs W H N";
        return nullptr;
    }
    auto left = std::make_shared<long long>(draws + 1);  // the first frame lets the UI follow the size
    return [=]() {
        if (*left == draws + 1) {
            engine::Renderer::InitOffscreen(static_cast<int>(width), static_cast<int>(height));
        } else {
            auto start = Clock::now();
            double cpuStart = ThreadCpuMillis();
            engine::Renderer::Render();
            SDL_RenderFlush(engine::Renderer::offscreen()->sdlRenderer());
            DrawMillis().push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            DrawCpuMillis().push_back(ThreadCpuMillis() - cpuStart);
        }
        return --*left > 0 ? engine::StepResult::Wait() : engine::StepResult::Ok();
    };
}

bool RunGame(const std::string& steps) {
    return bench::RunGame(steps, [] { engine::ScriptSteps::Register("time_draws", TimeDraws); });
}

// Through the splash into the idle lobby, then `steps`.
bool RunLobby(const std::string& steps) {
    return RunGame("wait 8\nexpect_active UIChooseLevel\n" + steps);
}

// The frames from the start through the splash into the lobby, headless (no drawing): the longest.
void BM_SplashToLobbyFrames(benchmark::State& state) {
    Frames() = {};
    for (auto _ : state)
        if (!RunGame("time_frames 480\nexpect_active UIChooseLevel\n"))
            state.SkipWithError("the game did not reach the lobby");
    auto& cpu = Frames().frameCpuMicros;
    state.counters["longest_frame_cpu_ms"] =
        cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end()) / 1000;
    state.counters["longest_frame_ms"] =
        Frames().frameMicros.empty()
            ? 0
            : *std::max_element(Frames().frameMicros.begin(), Frames().frameMicros.end()) / 1000;
}
BENCHMARK(BM_SplashToLobbyFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessLobbyFrame(benchmark::State& state) {
    Frames() = {};
    for (auto _ : state)
        if (!RunLobby("time_frames 1200\n")) state.SkipWithError("the game did not reach the lobby");
    state.counters["median_frame_us"] = Median(Frames().frameMicros);
    state.counters["median_frame_cpu_us"] = Median(Frames().frameCpuMicros);
}
BENCHMARK(BM_HeadlessLobbyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OffscreenLobbyFrame(benchmark::State& state) {
    DrawMillis().clear();
    DrawCpuMillis().clear();
    std::string size = std::to_string(state.range(0)) + " " + std::to_string(state.range(1));
    for (auto _ : state)
        if (!RunLobby("time_draws " + size + " 120\n"))
            state.SkipWithError("the game did not reach the lobby");
    state.counters["median_ms"] = Median(DrawMillis());
    state.counters["median_cpu_ms"] = Median(DrawCpuMillis());
}
BENCHMARK(BM_OffscreenLobbyFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
