/*
 * Draws one camera's world renderers into a depth-tested software picture, then hands that picture
 * to the ordinary painter as a screen image. DrawCamera clears the picture, sorts the renderers
 * and calls DrawDepth on each with a shared DepthCanvas. Renderers can draw 3D quads through the
 * canvas, or take a Painter from PainterAt whose 2D shapes become triangles at one depth. The
 * canvas's depthTest is set before each renderer and its clips are dropped after it, so neither
 * leaks into the next.
 */
#include "engine/render/DepthCanvas.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTextures.h"
#include "engine/render/Sky.h"
#include "engine/render/WorldRenderer.h"
#include "engine/util/Log.h"

namespace engine {

// 2D drawing laid into the picture at one depth.
class DepthCanvas::Adapter : public Painter {
public:
    explicit Adapter(DepthCanvas& canvas) : canvas_(canvas) {}
    // Written by PainterAt and given to each vertex made by At, so it must be set before drawing.
    float nearness = 0;

    int width() const override { return canvas_.target.width(); }
    int height() const override { return canvas_.target.height(); }
    void Clear(Color color) override {
        // Paints a blended quad over the whole picture rather than resetting it, so the depth test
        // still applies.
        const float w = static_cast<float>(width()), h = static_cast<float>(height());
        const Vector2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        FillQuad(corners, color);
    }
    void FillQuad(const Vector2 corners[4], Color color) override {
        // Splits along the diagonal from corner 0 to corner 2, so the corners must run in order
        // around the shape.
        Fill(corners[0], corners[1], corners[2], color);
        Fill(corners[0], corners[2], corners[3], color);
    }
    void FillRoundedRect(const Rect& rect, float radius, Color color) override {
        FillConvex(geometry::RoundedRectOutline(rect, radius, 6), color);
    }
    void FillCircle(Vector2 center, float radius, Color color) override {
        FillConvex(geometry::EllipseOutline(center, radius, radius, geometry::CircleSegments(radius)), color);
    }
    void FillEllipse(const Rect& bounds, Color color) override {
        // The longer half axis sets the segment count, so a flat, wide ellipse stays smooth along
        // its length.
        float r = std::max(bounds.width, bounds.height) / 2;
        FillConvex(geometry::EllipseOutline(bounds.center(), bounds.width / 2, bounds.height / 2,
                                            geometry::CircleSegments(r)),
                   color);
    }
    void FillPolygon(const std::vector<Vector2>& points, Color color) override {
        // Gives indices into points, three to a triangle; the loop bound leaves out an incomplete
        // last group.
        std::vector<int> triangles = geometry::Triangulate(points);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            Fill(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]], color);
    }
    void FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite = {}) override {
        RasterStyle style = canvas_.BlendedStyle();
        style.vertexColors = true;
        // An empty name means plain vertex colours; a named sprite with no picture draws nothing.
        if (!sprite.empty()) {
            style.texture = RenderTextures::Picture(sprite);
            if (!style.texture) return;
        }
        for (size_t i = 0; i + 2 < vertices.size(); i += 3)
            RasterizeTriangle(canvas_.target, At(vertices[i]), At(vertices[i + 1]), At(vertices[i + 2]),
                              style);
    }
    void DrawLine(Vector2 a, Vector2 b, float lineWidth, Color color) override {
        Vector2 along = (b - a).Normalized();
        // Half the width to either side of the line: from (0, 0) to (10, 0) at width 4, side is
        // (0, 2) and the corners run (0, -2), (10, -2), (10, 2), (0, 2).
        Vector2 side = Vector2{-along.y, along.x} * (lineWidth / 2);
        const Vector2 corners[4] = {a - side, b - side, b + side, a + side};
        FillQuad(corners, color);
    }
    bool DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) override {
        const RasterTexture* texture = RenderTextures::Picture(sprite);
        // False tells the caller that nothing was drawn.
        if (!texture) return false;
        RasterStyle style = canvas_.BlendedStyle();
        style.texture = texture;
        style.tint = tint;
        const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
        Quad(corners, uvs, style);
        return true;
    }
    bool HasSprite(const std::string& sprite) override { return RenderAssets::HasSprite(sprite); }
    Vector2 SpriteSize(const std::string& sprite) override { return RenderAssets::SpriteSize(sprite); }
    Vector2 MeasureText(const std::string& utf8, float sizePx, bool bold) override {
        return RenderAssets::MeasureText(utf8, sizePx, bold);
    }
    void DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color color, bool bold) override {
        float scale = 1;
        int pixels = RenderAssets::FontPixels(sizePx, &scale);
        const RasterTexture* text = RenderTextures::Text(utf8, pixels, bold);
        if (!text) return;
        // The text picture is made at the size FontPixels chose and scaled to the requested one:
        // 100 by 20 pixels at scale 0.5 cover 50 by 10.
        float w = static_cast<float>(text->width) * scale, h = static_cast<float>(text->height) * scale;
        // Screen y points up, so the text hangs below topLeft; the order, from the bottom left,
        // matches uvs.
        const Vector2 corners[4] = {
            {topLeft.x, topLeft.y - h}, {topLeft.x + w, topLeft.y - h}, {topLeft.x + w, topLeft.y}, topLeft};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        RasterStyle style = canvas_.BlendedStyle();
        style.texture = text;
        style.tint = color;
        Quad(corners, uvs, style);
    }
    void PushClip(const Rect& rect) override {
        Rect screen{0, 0, static_cast<float>(width()), static_cast<float>(height())};
        // A nested clip can only shrink the one around it, and the outermost is cut to the screen.
        clips_.push_back(Rect::Intersect(clips_.empty() ? screen : clips_.back(), rect));
        // The target is given a pointer into clips_, which push_back may have moved, so it is set
        // again after each change.
        canvas_.target.SetClip(&clips_.back());
    }
    void PopClip() override {
        // A pop with nothing pushed is ignored; otherwise the enclosing clip takes effect again.
        if (!clips_.empty()) clips_.pop_back();
        canvas_.target.SetClip(clips_.empty() ? nullptr : &clips_.back());
    }
    // Drops clips a renderer left pushed, as happens when it throws between PushClip and PopClip.
    void EndRenderer() {
        clips_.clear();
        canvas_.target.SetClip(nullptr);
    }

private:
    RasterVertex At(const Vertex& v) const {
        return {v.position.x, v.position.y, 1, nearness, v.uv.x, v.uv.y, v.color};
    }
    RasterVertex At(Vector2 p, Vector2 uv = {}) const {
        return {p.x, p.y, 1, nearness, uv.x, uv.y, Color::white()};
    }
    void Fill(Vector2 a, Vector2 b, Vector2 c, Color color) {
        RasterStyle style = canvas_.BlendedStyle();
        style.tint = color;
        // A fully opaque colour needs no mixing with what is beneath; depth is still not written.
        style.blend = color.a < 1;
        RasterizeTriangle(canvas_.target, At(a), At(b), At(c), style);
    }
    void FillConvex(const std::vector<Vector2>& outline, Color color) {
        // A fan around the first point, which covers the shape correctly only if the outline is
        // convex. Fewer than three points draw nothing.
        for (size_t i = 1; i + 1 < outline.size(); ++i) Fill(outline[0], outline[i], outline[i + 1], color);
    }
    void Quad(const Vector2 corners[4], const Vector2 uvs[4], const RasterStyle& style) {
        RasterizeTriangle(canvas_.target, At(corners[0], uvs[0]), At(corners[1], uvs[1]),
                          At(corners[2], uvs[2]), style);
        RasterizeTriangle(canvas_.target, At(corners[0], uvs[0]), At(corners[2], uvs[2]),
                          At(corners[3], uvs[3]), style);
    }
    DepthCanvas& canvas_;
    std::vector<Rect> clips_;
};

// The adapter receives *this during construction, which works because it only stores the
// reference.
DepthCanvas::DepthCanvas(RasterTarget& t, const CameraView& v)
    : target(t), view(v), adapter_(std::make_unique<Adapter>(*this)) {}
DepthCanvas::~DepthCanvas() = default;

// Returns the same adapter each time, so a later call also changes the depth of a painter obtained
// earlier. Perspective depths are held at the near plane or beyond; orthographic ones are in
// effect unlimited, since such a camera also shows what is behind it.
Painter& DepthCanvas::PainterAt(float depth) {
    adapter_->nearness = NearnessOf(
        view,
        std::max(depth, view.projection == CameraProjection::Perspective ? view.nearClipPlane : -1e30f));
    return *adapter_;
}

RasterStyle DepthCanvas::BlendedStyle() const {
    RasterStyle style;
    style.blend = true;
    style.depthTest = depthTest;
    // Blended drawing is hidden by nearer things but hides nothing drawn later, which is why
    // DrawCamera paints that group far to near.
    style.depthWrite = false;
    return style;
}

void DepthCanvas::DrawWorldQuad(const Vector3 corners[4], const Vector2 uvs[4], const RasterStyle& style) {
    ViewVertex v[4];
    // Corners go to camera space only, as DrawViewTriangle takes the view and does the projection.
    for (int i = 0; i < 4; ++i) v[i] = {view.ToView(corners[i]), uvs[i], Color::white()};
    DrawViewTriangle(target, view, v[0], v[1], v[2], style);
    DrawViewTriangle(target, view, v[0], v[2], v[3], style);
}

namespace {

struct Item {
    WorldRenderer* renderer;
    int group;  // 0 opaque, 1 depth-sorted, 2 over everything
    float depth;
    // Position in the list given to DrawCamera, which carries the sorting order.
    size_t sequence;
};

struct CameraPicture {
    RasterTarget target;
    std::vector<uint32_t> scaled;  // the picture at the screen's size, when drawn at half of it
};

// Keeps one picture per camera between frames. The reference stays valid while other entries are
// added, as an unordered_map does not move its elements.
CameraPicture& PictureOf(const Camera& camera) {
    static std::unordered_map<uint64_t, CameraPicture> targets;
    // Cameras come and go with scenes: forget the pictures of ones no longer there.
    if (targets.size() > 4)
        std::erase_if(targets, [](const auto& entry) {
            return !Object::Lookup(static_cast<uint32_t>(entry.first >> 32),
                                   static_cast<uint32_t>(entry.first));
        });
    // Slot in the high 32 bits, generation in the low: slot 3, generation 7 gives 3 * 2^32 + 7. A
    // camera reusing a slot under a new generation therefore gets its own picture.
    return targets[static_cast<uint64_t>(camera.slot()) << 32 | camera.generation()];
}

// Each pixel of a picture of half the size as the two by two pixels it covers.
void ScaleUp(const RasterTarget& from, std::vector<uint32_t>& to, int width, int height) {
    to.resize(static_cast<size_t>(width) * height);
    const uint32_t* source = from.pixels();
    for (int row = 0; row < height; ++row) {
        uint32_t* out = to.data() + static_cast<size_t>(row) * width;
        if (row % 2 == 1) {
            // An odd row repeats the row just written above it, so rows must be filled from the
            // first down.
            std::copy(out - width, out, out);
            continue;
        }
        const uint32_t* line =
            source + static_cast<size_t>(std::min(row / 2, from.height() - 1)) * from.width();
        // For a width of 5 the small picture has 3 columns, read as 0, 0, 1, 1, 2.
        for (int x = 0; x < width; ++x) out[x] = line[std::min(x / 2, from.width() - 1)];
    }
}

}  // namespace

void DepthCanvas::DrawCamera(const Camera& camera, const CameraView& fullView,
                             const std::vector<WorldRenderer*>& list, Painter& painter) {
    CameraPicture& picture = PictureOf(camera);
    RasterTarget& target = picture.target;
    const bool half = painter.width() * painter.height() > maxFullResolutionPixels;
    CameraView view = fullView;
    if (half) {
        // Rounds up so an odd last row or column still has a source pixel: 1081 becomes 541. The
        // view's size must match the target's, or points would project to the wrong pixels.
        view.screenWidth = static_cast<float>((painter.width() + 1) / 2);
        view.screenHeight = static_cast<float>((painter.height() + 1) / 2);
        target.Resize((painter.width() + 1) / 2, (painter.height() + 1) / 2);
    } else {
        target.Resize(painter.width(), painter.height());
    }
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            // Forces full alpha, so a translucent background colour still gives an opaque picture.
            target.Clear(PackArgb(camera.backgroundColor) | 0xFF000000u);
            break;
        case CameraClearFlags::Sky:
            Sky::Paint(target, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            // Starts fully transparent, so what earlier cameras painted shows wherever this one
            // draws nothing.
            target.Clear(0);
            break;
    }
    DepthCanvas canvas(target, view);
    canvas.lights = Light::Gather();

    std::vector<Item> items;
    items.reserve(list.size());
    for (WorldRenderer* renderer : list) {
        // Ignoring depth takes precedence: an opaque renderer without a depth test still goes in
        // group 2.
        int group = !renderer->depthTest ? 2 : renderer->DrawsOpaque() ? 0 : 1;
        items.push_back({renderer, group, view.ToView(renderer->DepthSortPoint()).z, items.size()});
    }
    // Opaque meshes first, near to far (what is hidden costs less); then the rest far to near, their
    // sorting order breaking ties; then what ignores depth, in its sorting order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // For depths 2 and 9, group 0 draws 2 first and group 1 draws 9 first; equal depths fall
        // back to list order.
        if (a.group != b.group) return a.group < b.group;
        if (a.group == 0 && a.depth != b.depth) return a.depth < b.depth;
        if (a.group == 1 && a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    for (const Item& item : items) {
        // Must come before DrawDepth, because BlendedStyle copies it into each style.
        canvas.depthTest = item.group != 2;
        try {
            item.renderer->DrawDepth(view, canvas);
        } catch (const std::exception& error) {
            // One failing renderer is logged and the rest still draw; whatever it had already
            // painted stays.
            Log::Error("render: '{}' failed to draw: {}", item.renderer->gameObject()->name, error.what());
        }
        canvas.adapter_->EndRenderer();
    }
    const bool opaque = camera.clearFlags != CameraClearFlags::Nothing;
    if (!half) {
        // The pixels belong to the picture kept by PictureOf, so they outlive this call.
        painter.DrawScreenImage({target.pixels(), target.width(), target.height(), target.Stamp(), opaque});
        return;
    }
    // The small picture's stamp stands for the scaled one: the same small picture scales the same.
    ScaleUp(target, picture.scaled, painter.width(), painter.height());
    painter.DrawScreenImage(
        {picture.scaled.data(), painter.width(), painter.height(), target.Stamp(), opaque});
}

}  // namespace engine
