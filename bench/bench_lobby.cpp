// The real game, headless, in its lobby: the cost of a frame of game logic (no drawing, as in every
// headless run), and of drawing the lobby offscreen at 540 x 960 and at the full 1080 x 1920.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Runtime.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "platform/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Samples {
    std::vector<double> frameMicros;
    std::vector<double> frameCpuMicros;
    std::vector<double> drawMillis;
    std::vector<double> drawCpuMillis;  // the machine may be busy: the CPU time is the steadier measure
};

double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
Samples& Collected() {
    static Samples samples;
    return samples;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// "time_frames N": the time from one frame's start to the next, over N frames.
engine::StepTick TimeFrames(const engine::ScriptLine& line, std::string& error) {
    long long frames = 0;
    if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], frames) || frames < 1) {
        error = "time_frames needs N";
        return nullptr;
    }
    auto last = std::make_shared<Clock::time_point>();
    auto lastCpu = std::make_shared<double>(0);
    auto left = std::make_shared<long long>(frames + 1);
    return [last, lastCpu, left]() {
        auto now = Clock::now();
        double cpu = ThreadCpuMillis();
        if (*last != Clock::time_point{}) {
            Collected().frameMicros.push_back(std::chrono::duration<double, std::micro>(now - *last).count());
            Collected().frameCpuMicros.push_back((cpu - *lastCpu) * 1000);
        }
        *last = now;
        *lastCpu = cpu;
        return --*left > 0 ? engine::StepResult::Wait() : engine::StepResult::Ok();
    };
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
            Collected().drawMillis.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            Collected().drawCpuMillis.push_back(ThreadCpuMillis() - cpuStart);
        }
        return --*left > 0 ? engine::StepResult::Wait() : engine::StepResult::Ok();
    };
}

// Runs the game with `steps` from its first frame; false when it failed.
bool RunGame(const std::string& steps) {
    auto dir = std::filesystem::temp_directory_path() / ("serolin-bench-lobby-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << steps;
    std::string dataDir = dir.string(), script = (dir / "script.txt").string();
    std::vector<std::string> args = {
        "serolin",    "--headless", "--seed",   "7",   "--now", "2026-12-01 10:00:00",
        "--data-dir", dataDir,      "--script", script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppSetup setup;
    setup.registerExtras = [] {
        engine::ScriptSteps::Register("time_frames", TimeFrames);
        engine::ScriptSteps::Register("time_draws", TimeDraws);
    };
    int code = RunApp(static_cast<int>(argv.size()), argv.data(), setup);
    // The app leaves its objects and services behind; the next run starts clean.
    engine::Runtime::Reset();
    platform::Platform::Reset();
    std::filesystem::remove_all(dir);
    return code == 0;
}

// Through the splash into the idle lobby, then `steps`.
bool RunLobby(const std::string& steps) {
    return RunGame("wait 8\nexpect_active UIChooseLevel\n" + steps);
}

// The frames from the start through the splash into the lobby, headless (no drawing): the longest.
void BM_SplashToLobbyFrames(benchmark::State& state) {
    Collected() = {};
    for (auto _ : state)
        if (!RunGame("time_frames 480\nexpect_active UIChooseLevel\n"))
            state.SkipWithError("the game did not reach the lobby");
    auto& cpu = Collected().frameCpuMicros;
    state.counters["longest_frame_cpu_ms"] = cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end()) / 1000;
    state.counters["longest_frame_ms"] =
        Collected().frameMicros.empty()
            ? 0
            : *std::max_element(Collected().frameMicros.begin(), Collected().frameMicros.end()) / 1000;
}
BENCHMARK(BM_SplashToLobbyFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessLobbyFrame(benchmark::State& state) {
    Collected() = {};
    for (auto _ : state)
        if (!RunLobby("time_frames 1200\n")) state.SkipWithError("the game did not reach the lobby");
    state.counters["median_frame_us"] = Median(Collected().frameMicros);
    state.counters["median_frame_cpu_us"] = Median(Collected().frameCpuMicros);
}
BENCHMARK(BM_HeadlessLobbyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OffscreenLobbyFrame(benchmark::State& state) {
    Collected() = {};
    std::string size = std::to_string(state.range(0)) + " " + std::to_string(state.range(1));
    for (auto _ : state)
        if (!RunLobby("time_draws " + size + " 120\n"))
            state.SkipWithError("the game did not reach the lobby");
    state.counters["median_ms"] = Median(Collected().drawMillis);
    state.counters["median_cpu_ms"] = Median(Collected().drawCpuMillis);
}
BENCHMARK(BM_OffscreenLobbyFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
