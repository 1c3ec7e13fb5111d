/*
 * Checks the polygon helpers on plain point lists, with no runtime or physics world. Outlines of
 * known area are cut into convex pieces, whose areas must add up to the outline's and whose corner
 * counts must stay within limits. The remaining tests simplify, cross and split small shapes whose
 * answers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/physics/ShapeGeometry.h"

using namespace engine;
using namespace engine::geometry;

namespace {

float TotalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float sum = 0;
    for (auto& p : pieces) sum += PolygonArea(p);
    return sum;
}

struct OutlineCase {
    const char* name;
    std::vector<Vector2> outline;
    float area;
};

class Pieces : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Pieces, AreConvexSmallAndCoverTheOutline) {
    const auto& oc = GetParam();
    auto pieces = ConvexPieces(oc.outline, 8);
    // An outline without area passes with an empty list: the sum is 0 and the loop below has
    // nothing to check.
    EXPECT_NEAR(TotalArea(pieces), oc.area, 1e-3f);
    for (auto& p : pieces) {
        EXPECT_TRUE(IsConvex(p));
        EXPECT_LE(p.size(), 8u);
        EXPECT_GE(p.size(), 3u);
    }
}

std::vector<Vector2> Star() {
    std::vector<Vector2> pts;
    for (int i = 0; i < 20; ++i) {
        // Even points are tips at radius 2 and odd points are notches at radius 1, which makes the
        // outline concave at ten places.
        float r = i % 2 ? 1.f : 2.f;
        float a = 2 * kPi * static_cast<float>(i) / 20;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Convex already, but with 40 corners it is over the limit of eight and still has to be divided.
std::vector<Vector2> Disc(int n) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({std::cos(a), std::sin(a)});
    }
    return pts;
}

// The L is a 2 by 2 square less a 1 by 1 corner, so its area is 3, expected positive although the
// points run clockwise.
INSTANTIATE_TEST_SUITE_P(
    Outlines, Pieces,
    ::testing::Values(OutlineCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                      OutlineCase{"clockwise_L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3},
                      OutlineCase{"star", Star(), PolygonArea(Star())},
                      OutlineCase{"many_sided_disc", Disc(40), PolygonArea(Disc(40))},
                      OutlineCase{"flat", {{0, 0}, {1, 0}, {2, 0}}, 0},
                      OutlineCase{"two_points", {{0, 0}, {1, 1}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeGeometry, SimplifyKeepsTheShapeWithinTheTolerance) {
    std::vector<Vector2> stroke;
    // Odd points sit 0.004 off the line: inside the tolerance of 0.01 but outside that of 0.001,
    // which must therefore keep all the points.
    for (int i = 0; i <= 100; ++i) stroke.push_back({static_cast<float>(i) * 0.01f, (i % 2) * 0.004f});
    stroke.push_back({1, 1});
    auto simple = SimplifyPath(stroke, 0.01f);
    // Compares with stroke[100] itself, since 100 * 0.01f need not be exactly 1.
    EXPECT_EQ(simple, (std::vector<Vector2>{{0, 0}, stroke[100], {1, 1}}));
    EXPECT_EQ(SimplifyPath(stroke, 0.001f).size(), stroke.size());
    EXPECT_EQ(SimplifyPath({{0, 0}}, 1).size(), 1u);
}

TEST(ShapeGeometry, SplitAndCrossings) {
    std::vector<Vector2> box{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    // The crossings come in order from the segment's start, so the bottom edge is first.
    auto cross = SegmentCrossings(box, {0.6f, -1}, {0.6f, 2});
    ASSERT_EQ(cross.size(), 2u);
    EXPECT_NEAR(cross[0].y, 0, 1e-6f);
    EXPECT_NEAR(cross[1].y, 1, 1e-6f);
    std::vector<Vector2> left, right;
    SplitByLine(box, {0.6f, -1}, {0.6f, 2}, left, right);
    // Left is taken facing from the first point to the second, here upwards, so it is the 0.6 wide
    // part.
    EXPECT_NEAR(PolygonArea(left), 0.6f, 1e-5f);
    EXPECT_NEAR(PolygonArea(right), 1.4f, 1e-5f);
    EXPECT_TRUE(SegmentCrossings(box, {3, -1}, {3, 2}).empty());
}

}  // namespace
