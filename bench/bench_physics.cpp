// The 2D physics under load: 500 dynamic bodies settling in a box (one world step each iteration),
// 200 code-moved triggers through the engine's own overlap pass (one step each), and 10,000 point
// queries over a board of colliders, and a tap's query under eleven overlapping colliders into a
// ten-entry buffer. Reports medians and the heap allocations per query.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "bench/CountAllocations.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;

// The object gets a collider but no rigid body, so it is scenery for the bodies to rest on. Taking
// the position as the box's centre, the floor's top lies at y = 0 and the side walls' inner faces
// at x = -10.5 and 10.5.
void Wall(const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void BM_500BodiesSettlingInABox(benchmark::State& state) {
    engine::Runtime::Reset();
    Wall("floor", {0, -0.5f}, {22, 1});
    Wall("left", {-11, 10}, {1, 22});
    Wall("right", {11, 10}, {1, 22});
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* ball = engine::GameObject::Create("ball");
        // Rows of 24, 0.8 apart, which is more than the widest shape (0.7 across), so no two
        // bodies start overlapped. The last one, 499, lands in column 19 of row 20, at about (5.7,
        // 17).
        ball->transform()->SetPosition(
            {-9.5f + 0.8f * static_cast<float>(i % 24), 1 + 0.8f * static_cast<float>(i / 24), 0});
        ball->AddComponent<engine::RigidBody2D>();
        if (i % 2)
            ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.35f);
        else
            ball->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    }
    // Done before the loop so that placing 500 bodies is not charged to the first sample.
    engine::Physics2D::SyncTransforms();
    std::vector<double> steps;
    // 500 steps: ten seconds from the drop until the pile rests.
    for (auto _ : state) {
        auto begin = Clock::now();
        // Calling the simulation directly leaves behaviours and the rest of a frame out of the
        // time.
        engine::Physics2D::Simulate(engine::Time::fixedDeltaTime);
        steps.push_back(Micros(begin, Clock::now()));
    }
    // The samples span the whole drop, from free fall to a resting pile, so the median depends on
    // the fixed iteration count set at the registration below.
    state.counters["median_step_us"] = Median(steps);
    engine::Runtime::Reset();
}

// Sits on the shots only, so that entering an overlap has a handler to call. The count itself is
// not reported.
struct Counter : engine::Behaviour, engine::ITriggerHandler2D {
    int enters = 0;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
};

void BM_200CodeMovedTriggers(benchmark::State& state) {
    engine::Runtime::Reset();
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* enemy = engine::GameObject::Create("enemy");
        enemy->transform()->SetPosition(
            {static_cast<float>(i % 20) * 1.5f, static_cast<float>(i / 20) * 1.5f, 0});
        enemy->AddComponent<engine::RigidBody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        enemy->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        // The shot has a trigger collider but no rigid body, and no position of its own yet: the
        // loop below places it before the first step.
        engine::GameObject* shot = engine::GameObject::Create("shot");
        auto* box = shot->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.3f, 0.3f});
        box->SetTrigger(true);
        shot->AddComponent<Counter>();
        movers.push_back(shot->transform());
    }
    std::vector<double> steps;
    float t = 0;
    for (auto _ : state) {
        t += engine::Time::fixedDeltaTime;
        // Each shot circles its own enemy's grid place, up to 1 away on either axis, with a
        // sideways phase that differs by index. Boxes of 0.8 and 0.3 overlap when their centres
        // are under 0.55 apart on both axes, so pairs keep meeting and parting. With a step of
        // 0.02 s, shot 0 starts near (0.06, 1), overlapping enemy 20 at (0, 1.5).
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetPosition(
                {static_cast<float>(i % 20) * 1.5f + std::sin(t * 3 + static_cast<float>(i)),
                 static_cast<float>(i / 20) * 1.5f + std::cos(t * 2), 0});
        // The clock starts after the 200 moves, so only the step that has to notice them is timed.
        auto begin = Clock::now();
        engine::Physics2D::Simulate(engine::Time::fixedDeltaTime);
        steps.push_back(Micros(begin, Clock::now()));
    }
    state.counters["median_step_us"] = Median(steps);
    engine::Runtime::Reset();
}

void BM_10000PointQueries(benchmark::State& state) {
    engine::Runtime::Reset();
    for (int i = 0; i < 400; ++i) {
        engine::GameObject* cell = engine::GameObject::Create("cell");
        cell->transform()->SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        cell->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
    }
    engine::Physics2D::SyncTransforms();
    std::vector<double> batches;
    std::array<engine::Collider2D*, 10> hits{};
    // Room for more than the 20 iterations registered below. The push into this list comes before
    // the allocation count is read again, so a growing vector would be counted against the
    // queries.
    batches.reserve(64);
    int found = engine::Physics2D::OverlapPoint({0, 0}, hits);  // the per-frame camera lookup, once
    long long allocated = 0, queries = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        auto begin = Clock::now();
        for (int q = 0; q < 10000; ++q) {
            // The points sweep x from 0 to 19.9 and y from 0 to 19.6, with both hits and misses.
            // Point 201, at (0.1, 0.4), falls in cell 0, while point 205, at (0.5, 0.4), falls in
            // the 0.1 gap between cells 0 and 1.
            engine::Vector2 p{static_cast<float>(q % 200) * 0.1f, static_cast<float>(q / 200) * 0.4f};
            found += engine::Physics2D::OverlapPoint(p, hits);
        }
        batches.push_back(Micros(begin, Clock::now()));
        allocated += allocations.load() - before;
        queries += 10000;
    }
    // Using the sum keeps the compiler from discarding the queries as unused work.
    benchmark::DoNotOptimize(found);
    state.counters["median_10000_queries_us"] = Median(batches);
    state.counters["allocations_per_query"] = static_cast<double>(allocated) / static_cast<double>(queries);
    engine::Runtime::Reset();
}

// A press in a decoration room: eleven tappables stacked under the finger, a ten-entry buffer, the
// lobby camera given for the order.
void BM_TapQueryUnderElevenColliders(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::GameObject* eye = engine::GameObject::Create("camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    for (int i = 0; i < 11; ++i) {
        engine::GameObject* layer = engine::GameObject::Create("tappable");
        // Each later box is 0.01 further right and one unit nearer the camera, from z = 11 down to
        // 1. The tap at (0.2, 0.1) is inside all eleven, so one of them can never fit in the
        // buffer.
        layer->transform()->SetPosition({0.01f * static_cast<float>(i), 0, static_cast<float>(11 - i)});
        layer->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    }
    engine::Physics2D::SyncTransforms();
    std::array<engine::Collider2D*, 10> hits{};
    std::vector<double> samples;
    // 65,536 places cover the 20,000 iterations, so here too the stored samples cause no counted
    // allocation.
    samples.reserve(1 << 16);
    long long allocated = 0, queries = 0;
    int found = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        auto begin = Clock::now();
        // One query per sample, unlike the batches of 10,000 above, so the clock's own cost and
        // resolution weigh more in this median.
        found += engine::Physics2D::OverlapPoint({0.2f, 0.1f}, hits, engine::kAllLayers, camera);
        samples.push_back(Micros(begin, Clock::now()));
        allocated += allocations.load() - before;
        ++queries;
    }
    benchmark::DoNotOptimize(found);
    state.counters["median_query_us"] = Median(samples);
    state.counters["allocations_per_query"] = static_cast<double>(allocated) / static_cast<double>(queries);
    engine::Runtime::Reset();
}

BENCHMARK(BM_500BodiesSettlingInABox)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_200CodeMovedTriggers)->Unit(benchmark::kMicrosecond)->Iterations(500);
// The library's time is shown in milliseconds, while the median counter for the same batch is in
// microseconds.
BENCHMARK(BM_10000PointQueries)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TapQueryUnderElevenColliders)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
