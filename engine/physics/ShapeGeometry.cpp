/*
 * Polygon routines on plain point lists, built on the sign of one cross product. ConvexPieces
 * chains the most steps: it cleans the outline, turns it counter-clockwise, cuts it into index
 * triangles and then glues neighbours back together while the result stays convex.
 * SegmentCrossings and SplitByLine answer two sides of a cut, the first for a bounded segment and
 * the second for the endless line through the same two points. Nothing is kept between calls.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Geometry.h"

namespace engine::geometry {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the direction o to a,
// negative when right, zero when in line. With o (0,0), a (1,0) and b (0,1) it gives 1 * 1 - 0 * 0
// = 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated neighbours and corners that make no turn, so the triangulation sees a clean outline.
std::vector<Vector2> CleanOutline(const std::vector<Vector2>& outline) {
    std::vector<Vector2> pts;
    for (Vector2 p : outline) {
        // A NaN stored as the first point would make every later distance test false, so no
        // further point would be added.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || Vector2::Distance(pts.back(), p) > 1e-5f) pts.push_back(p);
    }
    while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= 1e-5f) pts.pop_back();
    // Removing a corner changes the turn at both its neighbours, so the scan starts again after
    // each removal. It ends because each restart has one point fewer. The result may have fewer
    // than three points, which the caller has to check.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero at i = 0.
            Vector2 prev = pts[(i + pts.size() - 1) % pts.size()], next = pts[(i + 1) % pts.size()];
            // The cross product divided by the distance from prev to next is the corner's height
            // above that line. The lower bound avoids a division by zero when prev and next
            // coincide; the cross product is then 0 too, so such a spike is removed.
            float scale = std::max(1e-6f, Vector2::Distance(prev, next));
            if (std::fabs(Cross(prev, pts[i], next)) / scale <= 1e-6f) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// Two counter-clockwise index polygons sharing the edge u->v (in p) and v->u (in q) as one.
bool MergeAcross(const std::vector<int>& p, const std::vector<int>& q, std::vector<int>& merged) {
    for (size_t i = 0; i < p.size(); ++i) {
        int u = p[i], v = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if (q[j] != v || q[(j + 1) % q.size()] != u) continue;
            merged.clear();
            // p from v around to u, then q's points strictly between u and v.
            for (size_t k = 0; k < p.size(); ++k) merged.push_back(p[(i + 1 + k) % p.size()]);
            // Starts at 2 because q[j] and q[j + 1] are v and u, already added from p. For p =
            // {0,1,2} and q = {0,2,3} the shared edge is 2->0, and the result is {0,1,2} followed
            // by 3.
            for (size_t k = 2; k < q.size(); ++k) merged.push_back(q[(j + k) % q.size()]);
            return true;
        }
    }
    return false;
}

std::vector<Vector2> ToPoints(const std::vector<int>& idx, const std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    out.reserve(idx.size());
    for (int i : idx) out.push_back(pts[static_cast<size_t>(i)]);
    return out;
}

// Marks the points to keep strictly between first and last, whose own marks the caller has set.
// The interior point farthest from the chord is kept if it exceeds the tolerance, and both halves
// are then treated the same way (Ramer-Douglas-Peucker).
void Simplify(const std::vector<Vector2>& pts, size_t first, size_t last, float tolerance,
              std::vector<bool>& keep) {
    if (last <= first + 1) return;
    Vector2 a = pts[first], b = pts[last];
    Vector2 ab = b - a;
    float length = ab.Length();
    float worst = -1;
    size_t worstIndex = first;
    for (size_t i = first + 1; i < last; ++i) {
        // Cross divided by the chord length is the distance to the line: for a (0,0), b (2,0) and
        // a point (1,0.1) it is 0.2 / 2 = 0.1. When the ends coincide, as in a closed stroke,
        // there is no line, so the distance to a is used.
        float d = length > 1e-9f ? std::fabs(Cross(a, b, pts[i])) / length : Vector2::Distance(a, pts[i]);
        if (d > worst) {
            worst = d;
            worstIndex = i;
        }
    }
    if (worst <= tolerance) return;
    keep[worstIndex] = true;
    // An interior point set worstIndex, so both ranges are shorter than this one and the recursion
    // ends.
    Simplify(pts, first, worstIndex, tolerance, keep);
    Simplify(pts, worstIndex, last, tolerance, keep);
}

}  // namespace

// Builds the hull as two chains over the sorted points (Andrew's monotone chain), the lower one
// from left to right and the upper one back again.
std::vector<Vector2> ConvexHull(const std::vector<Vector2>& points, float weld) {
    std::vector<Vector2> pts;
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        bool near = false;
        for (Vector2 q : pts)
            if (Vector2::Distance(p, q) <= weld) near = true;
        // Of a cluster within the weld distance the first point in input order stays. Each point
        // is compared with all those kept, so the cost grows with the square of the count.
        if (!near) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // The lower chain needs at most n places and the way back at most n - 1, so 2n are enough
    // while building.
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    // Popping on zero as well as on right turns removes points in the middle of a straight side:
    // (0,0), (1,0), (2,0) leaves the two ends.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The bound t stops the upper chain from popping the rightmost point, where the lower chain
    // ended.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The way back ends by adding the starting point again, so the last entry is cut off. Points
    // all on one line leave two here, which gives an empty result.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull.size() >= 3 ? hull : std::vector<Vector2>{};
}

// Looks at the turns alone, so the outline must already be simple and counter-clockwise; a
// clockwise square turns right at each corner and fails. The small negative limit lets rounding on
// straight corners pass.
bool IsConvex(const std::vector<Vector2>& points) {
    size_t n = points.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline, int maxVertices) {
    std::vector<Vector2> pts = CleanOutline(outline);
    if (pts.size() < 3 || std::fabs(SignedArea2(pts)) <= 1e-9f) return {};
    // Counter-clockwise order is what makes a positive cross product mean a convex corner in the
    // checks below.
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (static_cast<int>(pts.size()) <= maxVertices && IsConvex(pts)) return {pts};

    std::vector<int> triangles = Triangulate(pts);
    std::vector<std::vector<int>> pieces;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::vector<int> tri{triangles[i], triangles[i + 1], triangles[i + 2]};
        // MergeAcross finds a shared edge by its opposite direction in the two polygons, which
        // needs all triangles to wind the same way.
        if (Cross(pts[tri[0]], pts[tri[1]], pts[tri[2]]) < 0) std::swap(tri[1], tri[2]);
        pieces.push_back(tri);
    }
    // Joins neighbours while the union stays convex and small enough (Hertel-Mehlhorn).
    std::vector<int> merged;
    // A join changes piece i and shifts the indices after j, so both loops stop and the search
    // starts again. Each join removes one piece, so this ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < pieces.size() && !joined; ++i)
            for (size_t j = i + 1; j < pieces.size() && !joined; ++j) {
                // Two pieces sharing an edge have two corners in common: two triangles give 3 + 3
                // - 2 = 4 points. Testing this first avoids the costlier merge.
                if (pieces[i].size() + pieces[j].size() - 2 > static_cast<size_t>(maxVertices)) continue;
                if (!MergeAcross(pieces[i], pieces[j], merged)) continue;
                if (!IsConvex(ToPoints(merged, pts))) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<long>(j));
                joined = true;
            }
    }
    std::vector<std::vector<Vector2>> out;
    for (auto& piece : pieces) out.push_back(ToPoints(piece, pts));
    return out;
}

std::vector<Vector2> SimplifyPath(const std::vector<Vector2>& points, float tolerance) {
    if (points.size() <= 2) return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    // A negative tolerance counts as zero, which still drops points exactly on the line.
    Simplify(points, 0, points.size() - 1, std::max(0.f, tolerance), keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

// Solves a + d * t = p + e * s for each edge. For a (-1,0.5), b (3,0.5) and the edge (0,1) to
// (0,0), denom is -4, t is 0.25 and s is 0.5, so the crossing is (0,0.5).
std::vector<Vector2> SegmentCrossings(const std::vector<Vector2>& outline, Vector2 a, Vector2 b) {
    std::vector<std::pair<float, Vector2>> found;
    Vector2 d = b - a;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        Vector2 e = q - p;
        float denom = d.x * e.y - d.y * e.x;
        // A parallel edge has no single crossing, so an edge lying along the cut adds none itself;
        // its neighbours supply the corner points.
        if (std::fabs(denom) < 1e-12f) continue;
        Vector2 ap = p - a;
        float t = (ap.x * e.y - ap.y * e.x) / denom;  // along the segment
        float s = (ap.x * d.y - ap.y * d.x) / denom;  // along the edge
        // An edge owns its start but not its end, so a cut through a corner is not counted for
        // both edges meeting there. Rounding can still produce a pair, which the distance test
        // below folds into one.
        if (t < 0 || t > 1 || s < 0 || s >= 1) continue;
        found.push_back({t, a + d * t});
    }
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<Vector2> out;
    for (auto& [t, p] : found)
        if (out.empty() || Vector2::Distance(out.back(), p) > 1e-6f) out.push_back(p);
    return out;
}

// Each side comes back as one point list in the outline's order, however often the line crosses
// it. The outputs are cleared first, so neither may be the outline itself.
void SplitByLine(const std::vector<Vector2>& outline, Vector2 a, Vector2 b, std::vector<Vector2>& left,
                 std::vector<Vector2>& right) {
    left.clear();
    right.clear();
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % n];
        float sp = Cross(a, b, p), sq = Cross(a, b, q);
        // A point exactly on the line belongs to both sides, which is why the crossing test below
        // asks for strictly opposite signs.
        if (sp >= 0) left.push_back(p);
        if (sp <= 0) right.push_back(p);
        if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
            // The two values are proportional to the distances from the line: with sp = 1 and sq =
            // -3 the cut lies 1 / 4 of the way from p to q.
            Vector2 cut = p + (q - p) * (sp / (sp - sq));
            left.push_back(cut);
            right.push_back(cut);
        }
    }
}

float PolygonArea(const std::vector<Vector2>& outline) {
    return std::fabs(SignedArea2(outline)) * 0.5f;
}

}  // namespace engine::geometry
