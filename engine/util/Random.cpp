#include "engine/util/Random.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Rng::Rng(uint64_t seed) {
    Seed(seed);
}

Rng Rng::FromEntropy() {
    std::random_device device;
    const uint64_t from_device = (static_cast<uint64_t>(device()) << 32) ^ device();
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return Rng(from_device ^ ticks);
}

void Rng::Seed(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state, which must never be all zero.
    uint64_t mix = seed;
    for (uint64_t& word : state_) word = SplitMix64(mix);
}

uint64_t Rng::Next() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

uint64_t Rng::BoundedBelow(uint64_t bound) {
    // Rejection keeps every value equally likely: draws from the ragged top end are thrown away.
    const uint64_t limit =
        std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % bound;
    uint64_t bits = Next();
    while (bits >= limit) bits = Next();
    return bits % bound;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(BoundedBelow(span)));
}

float Rng::Value() {
    // 24 bits over 2^24 - 1 steps: both 0 and 1 are reachable and every step is exact in a float.
    constexpr uint64_t kSteps = (1ull << 24) - 1;
    return static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
}

double Rng::UnitExclusive() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

float Rng::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t >= 1.f) return maxInclusive;
    // In double so wide ranges (e.g. -FLT_MAX..FLT_MAX) do not overflow; clamped so rounding never
    // steps outside the two ends.
    const double lo = minInclusive, hi = maxInclusive;
    const double value = lo + (hi - lo) * static_cast<double>(t);
    const auto result = static_cast<float>(value);
    const float low_end = std::fmin(minInclusive, maxInclusive);
    const float high_end = std::fmax(minInclusive, maxInclusive);
    if (result < low_end) return low_end;
    if (result > high_end) return high_end;
    return result;
}

int Rng::PickIndex(size_t count) {
    if (count == 0) return -1;
    return static_cast<int>(BoundedBelow(static_cast<uint64_t>(count)));
}

int Rng::WeightedPickDoubles(const std::vector<double>& weights) {
    double total = 0;
    int last_positive = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0 && std::isfinite(weights[i])) {
            total += weights[i];
            last_positive = static_cast<int>(i);
        }
    }
    if (last_positive < 0 || !std::isfinite(total)) return last_positive;
    double remaining = UnitExclusive() * total;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0) || !std::isfinite(weights[i])) continue;
        if (remaining < weights[i]) return static_cast<int>(i);
        remaining -= weights[i];
    }
    // Rounding in the running subtraction can leave a sliver past the end: it belongs to the last.
    return last_positive;
}

Rng& Random::Global() {
    static Rng global = Rng::FromEntropy();
    return global;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kRandomReset{ResetStage::Engine, "random", [] { Random::Global() = Rng::FromEntropy(); }};
}  // namespace

}  // namespace engine
