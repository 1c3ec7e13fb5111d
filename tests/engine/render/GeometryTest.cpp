/*
 * Checks the geometry helpers that turn shapes into points and triangles: triangulation,
 * rounded-rectangle outlines and circle segment counts. Each polygon in a table goes through
 * Triangulate, and the returned indices are read in threes back into the same point list. Results
 * are judged by area, containment and bounds rather than by exact triangles or points, so another
 * valid split still passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Geometry.h"

using namespace engine;
using namespace engine::geometry;

namespace {

// Half the absolute cross product of two edges, so the winding of the triangle does not matter.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

struct PolygonCase {
    const char* name;
    std::vector<Vector2> points;
    float area;  // of the polygon, for the triangles to cover exactly
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages.
void PrintTo(const PolygonCase& c, std::ostream* os) {
    *os << c.name;
}

class TriangulateCases : public ::testing::TestWithParam<PolygonCase> {};

// The triangles must tile the polygon: their areas add up to its area, and none pokes out (a
// triangle's centroid always lies inside the polygon).
TEST_P(TriangulateCases, TrianglesTileThePolygon) {
    const auto& c = GetParam();
    auto indices = Triangulate(c.points);
    // Must stop the test here, since the loop reads three indices at a time.
    ASSERT_EQ(indices.size() % 3, 0u);
    // Neither check is enough alone: overlapping triangles can all have centroids inside, and a
    // stray triangle can make up the area of a gap.
    float sum = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        Vector2 a = c.points[indices[i]], b = c.points[indices[i + 1]], d = c.points[indices[i + 2]];
        sum += TriangleArea(a, b, d);
        Vector2 centroid = (a + b + d) / 3;
        EXPECT_TRUE(PolygonContains(c.points, centroid))
            << c.name << ": triangle " << i / 3 << " lies outside";
    }
    // The tolerance scales with the area, 0.7 for an area of 700, and never drops below 0.001.
    EXPECT_NEAR(sum, c.area, 1e-3f * std::max(1.f, c.area)) << c.name;
}

// Expected areas come from simple pieces: the arrow is a 30 by 22 box less a notch of 30 * 12 / 2,
// so 660 - 180 = 480.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulateCases,
    ::testing::Values(
        PolygonCase{"square_ccw", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        PolygonCase{"square_cw", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
        PolygonCase{"l_shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 400},
        PolygonCase{
            "u_shape", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 700},
        PolygonCase{"arrow_notch", {{-15, -10}, {15, -10}, {15, 12}, {0, 0}, {-15, 12}}, 480},
        PolygonCase{
            "star",
            {{0, 10}, {2, 3}, {9, 3}, {3, -1}, {6, -8}, {0, -3}, {-6, -8}, {-3, -1}, {-9, 3}, {-2, 3}},
            95},
        PolygonCase{
            "collinear_and_repeated", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulate, DegenerateInputGivesNothingAndEnds) {
    EXPECT_TRUE(Triangulate({}).empty());
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());  // all on one line
    EXPECT_TRUE(Triangulate({{4, 4}, {4, 4}, {4, 4}}).empty());
}

TEST(Outlines, RoundedRectStaysInsideItsRectAndClampsTheRadius) {
    Rect r{10, 20, 40, 10};
    auto outline = RoundedRectOutline(r, 50, 6);  // radius clamps to 5
    float area = std::fabs(SignedArea2(outline)) / 2;
    // Four corners of radius 5 cut (4 - pi) * 25, about 21.5, from 400; the slack of 2 allows for
    // arcs made of straight pieces.
    EXPECT_NEAR(area, 40 * 10 - (4 - kPi) * 25, 2.f);
    for (auto p : outline) {
        EXPECT_GE(p.x, r.x - 1e-3f);
        EXPECT_LE(p.x, r.xMax() + 1e-3f);
        EXPECT_GE(p.y, r.y - 1e-3f);
        EXPECT_LE(p.y, r.yMax() + 1e-3f);
    }
    EXPECT_GT(SignedArea2(outline), 0);  // counter-clockwise
    EXPECT_EQ(RoundedRectOutline(r, 0, 6).size(), 4u);
}

TEST(Outlines, CircleSegmentsGrowWithRadiusWithinBounds) {
    // Tiny and huge radii land on the limits, 12 and 128.
    EXPECT_EQ(CircleSegments(0.5f), 12);
    EXPECT_GT(CircleSegments(100), CircleSegments(20));
    EXPECT_EQ(CircleSegments(1e6f), 128);
}

}  // namespace
