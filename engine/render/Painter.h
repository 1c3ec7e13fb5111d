#pragma once
// The drawing surface the world renderers, the UI and overlays draw on. Coordinates are screen pixels
// with the origin at the bottom left and y up (the game's screen convention); back ends flip as needed.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // used when a texture is given; (0,0) is the picture's bottom left, (1,1) its top right
};

// A picture of the whole screen made by hand (a depth-buffered camera's view): ARGB pixels, rows
// from the top, and a stamp that changes whenever the pixels do.
struct ScreenImage {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    uint64_t stamp = 0;
    bool opaque = true;  // every pixel's alpha is 255
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills the whole screen, whatever clip is open (the clip stays open).
    virtual void Clear(Color color) = 0;
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    virtual void FillQuad(const Vector2 corners[4], Color color) = 0;
    virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    // The ellipse inscribed in an upright rectangle. The default is a polygon; back ends may do better.
    virtual void FillEllipse(const Rect& bounds, Color color) {
        if (!(bounds.width > 0) || !(bounds.height > 0)) return;
        constexpr int kSegments = 48;
        std::vector<Vector2> outline;
        outline.reserve(kSegments);
        Vector2 c = bounds.center();
        for (int i = 0; i < kSegments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / kSegments;
            outline.push_back({c.x + std::cos(a) * bounds.width / 2, c.y + std::sin(a) * bounds.height / 2});
        }
        FillPolygon(outline, color);
    }
    virtual void FillPolygon(const std::vector<Vector2>& points, Color color) = 0;  // any simple polygon
    // Coloured triangles (three vertices each); with a sprite name, textured by that picture.
    virtual void FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite = {}) = 0;
    virtual void DrawLine(Vector2 a, Vector2 b, float width, Color color) = 0;
    // Draws the picture data/sprites/NAME.png over the quad; false when there is no such picture.
    // `uv` picks the part of the picture (y up as for Vertex::uv); a negative size mirrors it.
    virtual bool DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint,
                            Rect uv = {0, 0, 1, 1}) = 0;
    virtual bool HasSprite(const std::string& sprite) = 0;
    // Pixel size of a picture, {0,0} when there is none.
    virtual Vector2 SpriteSize(const std::string& sprite) = 0;
    // UTF-8 text; `sizePx` is the font size in screen pixels.
    virtual Vector2 MeasureText(const std::string& utf8, float sizePx, bool bold = false) = 0;
    // Draws one line of text with its top-left corner at `topLeft`.
    virtual void DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color color,
                          bool bold = false) = 0;
    // Draws one line of text laid onto a quad (bottom left, bottom right, top right, top left), turned
    // and squashed with it; `sizePx` picks the font size its picture is made at. A painter that
    // cannot turn text draws it upright at the quad's top left.
    virtual void DrawTextQuad(const std::string& utf8, const Vector2 corners[4], float sizePx, Color color,
                              bool bold = false) {
        DrawText(utf8, corners[3], sizePx, color, bold);
    }
    // Lays a picture of the screen's size over the whole screen (translucent pixels blend). A painter
    // that cannot show it draws nothing.
    virtual void DrawScreenImage(const ScreenImage& image) { (void)image; }
    // Clipping to a screen rectangle; nested clips intersect.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
