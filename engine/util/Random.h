#pragma once
// Seedable random numbers that repeat exactly on every standard library: the generator (xoshiro256**,
// seeded through splitmix64) and the mapping from bits to ranges are both our own.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One independent stream. Not thread-safe: give each thread its own.
class Rng {
public:
    explicit Rng(uint64_t seed);
    static Rng FromEntropy();

    void Seed(uint64_t seed);
    uint64_t Next();  // 64 uniform bits

    // [minInclusive, maxExclusive); an empty or inverted range gives minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Both ends inclusive; an inverted range gives values between the two.
    float Range(float minInclusive, float maxInclusive);
    float Value();           // [0, 1], both ends reachable
    double UnitExclusive();  // [0, 1), 53 bits

    // An index below count, or -1 when count is 0.
    int PickIndex(size_t count);

    // A copy of one element; an empty container gives a value-initialised element.
    template <typename Container>
    auto Pick(const Container& container) {
        using Element = std::decay_t<decltype(*std::begin(container))>;
        const int index = PickIndex(static_cast<size_t>(std::size(container)));
        if (index < 0) return Element{};
        return Element(*std::next(std::begin(container), index));
    }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates from the back, drawing through our own Range so the order repeats everywhere.
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(BoundedBelow(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

    // An index drawn with probability proportional to its weight; negative, infinite and NaN weights
    // count as zero. -1 when there is no positive weight.
    template <typename Weights>
    int WeightedPick(const Weights& weights) {
        std::vector<double> as_doubles;
        as_doubles.reserve(static_cast<size_t>(std::size(weights)));
        for (const auto& weight : weights) as_doubles.push_back(static_cast<double>(weight));
        return WeightedPickDoubles(as_doubles);
    }

private:
    uint64_t BoundedBelow(uint64_t bound);  // uniform in [0, bound), bound > 0
    int WeightedPickDoubles(const std::vector<double>& weights);

    uint64_t state_[4];
};

// The process-wide source the game draws from (main thread). Seeded from entropy until Seed is called.
class Random {
public:
    static Rng& Global();

    static void Seed(uint64_t seed) { Global().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Global().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Global().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Global().Value(); }
    template <typename Container>
    static auto Pick(const Container& container) {
        return Global().Pick(container);
    }
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        Global().Shuffle(items);
    }
    template <typename Weights>
    static int WeightedPick(const Weights& weights) {
        return Global().WeightedPick(weights);
    }
};

}  // namespace engine
