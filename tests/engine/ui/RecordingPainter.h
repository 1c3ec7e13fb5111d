/*
 * Stands in for a real Painter and keeps the drawing and clip calls it accepts as PaintCall
 * entries, in the order they were made, so a test can inspect what the UI drew. The overrides
 * build an entry with Call, fill in the fields that suit its kind and append it through Add;
 * OfKind and Texts then filter the list. Text measuring is plain arithmetic, and sprite queries
 * answer from two tables that a test fills before drawing. Entries pile up across frames until the
 * test clears them.
 */
#pragma once
// A painter that records what it is asked to draw, for UI tests without a display.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/ui/Utf8.h"

namespace engine::testing {

// One flat record serves all kinds of call, so the fields a kind does not use keep their defaults.
// Check the kind before reading the rest.
struct PaintCall {
    enum class Kind {
        Clear,
        Quad,
        RoundedRect,
        Circle,
        Polygon,
        Triangles,
        Line,
        Sprite,
        Text,
        PushClip,
        PopClip
    };
    Kind kind = Kind::Clear;
    std::vector<Vector2> points;  // quad corners, polygon points, triangle vertices
    Rect rect;                    // rounded rect, clip
    Rect uv{0, 0, 1, 1};
    // A Line stores its width here; circles and rounded rects store a true radius.
    float radius = 0;
    Color color;
    std::string sprite;
    std::string text;
    float size = 0;
    bool bold = false;
};

class RecordingPainter : public Painter {
public:
    int w = 1080, h = 1920;
    std::set<std::string> pictures;  // sprites that have a picture
    // Looked up separately from pictures: a sprite listed there but not here can be drawn, yet its
    // size is a default Vector2.
    std::map<std::string, Vector2> pictureSizes;
    std::vector<PaintCall> calls;

    int width() const override { return w; }
    int height() const override { return h; }
    void Clear(Color c) override { Add(Call(PaintCall::Kind::Clear, c)); }
    void FillQuad(const Vector2 corners[4], Color c) override {
        auto call = Call(PaintCall::Kind::Quad, c);
        call.points.assign(corners, corners + 4);
        Add(call);
    }
    void FillRoundedRect(const Rect& r, float radius, Color c) override {
        auto call = Call(PaintCall::Kind::RoundedRect, c);
        call.rect = r;
        call.radius = radius;
        Add(call);
    }
    void FillCircle(Vector2 centre, float radius, Color c) override {
        auto call = Call(PaintCall::Kind::Circle, c);
        call.points = {centre};
        call.radius = radius;
        Add(call);
    }
    void FillPolygon(const std::vector<Vector2>& points, Color c) override {
        auto call = Call(PaintCall::Kind::Polygon, c);
        call.points = points;
        Add(call);
    }
    void FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite) override {
        // One colour is kept for the whole mesh, that of its first vertex. The check keeps front()
        // from being called on an empty list.
        auto call = Call(PaintCall::Kind::Triangles, vertices.empty() ? Color{} : vertices.front().color);
        for (auto& v : vertices) call.points.push_back(v.position);
        call.sprite = sprite;
        Add(call);
    }
    void DrawLine(Vector2 a, Vector2 b, float width, Color c) override {
        auto call = Call(PaintCall::Kind::Line, c);
        call.points = {a, b};
        call.radius = width;
        Add(call);
    }
    bool DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) override {
        // A sprite without a picture is refused and leaves no entry, so a caller that draws
        // something else instead leaves only that in the list.
        if (!pictures.count(sprite)) return false;
        auto call = Call(PaintCall::Kind::Sprite, tint);
        call.points.assign(corners, corners + 4);
        call.uv = uv;
        call.sprite = sprite;
        Add(call);
        return true;
    }
    bool HasSprite(const std::string& sprite) override { return pictures.count(sprite) > 0; }
    Vector2 SpriteSize(const std::string& sprite) override {
        auto it = pictureSizes.find(sprite);
        return it == pictureSizes.end() ? Vector2{} : it->second;
    }
    // Half the size per character, as tall as the size: easy numbers for layout checks.
    Vector2 MeasureText(const std::string& utf8, float sizePx, bool /*bold*/) override {
        // Code points are counted, not bytes, so a multi-byte letter is as wide as an ASCII one: 4
        // letters at size 40 measure 80 x 40.
        return {0.5f * sizePx * static_cast<float>(utf8::CountCodePoints(utf8)), sizePx};
    }
    void DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color c, bool bold) override {
        auto call = Call(PaintCall::Kind::Text, c);
        call.points = {topLeft};
        call.text = utf8;
        call.size = sizePx;
        call.bold = bold;
        Add(call);
    }
    void PushClip(const Rect& r) override {
        auto call = Call(PaintCall::Kind::PushClip, {});
        call.rect = r;
        Add(call);
    }
    void PopClip() override { Add(Call(PaintCall::Kind::PopClip, {})); }

    // Returns copies in drawing order, so the result stays valid after calls is cleared.
    std::vector<PaintCall> OfKind(PaintCall::Kind kind) const {
        std::vector<PaintCall> out;
        for (auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& c : OfKind(PaintCall::Kind::Text)) out.push_back(c.text);
        return out;
    }

private:
    static PaintCall Call(PaintCall::Kind kind, Color c) {
        PaintCall call;
        call.kind = kind;
        call.color = c;
        return call;
    }
    void Add(PaintCall call) { calls.push_back(std::move(call)); }
};

// Signed area of a polygon (positive when counter-clockwise).
inline float PolygonArea(const std::vector<Vector2>& p) {
    float twice = 0;
    // Sums the cross products of neighbouring points, which gives twice the area. For (0,0),
    // (2,0), (2,1) the terms are 0, 2 and 0, so the area is 1. The modulo joins the last point to
    // the first, and an empty list never enters the loop and gives 0.
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

}  // namespace engine::testing
