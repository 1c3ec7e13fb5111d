/*
 * Draws a renderer only inside or only outside the masks that apply to it, by cutting geometry
 * instead of using a stencil. A mask builds its area in local coordinates as convex pieces,
 * OnScreen projects them for a camera and caches the result, and DrawWithMasks hands the renderer
 * a MaskingPainter that cuts each triangle against those areas before passing it on. The cutting
 * rests on convex, counter-clockwise pieces. Registry and Cache are shared by the masks and keyed
 * by their addresses, so constructor and destructor keep them in step.
 */
#include "engine/render/SpriteMask.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/render/Geometry.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/WorldRenderer.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

using Polygon = std::vector<Vector2>;
using Shape = std::vector<Vertex>;  // a convex polygon with colours and picture coordinates

// Pointers to the masks in existence, in order of construction and not owned: the constructor adds
// one and the destructor takes it out.
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> masks;
    return masks;
}

// The finest grid a picture's alpha is read at: a larger picture is read in blocks of pixels.
constexpr int kMaxPictureCells = 128;
// Local outlines of round areas: fine enough that the edge stays round at full-screen sizes.
constexpr int kCircleSegments = 96;
constexpr int kCornerSegments = 16;

// Twice the signed area of the triangle, positive when c lies left of a -> b with y up: (0,0),
// (1,0), (0,1) gives 1. Divided by the length of a -> b it is c's distance from the line.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// KeepLeft takes the left of an edge as the inside, so an outline that is to cut others has to go
// through here first; a clockwise one would keep the wrong side.
Polygon CounterClockwise(Polygon polygon) {
    if (geometry::SignedArea2(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// Every turn must go the same way round. Turns of almost nothing are skipped, so repeated points
// and points along a straight edge do not decide the matter.
bool IsConvex(const Polygon& polygon) {
    int sign = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        float c = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Andrew's monotone chain: the points sorted from left to right give the lower outline, then the
// way back gives the upper one. A turn of 0 is popped as well, so no corner of the hull lies in
// the middle of a straight side.
Polygon ConvexHull(Polygon points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    Polygon hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The limit `lower` keeps the way back from popping corners of the finished lower outline.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which is already in hull[0], so the last entry is
    // dropped.
    hull.resize(k - 1);
    return hull;
}

// ---- cutting polygons (plain points, for areas; vertices, for what is drawn) ----

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
// A corner made by a cut takes colour and picture coordinates at the same fraction as its
// position, so gradients and textures run on unbroken across the pieces.
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv, b.uv, t)};
}
// The two At overloads, like the two Lerps, let one cutting template serve plain points and full
// vertices.
Vector2 At(Vector2 p) {
    return p;
}
Vector2 At(const Vertex& v) {
    return v.position;
}

// The part of a convex polygon left of the directed line a -> b (inside, for a counter-clockwise edge).
template <class P>
std::vector<P> KeepLeft(const std::vector<P>& polygon, Vector2 a, Vector2 b) {
    std::vector<P> out;
    out.reserve(polygon.size() + 1);
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const P& p = polygon[i];
        const P& q = polygon[(i + 1) % n];
        // Both values grow with the distance from the line, so dp / (dp - dq) is how far along p
        // -> q the crossing lies: dp = 3 and dq = -1 give 0.75. The signs differ when it is used,
        // so the divisor is not 0. A point on the line counts as inside.
        float dp = Cross(a, b, At(p)), dq = Cross(a, b, At(q));
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) out.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    // With fewer than three corners nothing is left to fill; callers need only ask whether the
    // result is empty.
    if (out.size() < 3) out.clear();
    return out;
}

// An edge of no length has a Cross of 0 for every point, so KeepLeft would keep the whole polygon
// on both sides, and Subtract would then put out a part that is not outside at all. Callers skip
// the edge when this returns false.
bool Edge(const Polygon& convex, size_t i, Vector2& a, Vector2& b) {
    a = convex[i], b = convex[(i + 1) % convex.size()];
    return (b - a).Length() > 1e-6f;  // a repeated point is no edge
}

// Cuts the polygon by one edge of `convex` after another (Sutherland-Hodgman). `convex` must run
// counter-clockwise; a convex polygon stays convex, so the result can be drawn as a fan.
template <class P>
std::vector<P> Intersect(std::vector<P> polygon, const Polygon& convex) {
    Vector2 a, b;
    for (size_t i = 0, n = convex.size(); i < n && !polygon.empty(); ++i)
        if (Edge(convex, i, a, b)) polygon = KeepLeft(polygon, a, b);
    return polygon;
}

// A convex polygon less a convex one: disjoint convex pieces, one per edge the polygon reaches past.
template <class P>
void Subtract(std::vector<P> polygon, const Polygon& convex, std::vector<std::vector<P>>& out) {
    if (convex.size() < 3) {
        out.push_back(std::move(polygon));
        return;
    }
    Vector2 a, b;
    // Each edge splits off what lies beyond it, and only the remainder meets the next edge, which
    // keeps the pieces apart. A square of side 4 less a centred one of side 2 gives strips of area
    // 4, 3, 3 and 2, together 16 - 4 = 12. What is left at the end lies inside `convex` and is
    // dropped.
    for (size_t i = 0, n = convex.size(); i < n && !polygon.empty(); ++i) {
        if (!Edge(convex, i, a, b)) continue;
        auto beyond = KeepLeft(polygon, b, a);
        if (!beyond.empty()) out.push_back(std::move(beyond));
        polygon = KeepLeft(polygon, a, b);
    }
}

Rect Bounds(const Polygon& polygon) {
    if (polygon.empty()) return {};
    float x0 = polygon[0].x, x1 = x0, y0 = polygon[0].y, y1 = y0;
    for (Vector2 p : polygon) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
template <class P>
Rect BoundsOf(const std::vector<P>& polygon) {
    Polygon points;
    points.reserve(polygon.size());
    for (const P& p : polygon) points.push_back(At(p));
    return Bounds(points);
}
// Shared borders count as touching, so this only rules out pairs that are clearly apart; the exact
// cut decides the others.
bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// ---- an area on the screen ----

struct Piece {
    Polygon points;
    Rect box;
};

// `pieces` is what the mask covers, `hull` a convex outline round them, and `rest` the gaps inside
// the hull that are not covered. Pieces and rest are meant to fill the hull without overlapping:
// Split takes the outside as everything beyond the hull plus `rest`, and an overlap would be drawn
// twice.
struct ScreenArea {
    std::vector<Piece> pieces;
    Piece hull;
    std::vector<Piece> rest;
};

// Pieces of no area (seen edge on, or a sliver of a triangulation) cover nothing.
bool HasArea(const Polygon& points) {
    return points.size() >= 3 && std::fabs(geometry::SignedArea2(points)) > 1e-6f;
}

Piece MakePiece(Polygon points) {
    Piece piece{CounterClockwise(std::move(points)), {}};
    piece.box = Bounds(piece.points);
    return piece;
}

// The part of `shape` inside the area (appended to `inside`, when asked) and outside it.
template <class P>
void Split(const std::vector<P>& shape, const Rect& box, const ScreenArea& area,
           std::vector<std::vector<P>>* inside, std::vector<std::vector<P>>& outside) {
    // Clear of the hull means clear of every piece, so the shape passes on uncut.
    if (!Touch(box, area.hull.box)) {
        outside.push_back(shape);
        return;
    }
    if (inside)
        for (const Piece& piece : area.pieces) {
            if (!Touch(box, piece.box)) continue;
            auto part = Intersect(shape, piece.points);
            if (!part.empty()) inside->push_back(std::move(part));
        }
    // Outside comes in two parts: beyond the hull, and in the gaps. Subtracting the pieces one by
    // one would give the same area in many more slivers.
    Subtract(shape, area.hull.points, outside);
    for (const Piece& piece : area.rest) {
        if (!Touch(box, piece.box)) continue;
        auto part = Intersect(shape, piece.points);
        if (!part.empty()) outside.push_back(std::move(part));
    }
}

Polygon Positions(const std::vector<Vertex>& shape) {
    Polygon points;
    points.reserve(shape.size());
    for (const Vertex& v : shape) points.push_back(v.position);
    return points;
}

// The part of a convex polygon outside a convex polygon inside it (touching its edges or not), as
// triangles between the two outlines: swept round a point of the inner one, each step joins the next
// corner of whichever outline comes first. Only the corners of the two are used.
void Ring(const Shape& outerCorners, const Shape& inner, std::vector<Vertex>& out) {
    Vector2 centre;
    for (const Vertex& v : inner) centre = centre + v.position;
    centre = centre / static_cast<float>(inner.size());
    // The outer outline with the inner corners that lie on its edges, in order along each edge.
    Shape outer;
    // An inner corner that lies on an outer edge, as a cut leaves them, becomes a corner of the
    // outer outline too. Otherwise a triangle's side would run past it and the rasteriser could
    // leave a crack there.
    for (size_t k = 0, n = outerCorners.size(); k < n; ++k) {
        const Vertex& a = outerCorners[k];
        const Vertex& b = outerCorners[(k + 1) % n];
        Vector2 along = b.position - a.position;
        float length2 = Vector2::Dot(along, along);
        outer.push_back(a);
        std::vector<std::pair<float, const Vertex*>> onEdge;
        for (const Vertex& v : inner) {
            if (length2 <= 0) break;
            Vector2 d = v.position - a.position;
            float t = Vector2::Dot(d, along) / length2;
            float off = std::fabs(along.x * d.y - along.y * d.x) / std::sqrt(length2);
            // The corner may be 0.001 off the edge, to allow for rounding; the ends are left out
            // because outerCorners already has them.
            if (off < 1e-3f && t > 1e-6f && t < 1 - 1e-6f) onEdge.push_back({t, &v});
        }
        std::sort(onEdge.begin(), onEdge.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [t, v] : onEdge) outer.push_back(*v);
    }
    // Angles are taken from the first inner corner and brought into 0 to 2 pi, so both outlines
    // can be swept from the same start.
    const float reference = std::atan2(inner[0].position.y - centre.y, inner[0].position.x - centre.x);
    auto angle = [&](const Vertex& v) {
        float a = std::atan2(v.position.y - centre.y, v.position.x - centre.x) - reference;
        while (a < 0) a += 2 * kPi;
        while (a >= 2 * kPi) a -= 2 * kPi;
        return a;
    };
    std::vector<float> innerAngles, outerAngles;
    for (const Vertex& v : inner) innerAngles.push_back(angle(v));
    innerAngles[0] = 0;
    // Rounding can put a corner near the full turn back at about 0; adding a turn keeps the angles
    // rising, which the merge below needs.
    for (size_t i = 1; i < innerAngles.size(); ++i)
        if (innerAngles[i] < innerAngles[i - 1]) innerAngles[i] += 2 * kPi;  // counter-clockwise, once round
    size_t start = 0;
    for (size_t i = 0; i < outer.size(); ++i) {
        outerAngles.push_back(angle(outer[i]));
        if (outerAngles[i] < outerAngles[start]) start = i;
    }
    // The outer outline starts at its smallest angle, and its angles are turned along with it so
    // the two lists still match.
    std::rotate(outer.begin(), outer.begin() + static_cast<long>(start), outer.end());
    std::rotate(outerAngles.begin(), outerAngles.begin() + static_cast<long>(start), outerAngles.end());
    for (size_t i = 1; i < outerAngles.size(); ++i)
        if (outerAngles[i] < outerAngles[i - 1]) outerAngles[i] += 2 * kPi;
    const size_t n = outer.size(), m = inner.size();
    auto emit = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        if (std::fabs(geometry::SignedArea2({a.position, b.position, c.position})) > 1e-6f)
            out.insert(out.end(), {a, b, c});
    };
    // A merge of two sorted lists: each step makes one triangle from the current corner of both
    // outlines and the next corner of whichever comes first by angle. Three outer and four inner
    // corners take seven steps. Once one outline is used up the other supplies the remaining
    // steps, and the modulo closes the ring onto the first corners.
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        const Vertex& o = outer[i % n];
        const Vertex& v = inner[j % m];
        float nextOuter = i + 1 < n ? outerAngles[i + 1] : outerAngles[0] + 2 * kPi;
        float nextInner = j + 1 < m ? innerAngles[j + 1] : 2 * kPi;
        if (j >= m || (i < n && nextOuter <= nextInner)) {
            emit(o, outer[(i + 1) % n], v);
            ++i;
        } else {
            emit(o, inner[(j + 1) % m], v);
            ++j;
        }
    }
}

// ---- the painter that cuts every call ----

class MaskingPainter : public Painter {
public:
    // Fills are turned into triangles, cut by Cut and passed on through the target's
    // FillTriangles, while text is drawn under clips. Clear and the clip calls go straight to the
    // target, uncut. The painter and the list of areas are held by reference and must outlive this
    // object.
    MaskingPainter(Painter& target, const std::vector<const ScreenArea*>& areas, bool inside)
        : target_(target), areas_(areas), inside_(inside) {}

    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    void Clear(Color color) override { target_.Clear(color); }
    void FillQuad(const Vector2 corners[4], Color color) override {
        FillOutline({corners[0], corners[1], corners[2], corners[3]}, color);
    }
    void FillRoundedRect(const Rect& rect, float radius, Color color) override {
        // A quarter of a full circle's segments for each corner, within 2 and 24: 64 segments give
        // 16.
        int perCorner = std::clamp(geometry::CircleSegments(radius) / 4, 2, 24);
        FillOutline(geometry::RoundedRectOutline(rect, radius, perCorner), color);
    }
    void FillCircle(Vector2 center, float radius, Color color) override {
        FillOutline(geometry::EllipseOutline(center, radius, radius, geometry::CircleSegments(radius)),
                    color);
    }
    void FillEllipse(const Rect& bounds, Color color) override {
        // Written as "not greater than 0" so that a size that is not a number is turned away as
        // well.
        if (!(bounds.width > 0) || !(bounds.height > 0)) return;
        float r = std::max(bounds.width, bounds.height) / 2;
        FillOutline(geometry::EllipseOutline(bounds.center(), bounds.width / 2, bounds.height / 2,
                                             geometry::CircleSegments(r)),
                    color);
    }
    void FillPolygon(const std::vector<Vector2>& points, Color color) override {
        // The points may form a concave outline, for which the fan in FillOutline would be wrong,
        // so they are triangulated first.
        std::vector<int> indices = geometry::Triangulate(points);
        std::vector<Vertex> triangles;
        triangles.reserve(indices.size());
        for (int i : indices) triangles.push_back({points[i], color, {}});
        FillTriangles(triangles);
    }
    void FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite = {}) override {
        std::vector<Vertex> out;
        for (size_t i = 0; i + 2 < vertices.size(); i += 3)
            Cut({vertices[i], vertices[i + 1], vertices[i + 2]}, out);
        if (!out.empty()) target_.FillTriangles(out, sprite);
    }
    void DrawLine(Vector2 a, Vector2 b, float width, Color color) override {
        Vector2 along = b - a;
        float length = along.Length();
        if (!(width > 0) || length < 1e-4f) return;
        // Half the width, at right angles to the line: from (0,0) to (4,0) with width 2 it is
        // (0,4) * 0.25 = (0,1), and the quad reaches from -1 to 1.
        Vector2 side = Vector2{-along.y, along.x} * (width / 2 / length);
        FillOutline({a - side, b - side, b + side, a + side}, color);
    }
    bool DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) override {
        // A missing sprite is reported before any cutting. Once it exists the answer is true even
        // if the mask hides all of it, so a caller does not take a hidden sprite for a missing
        // one.
        if (!target_.HasSprite(sprite)) return false;
        float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
        std::vector<Vertex> out;
        Cut({{corners[0], tint, {u0, v0}}, {corners[1], tint, {u1, v0}}, {corners[2], tint, {u1, v1}}}, out);
        Cut({{corners[0], tint, {u0, v0}}, {corners[2], tint, {u1, v1}}, {corners[3], tint, {u0, v1}}}, out);
        if (!out.empty()) target_.FillTriangles(out, sprite);
        return true;
    }
    bool HasSprite(const std::string& sprite) override { return target_.HasSprite(sprite); }
    Vector2 SpriteSize(const std::string& sprite) override { return target_.SpriteSize(sprite); }
    Vector2 MeasureText(const std::string& utf8, float sizePx, bool bold) override {
        return target_.MeasureText(utf8, sizePx, bold);
    }
    // Text is drawn whole under clips: one per run of pixel rows that the areas cut alike.
    void DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color color, bool bold) override {
        Vector2 size = target_.MeasureText(utf8, sizePx, bold);
        // y is up, so the text hangs down from topLeft.y; rounding outward takes in rows it only
        // partly reaches.
        int row0 = static_cast<int>(std::floor(topLeft.y - size.y)),
            row1 = static_cast<int>(std::ceil(topLeft.y));
        float x0 = std::floor(topLeft.x), x1 = std::ceil(topLeft.x + size.x);
        std::vector<std::pair<int, int>> previous;
        int runStart = row0;
        // Draws the run of rows from runStart up to rowEnd, once for each span. It must run before
        // `previous` and runStart change; rows where nothing shows have no spans and draw nothing.
        auto flush = [&](int rowEnd) {
            for (auto [a, b] : previous) {
                target_.PushClip({static_cast<float>(a), static_cast<float>(runStart),
                                  static_cast<float>(b - a), static_cast<float>(rowEnd - runStart)});
                target_.DrawText(utf8, topLeft, sizePx, color, bold);
                target_.PopClip();
            }
        };
        for (int row = row0; row < row1; ++row) {
            // Each row is judged at its centre. Rows 10 to 29 with equal spans become one clip 20
            // pixels high instead of twenty separate draws.
            auto spans = RowSpans(static_cast<float>(row) + 0.5f, x0, x1);
            if (spans != previous) {
                flush(row);
                previous = std::move(spans);
                runStart = row;
            }
        }
        // The loop flushes only when the spans change, so the last run is still waiting here.
        flush(row1);
    }
    void PushClip(const Rect& rect) override { target_.PushClip(rect); }
    void PopClip() override { target_.PopClip(); }

private:
    void FillOutline(const Polygon& outline, Color color) {
        if (outline.size() < 3) return;
        // A fan round corner 0, right only for a convex outline: n corners give n - 2 triangles.
        std::vector<Vertex> triangles;
        for (size_t i = 1; i + 1 < outline.size(); ++i)
            triangles.insert(triangles.end(),
                             {{outline[0], color, {}}, {outline[i], color, {}}, {outline[i + 1], color, {}}});
        FillTriangles(triangles);
    }

    // One triangle cut to what shows, appended as triangles. Each area takes what falls inside it, so
    // overlapping areas never draw a part twice.
    void Cut(Shape triangle, std::vector<Vertex>& out) const {
        // Ring sweeps counter-clockwise and the cut part keeps the triangle's direction, so a
        // clockwise triangle is turned round. Swapping whole vertices keeps colours and picture
        // coordinates with their corners.
        if (geometry::SignedArea2({triangle[0].position, triangle[1].position, triangle[2].position}) < 0)
            std::swap(triangle[1], triangle[2]);
        // One convex area (a circle, a rectangle): the part outside it is triangulated on the corners
        // of the part inside, with no vertex in the middle of another piece's edge, so the rasteriser
        // leaves no crack between the pieces.
        if (areas_.size() == 1 && areas_[0]->pieces.size() == 1 && areas_[0]->rest.empty()) {
            const ScreenArea& area = *areas_[0];
            Shape inner = Touch(BoundsOf(triangle), area.hull.box)
                              ? Intersect(triangle, area.pieces[0].points)
                              : Shape{};
            // A triangle that merely touches the area can leave an intersection without surface.
            // It counts as none, so the triangle is drawn whole and Ring does not sweep round a
            // flat outline.
            if (!inner.empty() && std::fabs(geometry::SignedArea2(Positions(inner))) < 1e-6f) inner.clear();
            if (inside_) {
                for (size_t i = 1; i + 1 < inner.size(); ++i)
                    out.insert(out.end(), {inner[0], inner[i], inner[i + 1]});
            } else if (inner.empty()) {
                out.insert(out.end(), triangle.begin(), triangle.end());
            } else {
                Ring(triangle, inner, out);
            }
            return;
        }
        // `remaining` is what no area so far has covered, and each area in turn cuts it further.
        // For drawing inside, the covered parts are gathered in `shown`; for drawing outside, what
        // remains after the last area is the result.
        std::vector<Shape> remaining{std::move(triangle)}, shown, next;
        for (size_t m = 0; m < areas_.size() && !remaining.empty(); ++m) {
            next.clear();
            for (const Shape& shape : remaining)
                Split(shape, BoundsOf(shape), *areas_[m], inside_ ? &shown : nullptr, next);
            std::swap(remaining, next);
        }
        if (!inside_) shown = std::move(remaining);
        for (const Shape& shape : shown)
            for (size_t i = 1; i + 1 < shape.size(); ++i)
                out.insert(out.end(), {shape[0], shape[i], shape[i + 1]});
    }

    // Where a horizontal line crosses the areas: whole-pixel spans of what shows within [x0, x1].
    std::vector<std::pair<int, int>> RowSpans(float y, float x0, float x1) const {
        // The same bookkeeping as in Cut, on one line: `remaining` shrinks from area to area and
        // `shown` gathers the covered stretches.
        std::vector<std::pair<float, float>> remaining{{x0, x1}}, shown;
        for (const ScreenArea* area : areas_) {
            std::vector<std::pair<float, float>> cover;
            for (const Piece& piece : area->pieces) {
                if (y < piece.box.y || y > piece.box.yMax()) continue;
                float lo = INFINITY, hi = -INFINITY;
                for (size_t i = 0, n = piece.points.size(); i < n; ++i) {
                    Vector2 p = piece.points[i], q = piece.points[(i + 1) % n];
                    // An end exactly on the line counts as below it, so a corner is not met twice.
                    // Level edges are skipped here too, which keeps the division below from
                    // dividing by 0.
                    if ((p.y <= y) == (q.y <= y)) continue;
                    float x = p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x);
                    lo = std::min(lo, x), hi = std::max(hi, x);
                }
                if (lo < hi) cover.push_back({lo, hi});
            }
            // The walk below moves from left to right only, so the covered stretches must be in
            // order.
            std::sort(cover.begin(), cover.end());
            std::vector<std::pair<float, float>> outside;
            for (auto [a, b] : remaining) {
                // `at` is how far the stretch has been dealt with. For 0 to 10 covered by 2 to 4
                // and 3 to 6, outside gets 0 to 2 and 6 to 10, and shown gets 2 to 4 and 4 to 6,
                // without the overlap.
                float at = a;
                for (auto [c, d] : cover) {
                    if (d <= at || c >= b) continue;
                    if (c > at) outside.push_back({at, c});
                    if (inside_) shown.push_back({std::max(at, c), std::min(b, d)});
                    at = std::max(at, d);
                }
                if (at < b) outside.push_back({at, b});
            }
            remaining = std::move(outside);
        }
        if (!inside_) shown = std::move(remaining);
        std::sort(shown.begin(), shown.end());
        std::vector<std::pair<int, int>> spans;
        for (auto [a, b] : shown) {
            // Rounded to the nearest pixel edges; a span that rounds to nothing is dropped. Spans
            // that meet are joined, 2 to 4 and 4 to 6 becoming 2 to 6, so the text is drawn under
            // one clip and no pixel lies in two.
            int ia = static_cast<int>(std::lround(a)), ib = static_cast<int>(std::lround(b));
            if (ib <= ia) continue;
            if (!spans.empty() && spans.back().second >= ia)
                spans.back().second = std::max(spans.back().second, ib);
            else
                spans.push_back({ia, ib});
        }
        return spans;
    }

    Painter& target_;
    const std::vector<const ScreenArea*>& areas_;
    bool inside_;
};

// ---- local areas ----

SpriteMask::Area ConvexArea(Polygon outline) {
    // One piece that is also the hull, with `rest` left empty: this is the form Cut looks for when
    // it takes its single-area path.
    SpriteMask::Area area;
    area.hull = CounterClockwise(std::move(outline));
    area.pieces.push_back(area.hull);
    return area;
}

SpriteMask::Area PolygonArea(const Polygon& points) {
    // An empty area covers nothing, and DrawWithMasks passes over it.
    if (points.size() < 3) return {};
    if (IsConvex(points)) return ConvexArea(points);
    SpriteMask::Area area;
    std::vector<int> indices = geometry::Triangulate(points);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Polygon triangle{points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]};
        if (std::fabs(geometry::SignedArea2(triangle)) > 1e-9f)
            area.pieces.push_back(CounterClockwise(triangle));
    }
    area.hull = CounterClockwise(ConvexHull(points));
    // Starts as the whole hull and loses each triangle in turn, leaving the notches. An L of area
    // 3, a 2 by 2 square without one quarter, has a hull of 3.5 and keeps the triangle of 0.5
    // across its notch.
    std::vector<Polygon> rest{area.hull};
    for (const Polygon& piece : area.pieces) {
        std::vector<Polygon> next;
        for (const Polygon& part : rest) {
            if (!Touch(Bounds(part), Bounds(piece))) {
                next.push_back(part);
                continue;
            }
            Subtract(part, piece, next);
        }
        rest = std::move(next);
    }
    area.rest = std::move(rest);
    return area;
}

// Runs of cells in each row, merged down the rows while a run keeps its ends: upright rectangles.
struct CellRect {
    int x0, x1, y0, y1;  // cells, y counted down from the picture's top
};
std::vector<CellRect> RowRects(const std::vector<uint8_t>& cells, int columns, int rows, bool covered) {
    std::vector<CellRect> done;
    // Rectangles that reach down to the row above, keyed by their two ends. A run with the same
    // ends takes its rectangle over into `next`; those left behind have ended and are done.
    std::map<std::pair<int, int>, CellRect> open;
    // One pass beyond the last row finds no runs, so it closes the rectangles still open. Rows 10,
    // 10, 11 give one rectangle 1 wide over two rows and one 2 wide over the third.
    for (int y = 0; y <= rows; ++y) {
        std::map<std::pair<int, int>, CellRect> next;
        if (y < rows)
            for (int x = 0; x < columns;) {
                if ((cells[static_cast<size_t>(y) * columns + x] != 0) != covered) {
                    ++x;
                    continue;
                }
                int start = x;
                while (x < columns && (cells[static_cast<size_t>(y) * columns + x] != 0) == covered) ++x;
                auto it = open.find({start, x});
                CellRect rect = it != open.end() ? it->second : CellRect{start, x, y, y};
                if (it != open.end()) open.erase(it);
                rect.y1 = y + 1;
                next[{start, x}] = rect;
            }
        for (auto& [ends, rect] : open) done.push_back(rect);
        open = std::move(next);
    }
    return done;
}

bool PictureArea(const std::string& sprite, float cutoff, Vector2 size, SpriteMask::Area& area) {
    SDL_Surface* loaded = RenderAssets::LoadSprite(sprite);
    // On failure `area` is left as it was and LocalArea goes on to build the plain shape.
    if (!loaded) return false;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return false;
    const int w = rgba->w, h = rgba->h;
    // Rounded up so that the longer side fits the grid: 300 by 200 pixels gives blocks of 3, hence
    // 100 columns and 67 rows.
    const int cell = std::max(1, (std::max(w, h) + kMaxPictureCells - 1) / kMaxPictureCells);
    const int columns = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    const float threshold = std::clamp(cutoff, 0.f, 1.f) * 255.f;
    std::vector<uint8_t> cells(static_cast<size_t>(columns) * rows, 0);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            // A block counts by the mean alpha of the pixels it really has; blocks at the right
            // and bottom edges can be smaller. A cutoff of 0 therefore covers every block.
            long sum = 0, count = 0;
            for (int y = cy * cell; y < std::min(h, (cy + 1) * cell); ++y)
                for (int x = cx * cell; x < std::min(w, (cx + 1) * cell); ++x, ++count)
                    sum += bytes[static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(x) * 4 + 3];
            cells[static_cast<size_t>(cy) * columns + cx] =
                count > 0 && static_cast<float>(sum) / count >= threshold;
        }
    Vector2 half = size / 2;
    auto local = [&](const CellRect& r) -> Polygon {
        // Cells become local units, centred on the origin with y turned up. The limit to w and h
        // trims the last cell: 67 rows of 3 would reach 201 in a picture 200 high.
        float lx0 = -half.x + size.x * static_cast<float>(std::min(w, r.x0 * cell)) / w;
        float lx1 = -half.x + size.x * static_cast<float>(std::min(w, r.x1 * cell)) / w;
        float top = half.y - size.y * static_cast<float>(std::min(h, r.y0 * cell)) / h;
        float bottom = half.y - size.y * static_cast<float>(std::min(h, r.y1 * cell)) / h;
        return CounterClockwise({{lx0, bottom}, {lx1, bottom}, {lx1, top}, {lx0, top}});
    };
    area = {};
    // Covered and uncovered cells come from the same grid, so together they fill the picture's
    // rectangle, which is the hull.
    for (const CellRect& r : RowRects(cells, columns, rows, true)) area.pieces.push_back(local(r));
    for (const CellRect& r : RowRects(cells, columns, rows, false)) area.rest.push_back(local(r));
    area.hull =
        CounterClockwise({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
    return true;
}

// ---- the areas as a camera sees them, kept while neither the mask nor the camera moves ----

struct ViewKey {
    // Everything the projection in OnScreen depends on. A new camera or pose setting that changes
    // the result has to be added here, or an outdated area would be returned.
    Vector3 position;
    Quaternion rotation;
    CameraProjection projection;
    float orthographicSize, fieldOfView, nearClipPlane, screenWidth, screenHeight;
    Vector3 maskPosition;
    Quaternion maskRotation;
    Vector3 maskScale;
    // The address alone is not enough: LocalArea rebuilds the area in place, so a changed shape
    // keeps its address and is told apart by `version`.
    const SpriteMask::Area* area;
    uint64_t version;
    bool operator==(const ViewKey&) const = default;
};

struct CachedView {
    ViewKey key;
    ScreenArea area;
};

struct MaskCache {
    std::map<const SpriteMask*, std::vector<CachedView>> views;  // a few cameras each
    std::map<const SpriteMask*, uint64_t> versions;
};
MaskCache& Cache() {
    static MaskCache cache;
    return cache;
}

bool ProjectPolygon(const CameraView& view, const WorldPose& pose, const Polygon& local, Polygon& screen) {
    screen.clear();
    screen.reserve(local.size());
    for (Vector2 p : local) {
        // The mask lies in its own z = 0 plane. One corner that fails InFront gives up the whole
        // polygon, and `screen` is then only partly filled.
        Vector3 v = view.ToView(pose.Apply({p.x, p.y, 0}));
        if (!view.InFront(v.z)) return false;
        Vector3 s = view.ViewToScreen(v);
        screen.push_back({s.x, s.y});
    }
    return true;
}

const ScreenArea& OnScreen(SpriteMask& mask, const CameraView& view) {
    // Must come before the key is made, because it may rebuild the area and raise the version the
    // key holds.
    const SpriteMask::Area& local = mask.LocalArea();
    WorldPose pose = WorldPose::Of(*mask.transform());
    auto& cache = Cache();
    ViewKey key{view.position,        view.rotation,      view.projection,  view.orthographicSize,
                view.fieldOfView,     view.nearClipPlane, view.screenWidth, view.screenHeight,
                pose.position,        pose.rotation,      pose.scale,       &local,
                cache.versions[&mask]};
    auto& views = cache.views[&mask];
    for (auto& cached : views)
        if (cached.key == key) return cached.area;
    // At most four views are kept for a mask, and the one made first gives way. The reference
    // returned points into this list, so it holds until a new view of the same mask is added or
    // the mask is destroyed.
    if (views.size() >= 4) views.erase(views.begin());
    CachedView made{key, {}};
    Polygon screen;
    bool whole = ProjectPolygon(view, pose, local.hull, screen);
    whole = whole && HasArea(screen);
    if (whole) made.area.hull = MakePiece(screen);
    auto add = [&](const std::vector<Polygon>& pieces, std::vector<Piece>& into) {
        for (const Polygon& piece : pieces) {
            // `whole` is shared by both lists: after one failed projection the remaining pieces
            // are skipped and the area is emptied below.
            if (!whole) return;
            whole = ProjectPolygon(view, pose, piece, screen);
            if (whole && HasArea(screen)) into.push_back(MakePiece(screen));
        }
    };
    add(local.pieces, made.area.pieces);
    add(local.rest, made.area.rest);
    if (!whole) made.area = {};  // edge on, or partly behind the camera: it covers nothing
    views.push_back(std::move(made));
    return views.back().area;
}

bool ConvexContains(const Polygon& polygon, Vector2 p) {
    // Needs a counter-clockwise polygon: a point right of any edge is outside, one on an edge is
    // inside.
    for (size_t i = 0, n = polygon.size(); i < n; ++i)
        if (Cross(polygon[i], polygon[(i + 1) % n], p) < 0) return false;
    return polygon.size() >= 3;
}

}  // namespace

SpriteMask::SpriteMask() {
    Registry().push_back(this);
}

SpriteMask::~SpriteMask() {
    // The caches are keyed by address. Entries left behind could match a later mask created at the
    // same place, whose area has the same address and whose versions start again from the
    // beginning.
    std::erase(Registry(), this);
    Cache().views.erase(this);
    Cache().versions.erase(this);
}

std::vector<SpriteMask*> SpriteMask::Live() {
    std::vector<SpriteMask*> live;
    for (SpriteMask* mask : Registry())
        if (mask->isActiveAndEnabled()) live.push_back(mask);
    return live;
}

bool SpriteMask::InRange(const WorldRenderer& renderer) const {
    if (!isCustomRangeActive) return true;
    // Pairs compare by layer first and by order within the layer, both ends included. From {1, 0}
    // to {2, 5}, {1, 9} is in range and {2, 6} is not. An unregistered layer name counts as
    // "Default".
    std::pair<int, int> at{SortingLayers::IndexOf(renderer.sortingLayer), renderer.sortingOrder};
    std::pair<int, int> back{SortingLayers::IndexOf(backSortingLayer), backSortingOrder};
    std::pair<int, int> front{SortingLayers::IndexOf(frontSortingLayer), frontSortingOrder};
    return back <= at && at <= front;
}

SpriteMask::Key SpriteMask::CurrentKey() const {
    // Holds the settings LocalArea builds from; one left out could change without the area being
    // rebuilt.
    return {sprite, alphaCutoff, shape, size, cornerRadius, points};
}

const SpriteMask::Area& SpriteMask::LocalArea() {
    Key key = CurrentKey();
    if (built_ && key == key_) return area_;
    // Stored before building, so a picture that fails to load is not tried again until a setting
    // changes.
    key_ = key;
    built_ = true;
    ++Cache().versions[this];
    Vector2 half = size / 2;
    // A picture takes precedence over `shape`, which is used when no sprite is named or its area
    // cannot be made.
    if (!sprite.empty() && RenderAssets::HasSprite(sprite) && PictureArea(sprite, alphaCutoff, size, area_))
        return area_;
    switch (shape) {
        case SpriteShape::Rectangle:
            area_ = ConvexArea({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
            break;
        case SpriteShape::RoundedRectangle:
            area_ = ConvexArea(geometry::RoundedRectOutline({-half.x, -half.y, size.x, size.y}, cornerRadius,
                                                            kCornerSegments));
            break;
        case SpriteShape::Circle:
            area_ = ConvexArea(geometry::EllipseOutline({0, 0}, half.x, half.y, kCircleSegments));
            break;
        case SpriteShape::Polygon:
            area_ = PolygonArea(points);
            break;
    }
    return area_;
}

bool SpriteMask::ContainsLocal(Vector2 local) {
    // Asks the covered pieces, not the hull, so a point in a notch or a transparent part is not
    // contained.
    for (const auto& piece : LocalArea().pieces)
        if (ConvexContains(piece, local)) return true;
    return false;
}

void DrawWithMasks(WorldRenderer& renderer, const CameraView& view, Painter& painter) {
    if (renderer.maskInteraction == SpriteMaskInteraction::None) {
        renderer.Draw(view, painter);
        return;
    }
    std::vector<const ScreenArea*> areas;
    for (SpriteMask* mask : SpriteMask::Live()) {
        // Masks outside the renderer's sorting range, or on a layer this camera does not show,
        // have no effect on it.
        if (!mask->InRange(renderer) || !view.Shows(mask->gameObject()->layer)) continue;
        // The pointer kept stays good for this draw: each mask is asked once here, and adding
        // views for one mask does not move another's in the map.
        const ScreenArea& area = OnScreen(*mask, view);
        if (!area.pieces.empty() || !area.rest.empty()) areas.push_back(&area);
    }
    const bool inside = renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    // With no mask to go by, a renderer visible inside masks shows nothing and one visible outside
    // them is drawn whole.
    if (areas.empty()) {
        if (!inside) renderer.Draw(view, painter);
        return;
    }
    MaskingPainter masked(painter, areas, inside);
    renderer.Draw(view, masked);
}

}  // namespace engine
