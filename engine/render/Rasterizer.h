#pragma once
// Our own scanline rasteriser for cameras with a depth buffer: triangles filled into a picture of
// 32-bit ARGB pixels (rows from the top) with a depth per pixel, flat or textured, with texture
// coordinates interpolated in perspective, depth-tested and written or not, opaque or blended.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

struct CameraView;

// A picture to sample: ARGB pixels, rows from the top. Coordinates repeat past 0..1.
struct RasterTexture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    bool opaque = true;  // no pixel has alpha below 255
};

// A camera's picture and depths.
class RasterTarget {
public:
    void Resize(int width, int height);
    // Every pixel to one colour, every depth to the farthest.
    void Clear(uint32_t argb);
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* pixels() { return color_.data(); }
    const uint32_t* pixels() const { return color_.data(); }
    float* depths() { return depth_.data(); }
    // A pixel in screen coordinates (y up); 0 outside.
    uint32_t At(int x, int y) const;
    // A number that differs whenever the picture does (in all but astronomically rare cases).
    uint64_t Stamp() const;
    // Drawing is kept inside this screen rectangle (the whole picture when none is set).
    void SetClip(const Rect* clip);

    // Rows and columns drawing may touch, in the picture's own rows (from the top).
    int clipX0 = 0, clipX1 = 0, clipY0 = 0, clipY1 = 0;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> color_;
    std::vector<float> depth_;  // larger is nearer; the farthest is -infinity
};

// A corner on screen: pixels with y up, the weight that makes texture coordinates perspective-correct
// (one over the depth; 1 for an orthographic camera), the depth as a nearness (larger is nearer,
// linear across the screen), texture coordinates and a colour.
struct RasterVertex {
    float x = 0, y = 0;
    float w = 1;
    float nearness = 0;
    float u = 0, v = 0;
    Color color = Color::white();
};

struct RasterStyle {
    const RasterTexture* texture = nullptr;  // null: flat colour
    Color tint = Color::white();             // times the texture, or the colour
    bool vertexColors = false;               // the vertices' colours times the tint (screen-linear)
    bool depthTest = true;
    bool depthWrite = true;
    // Whether any pixel may be translucent (tint, texture or vertex alpha): blended, and not written
    // to the depth buffer where it is.
    bool blend = false;
};

void RasterizeTriangle(RasterTarget& target, const RasterVertex& a, const RasterVertex& b,
                       const RasterVertex& c, const RasterStyle& style);

// A corner in a camera's space (x right, y up, z the depth) with what it carries.
struct ViewVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

// The nearness a camera-space depth is drawn at.
float NearnessOf(const CameraView& view, float depth);

// The part of a camera-space triangle between the near plane (perspective) and the far plane, as a
// convex polygon of up to 5 corners in `out`; the count (0 when none is left).
int ClipViewTriangle(const CameraView& view, const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                     ViewVertex out[8]);

// A triangle in camera space cut to the part between the near and far planes, projected and filled.
void DrawViewTriangle(RasterTarget& target, const CameraView& view, const ViewVertex& a, const ViewVertex& b,
                      const ViewVertex& c, const RasterStyle& style);

// 8-bit channels of a colour as one ARGB pixel.
uint32_t PackArgb(Color color);

}  // namespace engine
