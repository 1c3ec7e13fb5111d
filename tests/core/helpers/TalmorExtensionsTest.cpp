// Vector, angle, pick and shuffle helpers. The shuffles are checked by the distribution they produce:
// the game's own shuffle is deliberately biased, and callers' draws depend on exactly that bias.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "core/helpers/Bezier.h"
#include "core/helpers/TalmorExtensions.h"
#include "core/helpers/UIUlti.h"

namespace {
using engine::Vector2;
using engine::Vector3;

// Tests the random helpers by counting results or replaying a seed, and the vector, layout and
// curve helpers against values worked out by hand. For the shuffles, this function runs many
// trials on a three-card deck and returns the share of each order that came up; orders that never
// occur have no entry. Seeding before the counts makes them repeatable.
template <class ShuffleFn>
std::map<std::array<int, 3>, double> PermutationFrequencies(ShuffleFn shuffle, int trials) {
    std::map<std::array<int, 3>, int> counts;
    for (int t = 0; t < trials; ++t) {
        // Every trial starts from the same order; reshuffling the previous result would blur the
        // bias being measured.
        std::vector<int> deck{0, 1, 2};
        shuffle(deck);
        ++counts[{deck[0], deck[1], deck[2]}];
    }
    std::map<std::array<int, 3>, double> frequencies;
    for (auto& [permutation, count] : counts) frequencies[permutation] = static_cast<double>(count) / trials;
    return frequencies;
}
}  // namespace

TEST(TalmorExtensionsTest, ShuffleSwapsEachPositionWithAnyPosition) {
    engine::Random::Seed(99);
    // Each of the three positions draws one of three, giving 3 * 3 * 3 = 27 sequences. For
    // example, the draws 1, 1, 2 turn 0 1 2 into 1 0 2.
    auto frequencies =
        PermutationFrequencies([](std::vector<int>& d) { TalmorExtensions::Shuffle(d); }, 270000);
    // Of the 27 equally likely draw sequences, 5 give each of these and 4 each of the others.
    const std::map<std::array<int, 3>, double> expected = {{{0, 1, 2}, 4 / 27.}, {{0, 2, 1}, 5 / 27.},
                                                           {{1, 0, 2}, 5 / 27.}, {{1, 2, 0}, 5 / 27.},
                                                           {{2, 0, 1}, 4 / 27.}, {{2, 1, 0}, 4 / 27.}};
    // Checked first because the [] lookup below would quietly add a missing order with frequency
    // 0.
    ASSERT_EQ(frequencies.size(), expected.size());
    // A uniform shuffle would give 0.167 for each order, while 4/27 is 0.148 and 5/27 is 0.185, so
    // this tolerance tells the two apart.
    for (auto& [permutation, p] : expected) EXPECT_NEAR(frequencies[permutation], p, 0.005);
}

TEST(TalmorExtensionsTest, ShuffleListIsUniform) {
    engine::Random::Seed(99);
    auto frequencies = PermutationFrequencies([](std::vector<int>& d) { ShuffleList::Shuffle(d); }, 270000);
    ASSERT_EQ(frequencies.size(), 6u);
    for (auto& [permutation, p] : frequencies) EXPECT_NEAR(p, 1 / 6., 0.005);
}

TEST(TalmorExtensionsTest, ShortDecks) {
    std::vector<int> one{7};
    TalmorExtensions::Shuffle(one);
    ShuffleList::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    TalmorExtensions::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::array<int, 2> pair{1, 2};
    bool sawKept = false, sawSwapped = false;
    for (int i = 0; i < 100; ++i) {
        // The pair is not put back between rounds, so the flags record which orders were seen and
        // not whether this call swapped. Both orders are practically certain within 100 rounds.
        TalmorExtensions::Shuffle(pair);
        (pair[0] == 1 ? sawKept : sawSwapped) = true;
    }
    EXPECT_TRUE(sawKept && sawSwapped);
}

TEST(TalmorExtensionsTest, PicksFromADeckAndNothingFromAnEmptyOne) {
    engine::Random::Seed(3);
    std::vector<int> deck{10, 20, 30, 40};
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(std::find(deck.begin(), deck.end(), *TalmorExtensions::GetRandom(deck)), deck.end());
    EXPECT_FALSE(TalmorExtensions::GetRandom(std::vector<int>{}).has_value());

    std::vector<int> ordered{1, 2, 3, 4, 5};
    // With true the order is kept by closing the gap; with false, below, the last element fills
    // it.
    int taken = *TalmorExtensions::GetRandomAndRemove(ordered, true);
    EXPECT_EQ(ordered.size(), 4u);
    EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end())) << "the later elements moved up";
    EXPECT_EQ(std::find(ordered.begin(), ordered.end(), taken), ordered.end());

    std::vector<int> unordered{1, 2, 3, 4, 5};
    engine::Random::Seed(3);
    // Draws the index ahead of time. Seeding again with the same value makes the helper draw it
    // too, which holds only while the helper's first draw is this same range.
    int index = engine::Random::Range(0, 5);
    engine::Random::Seed(3);
    int picked = *TalmorExtensions::GetRandomAndRemove(unordered, false);
    // The deck holds i + 1 at index i, so the value reveals which index was drawn.
    EXPECT_EQ(picked, index + 1);
    // For index 1 the deck becomes 1 5 3 4. If the last element itself was taken, nothing moves
    // and index 4 is past the end of the shortened deck.
    if (index != 4) {
        EXPECT_EQ(unordered[index], 5) << "the last element took the freed place";
    }
    std::vector<int> empty;
    EXPECT_FALSE(TalmorExtensions::GetRandomAndRemove(empty, false).has_value());
}

TEST(TalmorExtensionsTest, AnglesAndVectors) {
    // Angles lie in the XZ plane, from +x toward +z, and negative ones are wrapped, so -z gives
    // 270 and not -90.
    EXPECT_NEAR(TalmorExtensions::GetAngleFromVector({0, 0, 1}), 90, 1e-4);
    EXPECT_NEAR(TalmorExtensions::GetAngleFromVector({0, 0, -1}), 270, 1e-4);
    EXPECT_EQ(TalmorExtensions::GetAngleFromVector({0, 0, 0}), 0);
    EXPECT_EQ(TalmorExtensions::GetAngleFromVector({0, 0, 1e-6f}), 0) << "too short to have a direction";
    Vector3 dir = TalmorExtensions::GetVectorFromAngle(90);
    EXPECT_NEAR(dir.x, 0, 1e-6);
    EXPECT_NEAR(dir.z, 1, 1e-6);
    // An empty optional leaves that component as it was, so only y changes.
    EXPECT_EQ(TalmorExtensions::Set(Vector3{1, 2, 3}, std::nullopt, 5.f), (Vector3{1, 5, 3}));
    EXPECT_EQ(TalmorExtensions::Set(Vector2{1, 2}, 4.f), (Vector2{4, 2}));
    EXPECT_EQ(TalmorExtensions::ToVectorXZ(Vector3{1, 2, 3}), (Vector2{1, 3}));
    // The way back puts 0 in y, so the height dropped by the first conversion is lost.
    EXPECT_EQ(TalmorExtensions::ToVectorXZ(Vector2{1, 3}), (Vector3{1, 0, 3}));
    // The tolerance is not in degrees: half a degree of difference passes at 0.001, while 30
    // degrees do not.
    EXPECT_TRUE(TalmorExtensions::Approximately(engine::Quaternion::Euler(0, 10, 0),
                                                engine::Quaternion::Euler(0, 10.5f, 0), 1e-3f));
    EXPECT_FALSE(TalmorExtensions::Approximately(engine::Quaternion::Euler(0, 10, 0),
                                                 engine::Quaternion::Euler(0, 40, 0), 1e-3f));
}

TEST(TalmorExtensionsTest, RandomPointStaysInTheBox) {
    engine::Random::Seed(5);
    // The second vector is the half size, so x runs from 1 - 0.5 to 1 + 0.5, and the zero depth
    // pins z to exactly 3.
    Bounds box{{1, 2, 3}, {0.5f, 1, 0}};
    for (int i = 0; i < 200; ++i) {
        Vector3 p = TalmorExtensions::RandomPoint(box);
        EXPECT_GE(p.x, 0.5f);
        EXPECT_LE(p.x, 1.5f);
        EXPECT_GE(p.y, 1.f);
        EXPECT_LE(p.y, 3.f);
        EXPECT_EQ(p.z, 3.f);
    }
}

TEST(UIUltiTest, ResizeKeepsThePivotPointInPlace) {
    RectOffsets offsets{{-50, -20}, {50, 20}};  // 100 x 40 around its anchors
    // The growth of 100 x 20 is split by the pivot. In x a quarter goes to the left, -50 - 25 =
    // -75, and the rest to the right, 50 + 75 = 125. In y the pivot is at the top, so all 20 go
    // downward.
    RectOffsets resized = UIUlti::SetSize(offsets, {0.25f, 1}, {100, 40}, {200, 60});
    EXPECT_EQ(resized.offsetMin, (Vector2{-75, -40}));
    EXPECT_EQ(resized.offsetMax, (Vector2{125, 20}));
}

TEST(BezierTest, EndsAtTheControlPointsAndBothFormsAgree) {
    Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    EXPECT_EQ(BezierMath::GetPoint(p0, p1, p2, p3, 0), p0);
    EXPECT_EQ(BezierMath::GetPoint(p0, p1, p2, p3, 1.5f), p3) << "t is clamped";
    for (float t : {0.1f, 0.5f, 0.8f}) {
        Vector3 a = BezierMath::GetPoint(p0, p1, p2, p3, t), b = BezierLerp::GetPoint(p0, p1, p2, p3, t);
        // The two forms round differently, so they are compared with a tolerance and not for
        // equality.
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
    }
    EXPECT_EQ(BezierMath::GetFirstDerivative(p0, p1, p2, p3, 0), (p1 - p0) * 3.f);
    // The end points have y = 0 and the inner ones weigh 0.375 each at the middle, so y is 2 *
    // 0.375 * 2 = 1.5.
    EXPECT_NEAR(BezierMath::GetPoint(p0, p1, p2, p3, 0.5f).y, 1.5f, 1e-6);
}
