#pragma once
// Pure shape geometry shared by the painters and the world renderers: outlines for rounded shapes and
// triangulation of simple polygons. Kept free of SDL so it can be tested on its own.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine::geometry {

// Segments for a full circle of this radius in pixels: enough that the edge looks round, few enough
// that hundreds of small dots stay cheap.
int CircleSegments(float radiusPx);

// Counter-clockwise outline of an ellipse around `center`.
std::vector<Vector2> EllipseOutline(Vector2 center, float radiusX, float radiusY, int segments);

// Counter-clockwise outline of a rectangle with round corners; the radius is clamped to half the
// shorter side, and a radius of 0 gives the four corners.
std::vector<Vector2> RoundedRectOutline(const Rect& rect, float radius, int segmentsPerCorner);

// Twice the signed area: positive for counter-clockwise points (y up).
float SignedArea2(const std::vector<Vector2>& points);

// Triangles (index triples into `points`) covering a simple polygon, convex or concave, in either
// winding, by ear clipping. Fewer than three usable points give none; degenerate input never hangs.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

// Point inside a simple polygon (even-odd rule).
bool PolygonContains(const std::vector<Vector2>& points, Vector2 p);

bool TriangleContains(Vector2 a, Vector2 b, Vector2 c, Vector2 p);

}  // namespace engine::geometry
