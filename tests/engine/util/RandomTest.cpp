/*
 * Pins down the random generator: the exact numbers a seed gives, the limits of its ranges and
 * what it returns when there is nothing to choose from. Rng holds its own state, while Random is a
 * shared generator that a test must seed before it relies on its values. Seeds are fixed
 * throughout, so even the checks that count outcomes give the same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/util/Random.h"

namespace engine {
namespace {

// These sequences are the contract that saved seeds and recorded runs rely on: if one changes, every
// seeded replay changes with it.
TEST(RandomTest, SeedGivesAFixedSequenceOnEveryPlatform) {
    Rng bits(42);
    EXPECT_EQ(bits.Next(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(bits.Next(), 0x6104d9866d113a7eull);
    EXPECT_EQ(bits.Next(), 0xae17533239e499a1ull);
    EXPECT_EQ(bits.Next(), 0xecb8ad4703b360a1ull);

    // The same seed as bits, so the values can be checked against the raw draws above: the first
    // three, modulo 100, are 42, 2 and 9. One draw is used for each of them.
    Rng percent(42);
    std::vector<int> drawn;
    for (int i = 0; i < 10; ++i) drawn.push_back(percent.Range(0, 100));
    EXPECT_EQ(drawn, (std::vector<int>{42, 2, 9, 93, 76, 84, 54, 7, 58, 85}));

    // The upper end is exclusive, so this covers the eleven values from -5 to 5.
    Rng signed_range(12345);
    drawn.clear();
    for (int i = 0; i < 10; ++i) drawn.push_back(signed_range.Range(-5, 6));
    EXPECT_EQ(drawn, (std::vector<int>{-2, 3, -5, -3, 0, 3, 1, 0, -3, 4}));

    Rng unit(7);
    // The top 24 bits of a draw are divided by 2^24 - 1, so that all ones gives exactly 1. Both
    // numbers fit a float without rounding, which makes an exact comparison possible.
    EXPECT_EQ(unit.Value(), 11753722.f / 16777215.f);

    Rng shuffler(1);
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    shuffler.Shuffle(order);
    EXPECT_EQ(order, (std::vector<int>{3, 8, 0, 9, 2, 5, 6, 4, 1, 7}));
}

TEST(RandomTest, GlobalFacadeRepeatsAfterReseeding) {
    // Mixes the kinds of draw on purpose: if one of them kept state that Seed does not reset, the
    // second run would drift from the first. Doubles hold the int and float results exactly.
    auto draw_mix = [] {
        std::vector<double> out;
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-1.f, 1.f));
        out.push_back(Random::Value());
        out.push_back(Random::WeightedPick(std::vector<float>{1, 2, 3}));
        out.push_back(Random::Pick(std::vector<int>{10, 20, 30}));
        return out;
    };
    Random::Seed(99);
    const auto first = draw_mix();
    Random::Seed(99);
    EXPECT_EQ(draw_mix(), first);

    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 100), 42);  // the same stream as Rng(42)
}

TEST(RandomTest, IndependentInstancesDoNotDisturbEachOther) {
    Rng a(5), b(5);
    const int a_first = a.Range(0, 1 << 30);
    Rng noise(6);
    // Drawn between a's and b's turns, so state shared between instances would change what b
    // gives.
    for (int i = 0; i < 100; ++i) noise.Next();
    EXPECT_EQ(b.Range(0, 1 << 30), a_first);
}

TEST(RandomTest, IntRangeStaysInsideAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    // {7, 8} holds a single value, which is both the first and the last. The cases at INT_MAX and
    // INT_MIN catch arithmetic that steps past the int limits. No case has more than four values,
    // so 500 draws are plenty to meet both ends.
    const Case cases[] = {{0, 3}, {-2, 2}, {7, 8}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Rng rng(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        bool saw_min = false, saw_last = false;
        for (int i = 0; i < 500; ++i) {
            const int value = rng.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            saw_min |= value == c.min;
            saw_last |= value == c.max - 1;
        }
        EXPECT_TRUE(saw_min);
        EXPECT_TRUE(saw_last);
    }
    // The widest range must not overflow (UBSan watches this).
    for (int i = 0; i < 100; ++i) rng.Range(INT_MIN, INT_MAX);
}

TEST(RandomTest, EmptyOrInvertedIntRangeGivesMin) {
    Rng rng(3);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
    // Inverted as far as possible: max - min would overflow an int here, so the order has to be
    // checked before any subtraction in int.
    EXPECT_EQ(rng.Range(INT_MAX, INT_MIN), INT_MAX);
}

// Seeds whose first draw has the top 24 bits all ones / all zeros: the two ends of Value().
constexpr uint64_t kSeedDrawingOne = 8280086;
constexpr uint64_t kSeedDrawingZero = 15115159;

TEST(RandomTest, FloatRangeIncludesBothEndsExactly) {
    struct Case {
        float min, max;
    };
    // For -FLT_MAX to FLT_MAX the width max - min overflows to infinity, and for 0.1 to 0.3 adding
    // the width back to min may round away from max. In the reversed case the top draw still gives
    // the second argument, 2.5, and the bottom draw the first, 7.25.
    const Case cases[] = {{2.5f, 7.25f}, {-1.f, 1.f}, {0.1f, 0.3f}, {-FLT_MAX, FLT_MAX}, {7.25f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Created anew for each case, because just the first draw of these seeds has the wanted
        // bits.
        Rng top(kSeedDrawingOne), bottom(kSeedDrawingZero);
        EXPECT_EQ(top.Range(c.min, c.max), c.max);
        EXPECT_EQ(bottom.Range(c.min, c.max), c.min);
    }
    Rng top(kSeedDrawingOne), bottom(kSeedDrawingZero);
    EXPECT_EQ(top.Value(), 1.f);
    EXPECT_EQ(bottom.Value(), 0.f);
}

TEST(RandomTest, FloatRangeNeverLeavesItsEnds) {
    struct Case {
        float min, max;
    };
    // Narrow ranges are where rounding would step outside; a reversed one must stay between its ends.
    const Case cases[] = {{1.f, std::nextafter(1.f, 2.f)},
                          {1e7f, 1e7f + 1.f},
                          {-FLT_MAX, FLT_MAX},
                          {3.f, 3.f},
                          {5.f, -5.f},
                          {-1e-30f, 1e-30f}};
    Rng rng(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Sorted here because {5, -5} is passed to Range as it stands, and its results must still
        // lie between the two.
        const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float value = rng.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float value = rng.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
    }
}

TEST(RandomTest, PickReachesEveryElementAndAnEmptyContainerGivesADefault) {
    Rng rng(8);
    const std::vector<std::string> names{"red", "green", "blue"};
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[rng.Pick(names)];
    EXPECT_EQ(seen.size(), 3u);

    const int plain_array[] = {4, 5};
    const int picked = rng.Pick(plain_array);
    EXPECT_TRUE(picked == 4 || picked == 5);
    EXPECT_EQ(rng.Pick(std::array<int, 1>{9}), 9);

    EXPECT_EQ(rng.Pick(std::vector<std::string>{}), "");
    EXPECT_EQ(rng.Pick(std::vector<int>{}), 0);
    // A default such as 0 can also be a real element; the index -1 cannot, so it tells an empty
    // choice apart.
    EXPECT_EQ(rng.PickIndex(0), -1);
}

TEST(RandomTest, ShuffleKeepsEveryElement) {
    Rng rng(11);
    for (size_t size : {0u, 1u, 2u, 50u}) {
        std::vector<int> items(size);
        for (size_t i = 0; i < size; ++i) items[i] = static_cast<int>(i);
        const auto original = items;
        rng.Shuffle(items);
        // The original is ascending without duplicates, so sorting brings it back exactly unless
        // the shuffle lost or repeated an element.
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, original) << "size " << size;
    }
}

TEST(RandomTest, WeightedPickWithoutPositiveWeightGivesMinusOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a test for weight > 0 skips it just like zero and
    // negative weights.
    const std::vector<std::vector<float>> no_positive = {
        {}, {0.f}, {0.f, 0.f, 0.f}, {-1.f, 0.f}, {nan, -2.f}};
    Rng rng(4);
    for (const auto& weights : no_positive)
        EXPECT_EQ(rng.WeightedPick(weights), -1) << weights.size() << " weights";
}

TEST(RandomTest, WeightedPickFollowsTheWeights) {
    Rng rng(123);
    // Only one positive weight among zeros, negatives and NaN: always that one.
    const std::vector<float> single{0.f, -3.f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.f};
    for (int i = 0; i < 200; ++i) ASSERT_EQ(rng.WeightedPick(single), 3);

    std::vector<int> counts(3);
    // The cast relies on a positive weight being present; -1 would turn into a huge index. The
    // weights sum to 4, so index 0 expects 8000 x 1/4 and index 2 expects 8000 x 3/4.
    for (int i = 0; i < 8000; ++i) ++counts[static_cast<size_t>(rng.WeightedPick(std::vector<int>{1, 0, 3}))];
    EXPECT_EQ(counts[1], 0);
    // Expected 2000 and 6000; a fixed seed makes this exact, the margin only guards the mapping.
    EXPECT_NEAR(counts[0], 2000, 250);
    EXPECT_NEAR(counts[2], 6000, 250);
}

}  // namespace
}  // namespace engine
