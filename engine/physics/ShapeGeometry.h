#pragma once
// Polygon work for colliders and slicing: convex hulls, splitting an outline into convex pieces,
// simplifying a path, cutting along a line. Pure functions, tested on their own.
#include <vector>

#include "engine/core/Math.h"

namespace engine::geometry {

// The convex hull, counter-clockwise, without collinear points; points closer than `weld` count as one.
std::vector<Vector2> ConvexHull(const std::vector<Vector2>& points, float weld);

// Whether a counter-clockwise polygon is convex (collinear corners allowed).
bool IsConvex(const std::vector<Vector2>& points);

// Convex, counter-clockwise pieces of at most `maxVertices` points covering a simple outline (either
// winding, concave too). Repeated and collinear points are dropped first; an outline with no area gives
// no pieces.
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline, int maxVertices = 8);

// Drops the points that lie within `tolerance` of the line through their neighbours (keeping both ends),
// so a drawn stroke becomes a few points of the same shape.
std::vector<Vector2> SimplifyPath(const std::vector<Vector2>& points, float tolerance);

// Where a segment crosses a closed outline's edges, in order from `a` toward `b`.
std::vector<Vector2> SegmentCrossings(const std::vector<Vector2>& outline, Vector2 a, Vector2 b);

// The parts of a closed outline on the left and on the right of the line through a and b.
void SplitByLine(const std::vector<Vector2>& outline, Vector2 a, Vector2 b, std::vector<Vector2>& left,
                 std::vector<Vector2>& right);

// Absolute area of a closed outline.
float PolygonArea(const std::vector<Vector2>& outline);

}  // namespace engine::geometry
