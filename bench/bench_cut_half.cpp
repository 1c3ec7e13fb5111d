// The cutting game's one cut: the halves item with the most outline points cut upright through its
// middle by the slicer, and the measuring's set-up (the left piece by its reach, the share in percent).
// Reports medians of each.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/Slicer2D.h"
#include "games/arcade/cut_half/Cut50Manager.h"
#include "games/arcade/cut_half/CutHalfData.h"
#include "games/arcade/cut_half/CutHalfScenes.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;

// Each pass cuts a fresh item, because a cut item cannot be measured again. Making the item and
// clearing its pieces fall inside the library's own loop time but outside both medians, so the
// counters are the figures to compare.
void BM_CutTheMostDetailedItemAndSetUpTheMeasure(benchmark::State& state) {
    engine::Runtime::Reset();
    RegisterCutHalfScenes();
    const CutHalfData data = LoadCutHalfData(kCutHalfDataFile);
    size_t most = 0;
    // The strict comparison keeps the first item when several share the highest point count.
    for (size_t i = 0; i < data.items.size(); ++i)
        if (data.items[i].outline.size() > data.items[most].outline.size()) most = i;
    const std::string name = CutHalfItemTemplate(static_cast<int>(most));
    std::vector<double> cuts, measures;
    for (auto _ : state) {
        engine::GameObject* item = engine::Templates::Instantiate(name);
        // The new item's position has to reach the physics world before the slice looks for it;
        // done before the clock starts, it does not count towards the cut.
        engine::Physics2D::SyncTransforms();
        const float x = item->transform()->position().x;
        auto begin = Clock::now();
        engine::SliceResult cut = engine::Slicer2D::Slice({x, -5}, {x, 5});
        auto middle = Clock::now();
        // The pieces are new too, so their sync is part of the set-up being timed.
        engine::Physics2D::SyncTransforms();
        int percent = 0;
        // With fewer than two pieces the percent stays 0 and the sample, then little more than the
        // sync, is still recorded.
        if (cut.pieces.size() >= 2) {
            // The point nearest to one far off on the left stands for how far left a piece
            // reaches.
            const float r1 = cut.pieces[0]->GetComponent<engine::Collider2D>()->ClosestPoint({-100, 0}).x;
            const float r2 = cut.pieces[1]->GetComponent<engine::Collider2D>()->ClosestPoint({-100, 0}).x;
            engine::GameObject* left = cut.pieces[static_cast<size_t>(Cut50Manager::LeftPiece(r1, r2))];
            percent = Cut50Manager::PercentOf(left->GetComponent<engine::RigidBody2D>()->mass());
        }
        auto end = Clock::now();
        benchmark::DoNotOptimize(percent);
        cuts.push_back(Micros(begin, middle));
        measures.push_back(Micros(middle, end));
        for (engine::GameObject* piece : cut.pieces) engine::Destroy(piece);
        // Lets the destroyed pieces go before the next item appears in the same place, where the
        // next cut would meet them as well.
        engine::Runtime::StepFrames(1);
    }
    state.counters["outline_points"] = static_cast<double>(data.items[most].outline.size());
    state.counters["median_cut_us"] = Median(cuts);
    state.counters["median_measure_us"] = Median(measures);
    engine::Runtime::Reset();
}
// A fixed count gives every run the same number of samples; with 200, Median returns the 101st
// smallest.
BENCHMARK(BM_CutTheMostDetailedItemAndSetUpTheMeasure)->Iterations(200);

}  // namespace
