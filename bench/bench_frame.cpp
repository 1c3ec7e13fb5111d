// One frame of a busy scene: 2,000 objects with one trivial behaviour each, plus 500 running position
// tweens (endless yoyo). Reports the median frame time and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "bench/CountAllocations.h"

namespace {

// The counter increment is the whole body, so a frame with these objects mostly measures what the
// engine spends on reaching each behaviour.
class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Each tween drives the object of the same index, so `tweens` must not exceed `objects`. The grid
// is 50 columns wide: object 1999 stands at (49, 39).
void BuildScene(int objects, int tweens) {
    engine::Runtime::Reset();
    engine::Tweens::SetCapacity(200, 125);  // what the game asks for; the 500 here make it grow once
    std::vector<engine::Transform*> transforms;
    transforms.reserve(objects);
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        go->AddComponent<Ticker>();
        go->transform()->SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
        transforms.push_back(go->transform());
    }
    // Endless loops keep the tween count steady for the whole run. Durations rise from 0.5 s to
    // 0.999 s over 500 tweens, so they turn around on different frames instead of all together.
    for (int i = 0; i < tweens; ++i) {
        engine::Transform* t = transforms[i];
        engine::DOMove(t, t->position() + engine::Vector3{0, 2, 0}, 0.5f + 0.001f * i)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    engine::Runtime::StepFrames(3);  // Start has run, tweens are under way
}

void RunFrames(benchmark::State& state, int objects, int tweens) {
    BuildScene(objects, tweens);
    std::vector<double> frameMicros;
    // Reserved before the allocation count is read, so storing samples adds nothing to the count.
    // Past 1,048,576 frames the loop still runs, but the capacity check below drops the samples
    // instead of growing the vector.
    frameMicros.reserve(1 << 20);
    long long allocationsBefore = allocations.load();
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        engine::Runtime::Step(1.0 / 60.0);
        auto end = std::chrono::steady_clock::now();
        if (frameMicros.size() < frameMicros.capacity())
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    long long allocated = allocations.load() - allocationsBefore;
    std::sort(frameMicros.begin(), frameMicros.end());
    // With an even number of samples this takes the upper of the two middle ones: index 2 of 4.
    state.counters["median_frame_us"] = frameMicros.empty() ? 0 : frameMicros[frameMicros.size() / 2];
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["active_tweens"] = engine::Tweens::ActiveCount();
    engine::Runtime::Reset();
}

void BM_Frame_2000Objects_500Tweens(benchmark::State& state) {
    RunFrames(state, 2000, 500);
}
// The same objects without tweens: subtracting this result from the one above gives roughly what
// 500 tweens cost per frame.
void BM_Frame_2000Objects_NoTweens(benchmark::State& state) {
    RunFrames(state, 2000, 0);
}

BENCHMARK(BM_Frame_2000Objects_500Tweens)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame_2000Objects_NoTweens)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
