/*
 * Draws camera-space triangles into a RasterTarget's colours and depths. DrawViewTriangle cuts a
 * triangle to the clip planes, projects what is left and hands it as a fan to RasterizeTriangle,
 * which turns each value carried by the corners into a plane over the picture. Dispatch then picks
 * the Fill built for the style's flags, and Fill walks the covered rows and columns, testing depth
 * and writing pixels. The target must be given its size before anything shows, and Resize also
 * resets the clip, so SetClip comes after it.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/Camera.h"

namespace engine {
namespace {

// Orthographic nearness is negative, so zero could not stand for an empty depth; any finite
// nearness beats this one.
constexpr float kFarthest = -std::numeric_limits<float>::infinity();

inline uint32_t Byte(float v) {
    // NaN fails the comparison and becomes 0. The added half rounds to nearest: 0.5 gives 127.5 +
    // 0.5 = 128.
    return v > 0 ? static_cast<uint32_t>(std::min(v, 1.f) * 255.f + 0.5f) : 0u;
}

// Channels times a factor of 0..256.
inline uint32_t Modulate(uint32_t texel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Callers pass a byte plus one, so full strength is 256 and leaves the channel as it was: 200
    // * 256 >> 8 = 200. A byte of 128 gives 200 * 129 >> 8 = 100.
    uint32_t ta = ((texel >> 24) * a) >> 8;
    uint32_t tr = (((texel >> 16) & 0xFF) * r) >> 8;
    uint32_t tg = (((texel >> 8) & 0xFF) * g) >> 8;
    uint32_t tb = ((texel & 0xFF) * b) >> 8;
    return (ta << 24) | (tr << 16) | (tg << 8) | tb;
}

// `src` over `dst`, both straight (not premultiplied) alpha.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    uint32_t da = dst >> 24;
    uint32_t keep = 255 - sa;
    if (da == 255) {
        // Red and blue share one multiplication because they sit 16 bits apart and each weighted
        // sum is at most 255 * 255 = 65025, so blue cannot carry into red. For 200 over 50 at
        // alpha 128: (25600 + 6350) >> 8 = 124.
        uint32_t rb = ((src & 0xFF00FF) * sa + (dst & 0xFF00FF) * keep) >> 8 & 0xFF00FF;
        uint32_t g = ((src & 0xFF00) * sa + (dst & 0xFF00) * keep) >> 8 & 0xFF00;
        return 0xFF000000u | rb | g;
    }
    uint32_t outA = sa + da * keep / 255;
    // Both pixels are fully transparent; the division by outA below would be by zero.
    if (outA == 0) return 0;
    auto channel = [&](int shift) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return ((s * sa + d * da * keep / 255) / outA) << shift;
    };
    return (outA << 24) | channel(16) | channel(8) | channel(0);
}

struct Gradient {
    float dx = 0, dy = 0, at0 = 0;  // the value at the origin of the picture's coordinates
    float At(float x, float y) const { return at0 + dx * x + dy * y; }
};

// The screen-linear plane through three values at three points.
Gradient PlaneOf(const float x[3], const float y[3], float v0, float v1, float v2, float inverseArea) {
    // Solves for the slopes from two edges leaving corner 0. With corners (0,0), (4,0), (0,4) and
    // values 0, 8, 4 the inverse area is 1/16, dx is 32/16 = 2 and dy is 16/16 = 1. The area
    // carries a sign, so either winding gives the same plane.
    float e1x = x[1] - x[0], e1y = y[1] - y[0], e2x = x[2] - x[0], e2y = y[2] - y[0];
    Gradient g;
    g.dx = ((v1 - v0) * e2y - (v2 - v0) * e1y) * inverseArea;
    g.dy = ((v2 - v0) * e1x - (v1 - v0) * e2x) * inverseArea;
    g.at0 = v0 - g.dx * x[0] - g.dy * y[0];
    return g;
}

// What Fill needs to know about one triangle. The texture planes are set only for textured
// triangles and the colour planes only with vertex colours; otherwise they stay zero and their
// values go unused.
struct Setup {
    float x[3], y[3];  // picture coordinates, y down
    Gradient nearness, w, uw, vw, r, g, b, a;
};

// The flags are template parameters so that the pixel loop carries no tests for features a style
// does not use. Textured requires a texture with pixels and a positive size, which
// RasterizeTriangle has checked.
template <bool Textured, bool VertexColors, bool Blend, bool DepthTest, bool DepthWrite>
void Fill(RasterTarget& target, const Setup& s, const RasterStyle& style) {
    // Rows by their centres, from the top vertex to the bottom one.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int p, int q) { return s.y[p] < s.y[q]; });
    float topY = s.y[order[0]], midY = s.y[order[1]], bottomY = s.y[order[2]];
    // The first row whose centre is at or below the top, up to but not including the first at or
    // below the bottom. A border at 2.5 therefore gives row 2 to the lower triangle alone, so
    // neighbours neither overlap nor leave a gap.
    int row0 = std::max(static_cast<int>(std::ceil(topY - 0.5f)), target.clipY0);
    int row1 = std::min(static_cast<int>(std::ceil(bottomY - 0.5f)), target.clipY1);
    if (row0 >= row1) return;
    // Each edge's x at a row: its slope is found once per triangle, not once per row.
    struct Edge {
        float x0, y0, slope;
        float At(float yc) const { return x0 + slope * (yc - y0); }
    };
    // Edges run from the upper corner to the lower, so two triangles sharing one compute the same
    // x for it. A level edge gets slope 0 instead of a division by zero.
    auto edgeOf = [&](int from, int to) {
        float dy = s.y[to] - s.y[from];
        return Edge{s.x[from], s.y[from], std::fabs(dy) < 1e-12f ? 0.f : (s.x[to] - s.x[from]) / dy};
    };
    const Edge longEdge = edgeOf(order[0], order[2]), upper = edgeOf(order[0], order[1]),
               lower = edgeOf(order[1], order[2]);
    const int width = target.width();
    uint32_t* pixels = target.pixels();
    float* depths = target.depths();
    const RasterTexture* texture = style.texture;
    const int tw = Textured ? texture->width : 1, th = Textured ? texture->height : 1;
    const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
    // A power of two has a single bit set, so n & (n - 1) is zero. Wrapping can then be a mask,
    // which also handles negative texel numbers: -1 & 7 = 7.
    const bool powerOfTwo = (tw & (tw - 1)) == 0 && (th & (th - 1)) == 0;
    const uint32_t tr = Byte(style.tint.r) + 1, tg = Byte(style.tint.g) + 1, tb = Byte(style.tint.b) + 1,
                   ta = Byte(style.tint.a) + 1;
    const uint32_t flat = Textured || VertexColors ? 0 : PackArgb(style.tint);
    for (int row = row0; row < row1; ++row) {
        float yc = static_cast<float>(row) + 0.5f;
        float xLong = longEdge.At(yc);
        // The long edge spans every row, while the other side changes edge at the middle corner.
        // With a level top, midY equals topY and the upper edge is never used.
        float xShort = yc < midY ? upper.At(yc) : lower.At(yc);
        // The long edge may lie on either side; sorting the two makes winding irrelevant.
        float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
        int col0 = std::max(static_cast<int>(std::ceil(xl - 0.5f)), target.clipX0);
        int col1 = std::min(static_cast<int>(std::ceil(xr - 0.5f)), target.clipX1);
        if (col0 >= col1) continue;
        float xc = static_cast<float>(col0) + 0.5f;
        // Evaluated afresh at the first visible pixel's centre, so columns cut off by the clip
        // need no stepping and rounding errors do not build up from row to row.
        float n = s.nearness.At(xc, yc);
        float w = s.w.At(xc, yc), uw = s.uw.At(xc, yc), vw = s.vw.At(xc, yc);
        float cr = s.r.At(xc, yc), cg = s.g.At(xc, yc), cb = s.b.At(xc, yc), ca = s.a.At(xc, yc);
        uint32_t* line = pixels + static_cast<size_t>(row) * width;
        float* depthLine = depths + static_cast<size_t>(row) * width;
        // Texture coordinates are exact every kSpan pixels and linear between (the error is far below
        // a texel at these spans), so the division is once a span, not once a pixel.
        constexpr int kSpan = 16;
        float u = 0, v = 0, du = 0, dv = 0;
        int spanEnd = col0;
        for (int col = col0; col < col1; ++col) {
            if constexpr (Textured) {
                if (col == spanEnd) {
                    // Columns 10 to 49 make spans of 16, 16 and 8; the last is shortened so that
                    // its end point goes no further than one pixel past the row.
                    int length = std::min(kSpan, col1 - col);
                    float inv = 1.f / w;
                    // uw / w undoes the perspective weighting, and scaling by the size gives
                    // texels. v is flipped because it grows upwards while texture rows run from
                    // the top.
                    u = uw * inv * ftw;
                    v = (1.f - vw * inv) * fth;
                    float w1 = w + s.w.dx * length;
                    float inv1 = 1.f / w1;
                    float u1 = (uw + s.uw.dx * length) * inv1 * ftw,
                          v1 = (1.f - (vw + s.vw.dx * length) * inv1) * fth;
                    // Far beyond any picture's repeats: kept where whole texel numbers still fit.
                    u = std::clamp(u, -1e8f, 1e8f);
                    v = std::clamp(v, -1e8f, 1e8f);
                    // Limits the steps as well: 16 of them at 1e6 from 1e8 reach 1.16e8, still
                    // within an int.
                    du = std::clamp((u1 - u) / length, -1e6f, 1e6f);
                    dv = std::clamp((v1 - v) / length, -1e6f, 1e6f);
                    // These now hold the values at the span's end, where the next span starts.
                    // They move once per span, unlike n and the colours.
                    w = w1;
                    uw += s.uw.dx * length;
                    vw += s.vw.dx * length;
                    spanEnd = col + length;
                }
            }
            // Equal nearness passes, so of two triangles at the same depth the one drawn later
            // shows.
            bool pass = !DepthTest || n >= depthLine[col];
            if (pass) {
                uint32_t color = flat;
                if constexpr (Textured) {
                    int tx = static_cast<int>(u), ty = static_cast<int>(v);
                    // The cast rounds towards zero, so negative fractions need one less: -0.25
                    // casts to 0, which is greater, and becomes -1, the last texel after wrapping.
                    tx -= u < static_cast<float>(tx);
                    ty -= v < static_cast<float>(ty);
                    if (powerOfTwo) {
                        tx &= tw - 1;
                        ty &= th - 1;
                    } else {
                        tx %= tw;
                        ty %= th;
                        // The remainder keeps the sign of the number divided: -1 % 6 is -1, moved
                        // up to 5.
                        if (tx < 0) tx += tw;
                        if (ty < 0) ty += th;
                    }
                    color = texture->pixels[static_cast<size_t>(ty) * tw + tx];
                    if constexpr (VertexColors)
                        color = Modulate(color, Byte(cr) + 1, Byte(cg) + 1, Byte(cb) + 1, Byte(ca) + 1);
                    color = Modulate(color, tr, tg, tb, ta);
                } else if constexpr (VertexColors) {
                    color = Modulate(0xFFFFFFFFu, Byte(cr) + 1, Byte(cg) + 1, Byte(cb) + 1, Byte(ca) + 1);
                    color = Modulate(color, tr, tg, tb, ta);
                }
                if constexpr (Blend) {
                    uint32_t alpha = color >> 24;
                    // A fully transparent pixel must not go through Over, whose shift would turn
                    // an opaque 200 beneath it into 200 * 255 >> 8 = 199.
                    if (alpha != 0) {
                        line[col] = Over(color, line[col]);
                        // Only opaque pixels hide what is behind them; a translucent one leaves
                        // the depth alone so that farther things drawn later are not rejected.
                        if (DepthWrite && alpha == 255) depthLine[col] = n;
                    }
                } else {
                    line[col] = color | 0xFF000000u;
                    if constexpr (DepthWrite) depthLine[col] = n;
                }
            }
            // Stepping happens whether or not the pixel passed the depth test; otherwise
            // everything after a hidden pixel would be shifted.
            n += s.nearness.dx;
            if constexpr (Textured) {
                u += du;
                v += dv;
            }
            if constexpr (VertexColors) {
                cr += s.r.dx;
                cg += s.g.dx;
                cb += s.b.dx;
                ca += s.a.dx;
            }
        }
    }
}

// Turns the run-time flags into one of eight fills for each kind of triangle, so the choice is
// made once per triangle.
template <bool Textured, bool VertexColors>
void Dispatch(RasterTarget& target, const Setup& s, const RasterStyle& style) {
    bool test = style.depthTest, write = style.depthWrite;
    if (style.blend) {
        if (test && write) return Fill<Textured, VertexColors, true, true, true>(target, s, style);
        if (test) return Fill<Textured, VertexColors, true, true, false>(target, s, style);
        if (write) return Fill<Textured, VertexColors, true, false, true>(target, s, style);
        return Fill<Textured, VertexColors, true, false, false>(target, s, style);
    }
    if (test && write) return Fill<Textured, VertexColors, false, true, true>(target, s, style);
    if (test) return Fill<Textured, VertexColors, false, true, false>(target, s, style);
    if (write) return Fill<Textured, VertexColors, false, false, true>(target, s, style);
    return Fill<Textured, VertexColors, false, false, false>(target, s, style);
}

}  // namespace

uint32_t PackArgb(Color c) {
    return (Byte(c.a) << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

void RasterTarget::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // At an unchanged size the old picture and depths stay, so a new frame still needs Clear. The
    // clip is reset either way.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        color_.assign(static_cast<size_t>(width) * height, 0);
        depth_.assign(static_cast<size_t>(width) * height, kFarthest);
    }
    SetClip(nullptr);
}

void RasterTarget::Clear(uint32_t argb) {
    std::fill(color_.begin(), color_.end(), argb);
    std::fill(depth_.begin(), depth_.end(), kFarthest);
}

uint32_t RasterTarget::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Flips to rows from the top: in a picture 100 high, y 0 is row 99.
    return color_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
}

uint64_t RasterTarget::Stamp() const {
    uint64_t hash =
        0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(width_) << 32 | static_cast<uint32_t>(height_));
    const size_t count = color_.size();
    const uint32_t* p = color_.data();
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        hash = (hash ^ word) * 0x100000001B3ull;
        // Multiplication carries changes only upwards; the shift brings high bits back down so
        // that they affect the low ones too.
        hash ^= hash >> 29;
    }
    if (i < count) hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash;
}

void RasterTarget::SetClip(const Rect* clip) {
    clipX0 = 0;
    clipY0 = 0;
    clipX1 = width_;
    clipY1 = height_;
    if (!clip) return;
    // Pixels whose centres lie inside, in rows from the top.
    auto edge = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f) - 0.5f)); };
    clipX0 = std::clamp(edge(clip->x), 0, width_);
    clipX1 = std::clamp(edge(clip->xMax()), clipX0, width_);
    // Flipping swaps the ends: y from 10 to 30 in a height of 100 becomes rows 70 to 90. The
    // second clamp starts at the first bound, so a rectangle outside the picture gives an empty
    // range, not a reversed one.
    clipY0 = std::clamp(height_ - edge(clip->yMax()), 0, height_);
    clipY1 = std::clamp(height_ - edge(clip->y), clipY0, height_);
}

void RasterizeTriangle(RasterTarget& target, const RasterVertex& a, const RasterVertex& b,
                       const RasterVertex& c, const RasterStyle& style) {
    if (target.width() == 0 || target.height() == 0) return;
    Setup s;
    const RasterVertex* v[3] = {&a, &b, &c};
    float h = static_cast<float>(target.height());
    for (int i = 0; i < 3; ++i) {
        s.x[i] = v[i]->x;
        s.y[i] = h - v[i]->y;
        if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) return;
    }
    float area = (s.x[1] - s.x[0]) * (s.y[2] - s.y[0]) - (s.x[2] - s.x[0]) * (s.y[1] - s.y[0]);
    // Written as a negation so that a NaN area is dropped along with triangles too thin to divide
    // by. The sign is ignored: both windings are drawn.
    if (!(std::fabs(area) > 1e-9f)) return;
    float inverse = 1.f / area;
    s.nearness = PlaneOf(s.x, s.y, a.nearness, b.nearness, c.nearness, inverse);
    bool textured =
        style.texture && style.texture->pixels && style.texture->width > 0 && style.texture->height > 0;
    if (textured) {
        // u itself is not linear on screen, but u * w and w are. Halfway between depth 1 with u 0
        // and depth 3 with u 1, u * w is 1/6 and w is 2/3, giving u = 0.25, not 0.5.
        s.w = PlaneOf(s.x, s.y, a.w, b.w, c.w, inverse);
        s.uw = PlaneOf(s.x, s.y, a.u * a.w, b.u * b.w, c.u * c.w, inverse);
        s.vw = PlaneOf(s.x, s.y, a.v * a.w, b.v * b.w, c.v * c.w, inverse);
    }
    if (style.vertexColors) {
        s.r = PlaneOf(s.x, s.y, a.color.r, b.color.r, c.color.r, inverse);
        s.g = PlaneOf(s.x, s.y, a.color.g, b.color.g, c.color.g, inverse);
        s.b = PlaneOf(s.x, s.y, a.color.b, b.color.b, c.color.b, inverse);
        s.a = PlaneOf(s.x, s.y, a.color.a, b.color.a, c.color.a, inverse);
    }
    if (textured)
        style.vertexColors ? Dispatch<true, true>(target, s, style) : Dispatch<true, false>(target, s, style);
    else
        style.vertexColors ? Dispatch<false, true>(target, s, style)
                           : Dispatch<false, false>(target, s, style);
}

float NearnessOf(const CameraView& view, float depth) {
    // One over the depth is what stays linear on screen in perspective: depths 2 and 4 give 0.5
    // and 0.25. A perspective depth must not be zero, which is why clipping comes first.
    return view.projection == CameraProjection::Perspective ? 1.f / depth : -depth;
}

int ClipViewTriangle(const CameraView& view, const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                     ViewVertex out[8]) {
    // Each plane keeps up to one more corner.
    ViewVertex buffer[8];
    // The two arrays take turns as source and result, because a cut cannot overwrite corners it
    // has yet to read.
    ViewVertex* from = out;
    ViewVertex* to = buffer;
    int count = 3;
    from[0] = a;
    from[1] = b;
    from[2] = c;
    auto cut = [&](float limit, float sign) {
        // Keeps the points where sign * (z - limit) >= 0.
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const ViewVertex& p = from[i];
            const ViewVertex& q = from[(i + 1) % count];
            float dp = sign * (p.position.z - limit), dq = sign * (q.position.z - limit);
            if (dp >= 0) to[kept++] = p;
            if ((dp >= 0) != (dq >= 0)) {
                // The signs differ here, so the divisor is not zero. From z 1 to z 5 with the
                // limit at 2, dp is -1 and dq is 3, so t is 0.25 and the new corner lies at z 2. A
                // corner exactly on the plane may appear twice; the resulting empty triangle is
                // dropped when filled.
                float t = dp / (dp - dq);
                to[kept++] = {Vector3::Lerp(p.position, q.position, t), Vector2::Lerp(p.uv, q.uv, t),
                              Color::Lerp(p.color, q.color, t)};
            }
        }
        count = kept;
        std::swap(from, to);
    };
    // Testing the original corners is enough for both planes, since a cut only adds points between
    // them.
    auto needs = [&](float limit, float sign) {
        return sign * (a.position.z - limit) < 0 || sign * (b.position.z - limit) < 0 ||
               sign * (c.position.z - limit) < 0;
    };
    if (view.projection == CameraProjection::Perspective && needs(view.nearClipPlane, 1))
        cut(view.nearClipPlane, 1);
    if (count >= 3 && needs(view.farClipPlane, -1)) cut(view.farClipPlane, -1);
    if (count < 3) return 0;
    // After a single cut the result lies in buffer; after none or two it is already in out.
    if (from != out) std::copy(from, from + count, out);
    return count;
}

void DrawViewTriangle(RasterTarget& target, const CameraView& view, const ViewVertex& a, const ViewVertex& b,
                      const ViewVertex& c, const RasterStyle& style) {
    ViewVertex clipped[8];
    int count = ClipViewTriangle(view, a, b, c, clipped);
    if (count < 3) return;
    bool perspective = view.projection == CameraProjection::Perspective;
    RasterVertex projected[8];
    for (int i = 0; i < count; ++i) {
        const ViewVertex& p = clipped[i];
        Vector3 s = view.ViewToScreen(p.position);
        projected[i] = {
            s.x,    s.y,    perspective ? 1.f / p.position.z : 1.f, NearnessOf(view, p.position.z), p.uv.x,
            p.uv.y, p.color};
    }
    // The clipped polygon is convex, so a fan from its first corner covers it: five corners give
    // 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i)
        RasterizeTriangle(target, projected[0], projected[i], projected[i + 1], style);
}

}  // namespace engine
