#pragma once
// The Painter over an SDL_Renderer: the one drawing path of the window and the offscreen back ends.
// Screen coordinates (y up) are flipped to SDL's y-down here; everything is drawn as triangles through
// SDL_RenderGeometry except text, which is cached as textures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

struct SDL_Renderer;
struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class SdlPainter : public Painter {
public:
    // Does not own the renderer; the back end does, and outlives the painter.
    SdlPainter(SDL_Renderer* renderer, int width, int height);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Clear(Color color) override;
    void FillQuad(const Vector2 corners[4], Color color) override;
    void FillRoundedRect(const Rect& rect, float radius, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void FillEllipse(const Rect& bounds, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite = {}) override;
    void DrawLine(Vector2 a, Vector2 b, float width, Color color) override;
    bool DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint,
                    Rect uv = {0, 0, 1, 1}) override;
    bool HasSprite(const std::string& sprite) override;
    Vector2 SpriteSize(const std::string& sprite) override;
    Vector2 MeasureText(const std::string& utf8, float sizePx, bool bold = false) override;
    void DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color color,
                  bool bold = false) override;
    void DrawTextQuad(const std::string& utf8, const Vector2 corners[4], float sizePx, Color color,
                      bool bold = false) override;
    void DrawScreenImage(const ScreenImage& image) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    // Forgets any clip a previous frame left open; the back ends call it before each frame.
    void BeginFrame();
    // Draws only inside `area` (whole pixels) until called with null: every clip is within it and a
    // clear fills just it, so a part of the picture can be drawn anew over the rest. Also forgets any
    // open clip.
    void SetDrawArea(const Rect* area);
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The screen's pixels as drawn so far.
    struct Picture {
        std::unique_ptr<uint32_t[]> pixels;
        int width = 0, height = 0;
    };
    // Copies the screen's pixels, and puts such a copy back; false when the painter's pixels cannot
    // be reached (then nothing is copied) or the copy is of another size.
    bool CopyPicture(Picture& into);
    bool PastePicture(const Picture& from);
    // Makes `picture` the screen's size with its memory in place (a first copy into fresh memory
    // costs a tall screen's frame several milliseconds); false when the pixels cannot be reached.
    bool PreparePicture(Picture& picture);

    // Makes the texture DrawText would make for the text, without drawing it; false when it already
    // had one (or none can be made, or the cache is full and would have to drop one).
    bool PrepareText(const std::string& utf8, float sizePx, Color color, bool bold = false);
    // Rendered text textures are kept by (text, size, bold, colour), least recently used dropped first.
    static constexpr size_t kDefaultTextCacheCapacity = 512;
    void SetTextCacheCapacity(size_t capacity);
    size_t textCacheSize() const;

protected:
    // The pixels the software renderer draws into (flushed first), for fills it does faster by hand;
    // null when they cannot be reached (another renderer), and SDL draws everything.
    virtual SDL_Surface* SoftwareTarget() { return nullptr; }
    // The screen's size in pixels; the window back end changes it when the letterbox changes.
    void SetSize(int width, int height);
    // Destroys the cached textures; a back end calls it before it destroys the renderer.
    void ReleaseTextures();

private:
    void UseColor(SDL_Color color);
    // The software renderer's pixels, flushed, and where the screen lies in them; null when unreachable.
    SDL_Surface* ScreenPixels(SDL_Rect& screen);
    // Fills the rectangles (viewport pixels, y down) in one colour, opaque or translucent.
    void FillRects(const SDL_Rect* rects, int count, SDL_Color color);
    // Where drawing straight into `target` may go (the viewport within the open clip, within the
    // target), and the viewport; false when nowhere.
    bool DirectBounds(SDL_Surface* target, SDL_Rect& viewport, SDL_Rect& bounds);
    // Copies a sprite's quad (screen corners as SDL takes them) by hand when it stands upright and
    // the software renderer's pixels can be reached; false when SDL is to draw it.
    bool CopyUprightSprite(const std::string& sprite, const SDL_Vertex corners[4], SDL_Color tint);
    // Fills untextured triangles in one colour by hand when the software renderer's pixels can be
    // reached; false when SDL is to draw them.
    bool FillTrianglesByHand(const SDL_Vertex* vertices, const int* indices, int count, SDL_Color color);
    void ApplyClip(const Rect& clip);
    void VisibleRows(int& rowBegin, int& rowEnd) const;
    void FillRoundedSpans(float x0, float y0, float x1, float y1, float radiusX, float radiusY, Color color);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    SDL_Renderer* renderer_;
    int width_, height_;
};

}  // namespace engine
