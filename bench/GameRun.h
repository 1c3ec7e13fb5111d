#pragma once
// The real game run headless from a script, for the benchmarks that time its frames: the steps that
// time frames (still, or while the pointer drags), and the run itself in a data folder of its own.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/BenchTiming.h"
#include "engine/core/Runtime.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "platform/Platform.h"

namespace bench {

struct FrameSamples {
    std::vector<double> frameMicros;
    std::vector<double> frameCpuMicros;  // the machine may be busy: the CPU time is the steadier measure
};

inline double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline FrameSamples& Frames() {
    static FrameSamples samples;
    return samples;
}

// Times from one frame's start to the next over `frames` frames; each frame first calls `everyFrame`
// with the frame's number (0 to frames).
inline engine::StepTick TimeFramesWith(long long frames, std::function<void(long long)> everyFrame) {
    auto last = std::make_shared<Clock::time_point>();
    auto lastCpu = std::make_shared<double>(0);
    auto done = std::make_shared<long long>(0);
    return [=]() {
        if (everyFrame) everyFrame(*done);
        auto now = Clock::now();
        double cpu = ThreadCpuMillis();
        if (*last != Clock::time_point{}) {
            Frames().frameMicros.push_back(Micros(*last, now));
            Frames().frameCpuMicros.push_back((cpu - *lastCpu) * 1000);
        }
        *last = now;
        *lastCpu = cpu;
        return ++*done <= frames ? engine::StepResult::Wait() : engine::StepResult::Ok();
    };
}

// "time_frames N": the frames as they come.
inline engine::StepTick TimeFrames(const engine::ScriptLine& line, std::string& error) {
    long long frames = 0;
    if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], frames) || frames < 1) {
        error = "time_frames needs N";
        return nullptr;
    }
    return TimeFramesWith(frames, nullptr);
}

// "time_drag X1 Y1 X2 Y2 N": the pointer pressed at the first canvas point, moved a step each frame to
// the second over N frames and back over the next N, timing those frames, then let go.
inline engine::StepTick TimeDrag(const engine::ScriptLine& line, std::string& error) {
    long long x1 = 0, y1 = 0, x2 = 0, y2 = 0, frames = 0;
    if (line.args.size() != 5 || !engine::ParseIntArg(line.args[0], x1) ||
        !engine::ParseIntArg(line.args[1], y1) || !engine::ParseIntArg(line.args[2], x2) ||
        !engine::ParseIntArg(line.args[3], y2) || !engine::ParseIntArg(line.args[4], frames) || frames < 1) {
        error = "time_drag needs X1 Y1 X2 Y2 N";
        return nullptr;
    }
    engine::Vector2 from{static_cast<float>(x1), static_cast<float>(y1)};
    engine::Vector2 to{static_cast<float>(x2), static_cast<float>(y2)};
    auto timed = TimeFramesWith(2 * frames, [=](long long frame) {
        float t =
            static_cast<float>(frame <= frames ? frame : 2 * frames - frame) / static_cast<float>(frames);
        engine::Input::InjectPointer(engine::UISystem::CanvasToScreen(engine::Vector2::Lerp(from, to, t)),
                                     frame < 2 * frames);
    });
    // The press lands a frame before the timing starts, as a player's finger does before it moves.
    auto pressed = std::make_shared<bool>(false);
    return [=]() {
        if (!*pressed) {
            engine::Input::InjectPointer(engine::UISystem::CanvasToScreen(from), true);
            *pressed = true;
            return engine::StepResult::Wait();
        }
        return timed();
    };
}

// Runs the game headless with `steps` from its first frame, with `extras` registered as further steps;
// false when it failed.
inline bool RunGame(const std::string& steps, const std::function<void()>& extras = nullptr) {
    auto dir = std::filesystem::temp_directory_path() / ("serolin-bench-run-" + std::to_string(::getpid()));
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
    setup.registerExtras = [extras] {
        engine::ScriptSteps::Register("time_frames", TimeFrames);
        engine::ScriptSteps::Register("time_drag", TimeDrag);
        if (extras) extras();
    };
    int code = RunApp(static_cast<int>(argv.size()), argv.data(), setup);
    // The app leaves its objects and services behind; the next run starts clean.
    engine::Runtime::Reset();
    platform::Platform::Reset();
    std::filesystem::remove_all(dir);
    return code == 0;
}

}  // namespace bench
