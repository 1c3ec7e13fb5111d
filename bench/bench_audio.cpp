// The device fill callback's cost: eight output groups of one looping voice each (a row of
// characters), with each group pitch shifted to keep its tone, and the same row unshifted. Reports
// the CPU time per second of audio and the share of real time it takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr int kGroups = 8;
// One headless frame of output per fill, so the frame clock keeps pace with the device cursor.
constexpr int kBufferFrames = AudioClip::kSampleRate / 60;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::shared_ptr<AudioClip> Loop(int index) {
    // A few seconds of a chord-ish tone, different per character.
    const int frames = AudioClip::kSampleRate * (2 + index % 3);
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    const double f = 110.0 * std::pow(2.0, index / 12.0);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / AudioClip::kSampleRate;
        const auto v = static_cast<float>(0.1 * (std::sin(2 * std::numbers::pi * f * t) +
                                                 0.5 * std::sin(2 * std::numbers::pi * 3 * f * t)));
        stereo[i * 2] = stereo[i * 2 + 1] = v;
    }
    return std::make_shared<AudioClip>("loop" + std::to_string(index), std::move(stereo));
}

void FillCallback(benchmark::State& state, bool shifted, int voices) {
    Runtime::Reset();
    Audio::Shutdown();
    for (int i = 0; i < voices; ++i) {
        const std::string group = "Character" + std::to_string(i);
        auto* source = GameObject::Create(group)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        const float speedAdjust = 0.8f + 0.1f * static_cast<float>(i % 6);
        source->SetOutputGroup(group);
        source->SetPitch(speedAdjust);
        source->SetLoop(true);
        source->SetClip(Loop(i));
        source->Play();
        if (shifted) Audio::SetGroupPitchShift(group, 1.0f / speedAdjust);
    }
    if (shifted && voices == 0)
        for (int i = 0; i < kGroups; ++i) Audio::SetGroupPitchShift("Character" + std::to_string(i), 1.25f);
    std::vector<float> buffer(kBufferFrames * 2);
    auto fill = [&buffer] {
        audio_detail::MixCallback(nullptr, reinterpret_cast<Uint8*>(buffer.data()),
                                  static_cast<int>(buffer.size() * sizeof(float)));
    };
    for (int i = 0; i < 8; ++i) {  // every shifter primed
        fill();
        Runtime::StepFrames(1);
    }
    int64_t buffers = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        fill();
        cpu += ThreadSeconds() - start;
        benchmark::DoNotOptimize(buffer.data());
        ++buffers;
        state.PauseTiming();
        Runtime::StepFrames(1);
        state.ResumeTiming();
    }
    const double audioSeconds = static_cast<double>(buffers * kBufferFrames) / AudioClip::kSampleRate;
    state.counters["cpu_ms_per_audio_s"] = audioSeconds > 0 ? cpu * 1000.0 / audioSeconds : 0;
    state.counters["real_time_share_pct"] = audioSeconds > 0 ? cpu * 100.0 / audioSeconds : 0;
    Runtime::Reset();
    Audio::Shutdown();
}

void BM_FillEightShiftedGroups(benchmark::State& state) {
    FillCallback(state, true, kGroups);
}
void BM_FillEightPlainGroups(benchmark::State& state) {
    FillCallback(state, false, kGroups);
}
void BM_FillEightShiftedGroupsWithoutVoices(benchmark::State& state) {
    FillCallback(state, true, 0);
}

}  // namespace

BENCHMARK(BM_FillEightShiftedGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillEightPlainGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillEightShiftedGroupsWithoutVoices)->Unit(benchmark::kMicrosecond);
