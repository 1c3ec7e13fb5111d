// Link-Dot's drawn line: the frame a 500-point stroke adds its last point, when every segment of the
// stroke is sampled again against the dots and the obstacles (a board of twelve dots and five bars
// the stroke never meets, so the line goes on). Reports the median.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "games/common/PhysicsLayers.h"
#include "games/puzzles/link_dot/OrnDrawing.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;
using minigame::LayerNumber;
using minigame::PhysicsLayer;

void BM_500PointStrokeAddsItsLastPoint(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Templates::Register("BenchLine",
                                [](engine::GameObject& root) { Ornithal::BuildDrawingTemplate(root, 0.3f); });
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* dot = engine::GameObject::Create("dot");
        dot->layer = LayerNumber(PhysicsLayer::DOT);
        dot->transform()->SetPosition(
            {-4.f + 8.f * static_cast<float>(i % 2), -5.f + static_cast<float>(i), 0});
        dot->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
    }
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* bar = engine::GameObject::Create("bar");
        bar->layer = LayerNumber(PhysicsLayer::OBSTACLE);
        bar->transform()->SetPosition({0, -5.f + 2.5f * static_cast<float>(i), 0});
        bar->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.3f});
    }
    engine::GameObject* managerObject = engine::GameObject::Create("DrawingManager");
    auto* manager = managerObject->AddComponent<Ornithal::ORN_DrawingManager>();
    manager->drawingTemplate = "BenchLine";
    manager->dotLayer = 1 << LayerNumber(PhysicsLayer::DOT);
    manager->noStopDrawingLayers = manager->dotLayer;
    engine::Runtime::StepFrames(1);
    // A zigzag between the dots' columns, clear of the bars' ends.
    Ornithal::ORN_Drawing* line = Ornithal::ORN_Drawing::StartDrawing({-2, -5, 0});
    manager->currentDrawing = line;
    auto pointAt = [](int i) {
        const float t = static_cast<float>(i);
        return engine::Vector3{-2 + 0.6f * std::sin(t * 0.3f), -5 + 10 * t / 500, 0};
    };
    for (int i = 1; i < 499; ++i) line->AddPoint(pointAt(i));
    std::vector<double> frames;
    for (auto _ : state) {
        auto begin = Clock::now();
        line->AddPoint(pointAt(499));
        frames.push_back(Micros(begin, Clock::now()));
        line->lineRenderer->points.pop_back();
    }
    state.counters["median_last_point_us"] = Median(frames);
    state.counters["points"] = static_cast<double>(line->lineRenderer->points.size() + 1);
    state.counters["still_drawing"] = manager->currentDrawing ? 1 : 0;
    engine::Runtime::Reset();
}
BENCHMARK(BM_500PointStrokeAddsItsLastPoint)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
