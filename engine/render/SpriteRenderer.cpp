/*
 * Draws a flat sprite in its object's plane, as a picture or as a coloured shape, and tests
 * whether a screen point hits it. Draw moves the pose to the sprite's centre, projects the corners
 * to the screen and hands a picture to DrawPicture; otherwise it fills the shape, using the
 * painter's own rounded shapes when the quad is upright and a projected outline when it is not.
 * DrawDepth sends a picture to a depth canvas as one world quad. HitTest goes the other way, from
 * the screen back to local units, so its shape rules must stay in step with Draw.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/DepthCanvas.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTextures.h"

namespace engine {
namespace {

std::vector<Vector3> ToLocal(const std::vector<Vector2>& points) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (auto& p : points) out.push_back({p.x, p.y, 0});
    return out;
}

// A convex screen outline as coloured triangles, zig-zagging between its two ends so that the
// triangles are slices across the shape rather than a fan of long slivers (cheaper to rasterise).
void FillConvex(Painter& painter, const std::vector<Vector2>& outline, Color color) {
    // Fewer than three points enclose nothing, and an empty outline would wrap `size() - 1` below.
    if (outline.size() < 3) return;
    std::vector<Vertex> triangles;
    triangles.reserve((outline.size() - 2) * 3);
    size_t low = 0, high = outline.size() - 1;
    bool advanceLow = true;
    // With five points the triangles are (0,4,1), (1,4,3) and (1,3,2): each step moves one end
    // inward, and the loop stops when the ends are neighbours.
    while (high - low >= 2) {
        size_t next = advanceLow ? low + 1 : high - 1;
        triangles.push_back({outline[low], color, {}});
        triangles.push_back({outline[high], color, {}});
        triangles.push_back({outline[next], color, {}});
        (advanceLow ? low : high) = next;
        advanceLow = !advanceLow;
    }
    painter.FillTriangles(triangles);
}

// The screen rectangle of a projected quad that stayed upright (no rotation on screen), if it did.
bool UprightBounds(const std::vector<Vector2>& quad, Rect& bounds) {
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
    // Corners run around the quad, so edge 0-1 may lie level or, after a quarter turn, stand
    // vertical; both count as upright.
    bool upright = (same(quad[0].y, quad[1].y) && same(quad[2].y, quad[3].y) && same(quad[0].x, quad[3].x) &&
                    same(quad[1].x, quad[2].x)) ||
                   (same(quad[0].x, quad[1].x) && same(quad[2].x, quad[3].x) && same(quad[0].y, quad[3].y) &&
                    same(quad[1].y, quad[2].y));
    if (!upright) return false;
    // Corners 0 and 2 are opposite; taking min and max keeps width and height positive even for a
    // mirrored quad.
    float x0 = std::min(quad[0].x, quad[2].x), x1 = std::max(quad[0].x, quad[2].x);
    float y0 = std::min(quad[0].y, quad[2].y), y1 = std::max(quad[0].y, quad[2].y);
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

// How many times the picture fits along each axis, fractions included: a length of 5 with a tile
// of 2 gives 2.5. A tile size near zero counts as one repeat, and the 4096 cap bounds the pieces
// DrawPicture cuts per axis.
Vector2 SpriteRenderer::Repeats() const {
    if (!tiled) return {1, 1};
    auto count = [](float length, float tile) {
        return std::fabs(tile) > 1e-6f ? std::clamp(std::fabs(length / tile), 0.f, 4096.f) : 1.f;
    };
    return {count(size.x, tileSize.x), count(size.y, tileSize.y)};
}

// Sorts by the centre the quad is drawn around, which differs from the object's position when the
// pivot is off centre.
Vector3 SpriteRenderer::DepthSortPoint() const {
    Vector2 c = CenterOffset();
    return transform()->TransformPoint({c.x, c.y, 0});
}

// Without a loaded picture the base class does the drawing. Otherwise corners and uvs must keep
// the same order around the quad, because they are paired by index.
void SpriteRenderer::DrawDepth(const CameraView& view, DepthCanvas& canvas) {
    const RasterTexture* texture = sprite.empty() ? nullptr : RenderTextures::Picture(sprite);
    if (!texture) {
        WorldRenderer::DrawDepth(view, canvas);
        return;
    }
    WorldPose pose = WorldPose::Of(*transform());
    Vector2 half = size / 2, c = CenterOffset();
    const Vector3 corners[4] = {
        pose.Apply({c.x - half.x, c.y - half.y, 0}), pose.Apply({c.x + half.x, c.y - half.y, 0}),
        pose.Apply({c.x + half.x, c.y + half.y, 0}), pose.Apply({c.x - half.x, c.y + half.y, 0})};
    // The picture's coordinates repeat: tiling and offset are plain sums.
    Vector2 repeats = Repeats();
    float u0 = textureOffset.x, v0 = textureOffset.y, u1 = u0 + repeats.x, v1 = v0 + repeats.y;
    // Swapping the ends mirrors the whole run of repeats while covering the same range of the
    // picture.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    RasterStyle style = canvas.BlendedStyle();
    style.texture = texture;
    style.tint = color;
    canvas.DrawWorldQuad(corners, uvs, style);
}

void SpriteRenderer::DrawPicture(Painter& painter, const Vector2 quad[4]) const {
    Vector2 repeats = Repeats();
    if (repeats.x != 1 || repeats.y != 1) {
        // One piece per whole or part repeat, each cut where the picture ends.
        auto at = [&](float s, float t) {
            // Corners 0-1 and 3-2 are the two edges that `s` runs along, and `t` goes between
            // them. Neighbouring pieces compute shared corners from the same fractions, so they
            // meet.
            Vector2 bottom = Vector2::Lerp(quad[0], quad[1], s), top = Vector2::Lerp(quad[3], quad[2], s);
            return Vector2::Lerp(bottom, top, t);
        };
        // The small subtraction keeps a rounding excess, such as 3.00001 repeats, from adding a
        // sliver piece; 2.5 still gives 3.
        int nx = static_cast<int>(std::ceil(repeats.x - 1e-4f)),
            ny = static_cast<int>(std::ceil(repeats.y - 1e-4f));
        for (int i = 0; i < std::max(nx, 1); ++i)
            for (int j = 0; j < std::max(ny, 1); ++j) {
                // With 2.5 repeats the third piece spans 0.8 to 1, so `du` is 0.2 * 2.5 = 0.5 and
                // only half the picture is shown.
                float s0 = i / repeats.x, s1 = std::min(1.f, (i + 1) / repeats.x);
                float t0 = j / repeats.y, t1 = std::min(1.f, (j + 1) / repeats.y);
                float du = (s1 - s0) * repeats.x, dv = (t1 - t0) * repeats.y;
                // A flipped piece starts at the picture's far edge and runs backwards, hence the
                // negative extent.
                Rect uv{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f, flipX ? -du : du, flipY ? -dv : dv};
                const Vector2 piece[4] = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
                painter.DrawSprite(sprite, piece, color, uv);
            }
        return;
    }
    // Pictures do not wrap: an offset picture is drawn as up to four pieces, each cut where it wraps.
    auto cuts = [](float offset) {
        // Taking away the floor brings negative offsets into range too: -0.25 becomes 0.75, which
        // cuts at 0.25.
        float o = offset - std::floor(offset);
        return o > 0 ? std::vector<float>{0, 1 - o, 1} : std::vector<float>{0, 1};
    };
    float ox = textureOffset.x - std::floor(textureOffset.x),
          oy = textureOffset.y - std::floor(textureOffset.y);
    std::vector<float> xs = cuts(textureOffset.x), ys = cuts(textureOffset.y);
    auto at = [&](float s, float t) {
        Vector2 bottom = Vector2::Lerp(quad[0], quad[1], s), top = Vector2::Lerp(quad[3], quad[2], s);
        return Vector2::Lerp(bottom, top, t);
    };
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            float s0 = xs[i], s1 = xs[i + 1], t0 = ys[j], t1 = ys[j + 1];
            // With an offset of 0.75 the first piece reads 0.75 to 1; the second starts at 0.25 +
            // 0.75 = 1, which wraps to 0, and reads up to 0.75.
            float u0 = s0 + ox >= 1 ? s0 + ox - 1 : s0 + ox, v0 = t0 + oy >= 1 ? t0 + oy - 1 : t0 + oy;
            float du = s1 - s0, dv = t1 - t0;
            Rect uv{flipX ? 1 - u0 : u0, flipY ? 1 - v0 : v0, flipX ? -du : du, flipY ? -dv : dv};
            const Vector2 piece[4] = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
            painter.DrawSprite(sprite, piece, color, uv);
        }
}

// Needs no painter, so HitTest can ask it as well.
bool SpriteRenderer::HasPicture() const {
    return !sprite.empty() && RenderAssets::HasSprite(sprite);
}

void SpriteRenderer::Draw(const CameraView& view, Painter& painter) {
    WorldPose pose = WorldPose::Of(*transform());
    Vector2 half = size / 2, c = CenterOffset();
    // The pivot moves the whole sprite: the object's position is where the pivot point lies.
    pose.position = pose.Apply({c.x, c.y, 0});
    std::vector<Vector2> screen;
    // A picture takes precedence over `shape`; a name the painter does not have falls through to
    // the shape.
    if (!sprite.empty() && painter.HasSprite(sprite)) {
        if (!Project(view, pose, {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}},
                     screen))
            return;
        DrawPicture(painter, screen.data());
        return;
    }
    // Upright on screen (the usual 2D case): the painter's own rounded shapes, which are exact and fast.
    std::vector<Vector2> quad;
    if (!Project(view, pose, {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}},
                 quad))
        return;
    Rect bounds;
    bool upright = UprightBounds(quad, bounds);
    // One scale, taken at the centre's depth, serves the whole sprite. It sets the corner radius
    // and how finely curves are divided, not where the projected corners land.
    float depth = view.ToView(pose.position).z;
    float pixelsPerUnit = view.PixelsPerUnit(depth);
    float pixels =
        pixelsPerUnit * std::max(std::fabs(half.x * pose.scale.x), std::fabs(half.y * pose.scale.y));
    switch (shape) {
        case SpriteShape::Rectangle:
            painter.FillQuad(quad.data(), color);
            break;
        case SpriteShape::RoundedRectangle: {
            // Unequal scales stretch the corners into ellipses, which a single radius cannot
            // describe, so those go through the outline. Signs are ignored because mirroring
            // leaves the corners round.
            bool uniform = std::fabs(std::fabs(pose.scale.x) - std::fabs(pose.scale.y)) <=
                           1e-4f * std::fabs(pose.scale.y);
            float radiusPixels = pixelsPerUnit * cornerRadius * std::fabs(pose.scale.y);
            if (upright && uniform) {
                painter.FillRoundedRect(bounds, radiusPixels, color);
                break;
            }
            // Each corner is a quarter circle, so it gets a quarter of the segments: 40 would give
            // 10.
            int perCorner = std::clamp(geometry::CircleSegments(radiusPixels) / 4, 2, 24);
            auto outline =
                geometry::RoundedRectOutline({-half.x, -half.y, size.x, size.y}, cornerRadius, perCorner);
            if (Project(view, pose, ToLocal(outline), screen)) FillConvex(painter, screen, color);
            break;
        }
        case SpriteShape::Circle: {
            // No uniform scale is needed here, since a stretched circle still fills its bounds as
            // an ellipse.
            if (upright) {
                painter.FillEllipse(bounds, color);
                break;
            }
            auto outline = geometry::EllipseOutline({0, 0}, half.x, half.y, geometry::CircleSegments(pixels));
            if (Project(view, pose, ToLocal(outline), screen)) FillConvex(painter, screen, color);
            break;
        }
        case SpriteShape::Polygon: {
            std::vector<Vector3> local;
            local.reserve(points.size());
            // Polygon points are used as they are, not scaled by `size`. They need not be convex,
            // so FillConvex would not do.
            for (auto& p : points) local.push_back({flipX ? -p.x : p.x, flipY ? -p.y : p.y, 0});
            if (Project(view, pose, local, screen)) painter.FillPolygon(screen, color);
            break;
        }
    }
}

// Removing the centre offset undoes the shift made in Draw, after which the tests work around
// zero. A picture is hit anywhere in its box, transparent pixels included.
bool SpriteRenderer::HitTest(const CameraView& view, Vector2 screenPoint) const {
    Vector2 p;
    if (!ScreenToLocalPlane(view, screenPoint, p)) return false;
    p -= CenterOffset();
    Vector2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    bool inBox = std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
    if (HasPicture()) return inBox;
    switch (shape) {
        case SpriteShape::Rectangle:
            return inBox;
        case SpriteShape::RoundedRectangle: {
            // The radius cannot exceed half the shorter side: a 1 by 1 box with radius 0.8 uses
            // 0.5.
            float r = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
            // How far the point lies beyond the inner box where the corner arcs have their
            // centres; it is zero along the straight sides. For a 2 by 1 box with radius 0.25,
            // point (0.95, 0.45) gives 0.2 and 0.2, and 0.08 exceeds 0.0625, so it misses.
            float dx = std::max(std::fabs(p.x) - (half.x - r), 0.f),
                  dy = std::max(std::fabs(p.y) - (half.y - r), 0.f);
            return inBox && dx * dx + dy * dy <= r * r;
        }
        case SpriteShape::Circle: {
            // An empty ellipse has no inside, and the divisions below need non-zero halves.
            if (half.x <= 0 || half.y <= 0) return false;
            float nx = p.x / half.x, ny = p.y / half.y;
            return nx * nx + ny * ny <= 1.f;
        }
        case SpriteShape::Polygon:
            // Mirroring the point instead of the polygon gives the same answer as Draw's mirrored
            // points. The box plays no part here, as the points may reach outside it.
            return geometry::PolygonContains(points, {flipX ? -p.x : p.x, flipY ? -p.y : p.y});
    }
    return false;
}

}  // namespace engine
