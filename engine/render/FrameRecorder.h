#pragma once
// A painter that writes down what is drawn instead of drawing it, so a frame can be compared with the
// previous one and drawn for real only when it differs, and then only where it differs. Questions
// about the surface (its size, pictures, text metrics) go to the painter the frame is meant for, so
// what is drawn does not change by being recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class SdlPainter;

class FrameRecorder : public Painter {
public:
    // Starts an empty recording for `target`.
    void Begin(Painter& target);
    // Draws the recording onto a painter, call for call, leaving out the calls whose every pixel a
    // later call paints over in an opaque colour (a screen under a full-screen backdrop).
    void Replay(Painter& painter) const;
    // The first call whose pixels can show: the last one that covers the whole screen opaquely with
    // no clip open, or 0.
    size_t visibleFrom() const { return visibleFrom_; }
    size_t showingCalls() const { return calls_.size() - visibleFrom_; }
    // The same calls with the same values, bit for bit.
    bool SameAs(const FrameRecorder& other) const;
    // Whole-pixel screen rectangles (not overlapping) outside which this recording and `previous`
    // draw the same pixels: every pixel either frame's differing calls may touch is inside one. Empty
    // when they draw the same; the whole screen when most of it differs.
    std::vector<Rect> ChangedAreas(const FrameRecorder& previous) const;
    // Draws the part of the recording inside `area` (whole pixels) onto a painter whose earlier
    // picture outside it stays: the same pixels there as a full Replay would draw.
    void ReplayArea(SdlPainter& painter, const Rect& area) const;
    // How many drawing calls ReplayArea draws for `area`: those that reach it and that no later call
    // paints over there in one opaque colour.
    size_t CallsDrawnIn(const Rect& area) const;

    // How many of the calls that show, from the first, this recording and `other` make alike.
    size_t SameStart(const FrameRecorder& other) const;
    // The most of the first `calls` showing calls after which no clip is open (a place the replay
    // can be stopped and picked up again).
    size_t ClipFreeStart(size_t calls) const;
    // Replays only the showing calls [begin, end) (counted as SameStart counts); both must be places
    // with no clip open.
    void ReplayPart(Painter& painter, size_t begin, size_t end) const;
    // Makes ready, on the painter, up to `most` of the texts the recording hides under its opaque
    // cover, so they cost nothing more when the cover goes (a splash fading over the lobby). The
    // number made.
    size_t PrepareHiddenTexts(SdlPainter& painter, size_t most) const;

    int width() const override { return target_ ? target_->width() : 0; }
    int height() const override { return target_ ? target_->height() : 0; }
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

private:
    enum class Op : uint8_t {
        Clear,
        FillQuad,
        FillRoundedRect,
        FillCircle,
        FillEllipse,
        FillPolygon,
        FillTriangles,
        DrawLine,
        DrawSprite,
        DrawText,
        DrawBoldText,
        PushClip,
        PopClip,
        DrawScreenImage,
        DrawTextQuad
    };
    // Where each call's numbers and strings begin, the pixels it may touch (its shape's bounds, a
    // little wider, within the open clip) and that clip.
    struct Call {
        uint32_t value, count, text;
        Rect bounds, clip;
        bool wholeOnly;  // drawn only in one piece: a cut through it may sample its picture differently
    };
    void Start(Op op);
    void Touches(Rect shape, bool wholeOnly = false);
    // Called for an upright rectangle just recorded: when it paints every pixel of the screen in one
    // opaque colour, nothing drawn before it shows.
    void CoversIfOpaque(Vector2 corner, Vector2 opposite, Color color);
    Rect Screen() const;
    bool SameCall(size_t index, const FrameRecorder& other, size_t otherIndex) const;
    void ReplayCalls(Painter& painter, const Rect* area, size_t begin, size_t end) const;
    // Within an area, for each of the calls [begin, end): the whole-pixel part of the area it must
    // still be drawn in, where no later call paints over it in one opaque colour (the cards under a
    // moved card, the parts of a pile's cards under the next one); empty when it is hidden there.
    std::vector<Rect> VisibleIn(const Rect& area, size_t begin, size_t end) const;
    // The upright rectangle inside whose open interior the call paints every pixel centre in one
    // opaque colour; empty when there is none.
    Rect OpaqueCore(size_t index) const;
    // A rectangle holding every pixel centre the call may paint.
    Rect PaintedBounds(size_t index) const;
    bool RasterCorners(const Vector2* points, size_t count, std::vector<Vector2>& out) const;

    void Put(float v) { values_.push_back(v); }
    void Put(Vector2 v) { values_.insert(values_.end(), {v.x, v.y}); }
    void Put(Color c) { values_.insert(values_.end(), {c.r, c.g, c.b, c.a}); }
    void Put(const Rect& r) { values_.insert(values_.end(), {r.x, r.y, r.width, r.height}); }

    Painter* target_ = nullptr;
    std::vector<Op> ops_;
    std::vector<float> values_;         // every call's numbers, in call order
    std::vector<uint32_t> counts_;      // point and vertex counts of polygons and triangle lists
    std::vector<std::string> strings_;  // texts and picture names, in call order; only the first
    size_t stringCount_ = 0;            // stringCount_ are this frame's (the rest keep their memory)
    std::vector<Call> calls_;           // one per op
    size_t visibleFrom_ = 0;
    std::vector<const uint32_t*> images_;  // the screen images' pixels, in call order
    std::vector<Rect> clips_;              // the clips open while recording, each within the one below
    void PutString(const std::string& s);
};

}  // namespace engine
