// The cutting game's measures and the cut line's geometry, headless: the percentages and kilograms
// shown (with shares that floats give a hair short), the left and lower piece chosen from pieces in
// either order, and the points of a stripped cut line.
#include <gtest/gtest.h>

#include "games/arcade/cut_half/Cut50Manager.h"
#include "games/arcade/cut_half/LinearController.h"

namespace {

struct HalvesCase {
    double leftMass;
    int shown;
    bool wins;
};

TEST(CutHalfRules, HalvesShowTheLeftShareCutTowardZeroAndWinFrom48To52) {
    const HalvesCase cases[] = {
        {0.4799, 47, false}, {0.5201, 52, true},   {0.48, 48, true},  {0.52, 52, true},
        {0.5299, 52, true},  {0.47999998, 48, true}, {0.53, 53, false}, {0.4, 40, false},
    };
    for (const HalvesCase& c : cases) {
        const int percent = Cut50Manager::PercentOf(c.leftMass);
        EXPECT_EQ(percent, c.shown) << c.leftMass;
        EXPECT_EQ(Cut50Manager::IsHalfWin(percent), c.wins) << c.leftMass;
        // The right text counts to the rest: both decide alike.
        EXPECT_EQ(Cut50Manager::IsHalfWin(100 - percent), c.wins) << c.leftMass;
    }
    // A float share: 0.48f is below 0.48 in double, and still shows 48.
    EXPECT_EQ(Cut50Manager::PercentOf(static_cast<double>(0.48f)), 48);
    EXPECT_EQ(Cut50Manager::PercentOf(static_cast<double>(0.47999998f)), 48);
}

TEST(CutHalfRules, WeightShowsWholeKilogramsCutTowardZero) {
    const std::pair<double, int> cases[] = {{3.99, 3}, {2.99, 2}, {2.9999998, 3}, {3.0, 3}, {0.5, 0}, {5.99, 5}};
    for (auto [mass, kilograms] : cases) EXPECT_EQ(Cut50Manager::WholeKilograms(mass), kilograms) << mass;
    EXPECT_EQ(Cut50Manager::WholeKilograms(static_cast<double>(2.9999998f)), 3);
}

TEST(CutHalfRules, TheLeftAndLowerPiecesWhicheverOrderTheyComeIn) {
    // The reach is the x (or y) of each piece's closest point to far left (or far below).
    EXPECT_EQ(Cut50Manager::LeftPiece(-3, 0.5f), 0);
    EXPECT_EQ(Cut50Manager::LeftPiece(0.5f, -3), 1);
    EXPECT_EQ(Cut50Manager::LeftPiece(-1, -1), 0);  // a tie keeps the order
    EXPECT_EQ(Cut50Manager::LowerPiece(-6, -2), 0);
    EXPECT_EQ(Cut50Manager::LowerPiece(-2, -6), 1);
    EXPECT_EQ(Cut50Manager::LowerPiece(-6, -6), 1);  // a tie takes the second
}

struct VerticesCase {
    const char* name;
    float length, spacing;
    size_t points;
};

TEST(CutHalfRules, StrippedLineVerticesBelowAtAndAboveTheLengthAndAtTheCap) {
    const VerticesCase cases[] = {
        {"spacing_below_length", 10, 3, 4},   // 0, 3, 6 and the end (9 lies within a spacing of it)
        {"spacing_at_length", 10, 10, 1},     // only the end
        {"spacing_above_length", 10, 12, 1},  // only the end
        {"capped", 1000, 1, 152},             // 151 steps, then the end
    };
    for (const VerticesCase& c : cases) {
        const Linear::Segment segment{{0, 0}, {c.length, 0}};
        const auto points = Linear::Controller::GetLinearVertices(segment, c.spacing);
        ASSERT_EQ(points.size(), c.points) << c.name;
        EXPECT_FLOAT_EQ(points.front().x, c.points > 1 ? 0.f : c.length) << c.name;
        EXPECT_FLOAT_EQ(points.back().x, c.length) << c.name;
        for (size_t i = 1; i + 1 < points.size(); ++i)
            EXPECT_NEAR(points[i].x - points[i - 1].x, c.spacing, 1e-3f) << c.name;
    }
}

TEST(CutHalfRules, SnappingLengthensTheSegmentAtBothEnds) {
    const Linear::Segment snapped = Linear::Slicing::Snap({{0, -5}, {0, 5}}, 1);
    EXPECT_FLOAT_EQ(snapped.a.y, -6);
    EXPECT_FLOAT_EQ(snapped.b.y, 6);
    const Linear::Segment point = Linear::Slicing::Snap({{2, 2}, {2, 2}}, 1);
    EXPECT_FLOAT_EQ(point.a.x, 2);
}

}  // namespace
