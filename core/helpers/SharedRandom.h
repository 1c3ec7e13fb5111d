#pragma once
// The game's one seeded random source. Tests and automation seed it so draws repeat exactly.
// (Stands in for the engine's shared random source until that lands; the calls stay the same.)
#include <cstdint>
#include <random>

class SharedRandom {
public:
    static void Seed(uint32_t seed) { Engine().seed(seed); }
    // An integer from minInclusive to maxExclusive - 1; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
        return pick(Engine());
    }
    // A real number from minInclusive to maxInclusive; either bound can come out.
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<uint32_t> steps(0, kSteps);
        float t = static_cast<float>(steps(Engine())) / static_cast<float>(kSteps);
        return minInclusive + (maxInclusive - minInclusive) * t;
    }

private:
    static constexpr uint32_t kSteps = 1u << 24;  // float precision: every step is exactly representable
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
};
