#include "engine/render/SoftwareFill.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace engine::pixels {
namespace {

// Along one axis, for whole-pixel edges e0 and e1 with whole texels t0 and t1 there, the texel the
// pixel centre p + 1/2 falls on: t0 + (t1 - t0) * (p + 1/2 - e0) / (e1 - e0), rounded down, worked out
// exactly in whole numbers.
int Texel(int pixel, int e0, int e1, int t0, int t1, int count) {
    int64_t span = 2 * (int64_t{e1} - e0);
    int64_t along = int64_t{t0} * span + (int64_t{t1} - t0) * (2 * (int64_t{pixel} - e0) + 1);
    if (span < 0) {
        span = -span;
        along = -along;
    }
    int64_t texel = along >= 0 ? along / span : -((-along + span - 1) / span);
    return static_cast<int>(std::clamp<int64_t>(texel, 0, count - 1));
}

// A coordinate cut to a whole number toward 0, kept where a whole number holds it.
int Whole(float v) {
    return static_cast<int>(std::clamp(v, -1e8f, 1e8f));
}

// SDL's product of two bytes as a byte: truncated, not rounded.
inline uint32_t Multiply(uint32_t a, uint32_t b) {
    return a * b / 255;
}

}  // namespace

bool CanCopy(const SpritePlace& place) {
    const int x0 = Whole(place.x0), x1 = Whole(place.x1), y0 = Whole(place.y0), y1 = Whole(place.y1);
    return (x0 < x1) == (y0 < y1);
}

bool CanCopyFrom(const SDL_Surface* picture) {
    return picture && picture->pixels && !SDL_MUSTLOCK(picture) &&
           picture->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void CopySprite(SDL_Surface* target, const SDL_Rect& bounds, const SDL_Surface* picture,
                const SpritePlace& place, SDL_Color tint) {
    if (picture->w <= 0 || picture->h <= 0 || tint.a == 0 || !CanCopy(place)) return;
    const int x0 = Whole(place.x0) + place.originX, x1 = Whole(place.x1) + place.originX;
    const int y0 = Whole(place.y0) + place.originY, y1 = Whole(place.y1) + place.originY;
    if (x0 == x1 || y0 == y1) return;
    int u0 = Whole(place.u0 * static_cast<float>(picture->w)),
        u1 = Whole(place.u1 * static_cast<float>(picture->w));
    int v0 = Whole(place.v0 * static_cast<float>(picture->h)),
        v1 = Whole(place.v1 * static_cast<float>(picture->h));
    // The corners' texels: each coordinate times the picture's size, cut to a whole texel; along each
    // axis the higher of the two is one texel lower again, and a picture no texel wide is not drawn.
    if (u0 == u1 || v0 == v1) return;
    --(u0 > u1 ? u0 : u1);
    --(v0 > v1 ? v0 : v1);
    const int left = std::max(std::min(x0, x1), bounds.x),
              right = std::min(std::max(x0, x1), bounds.x + bounds.w);
    const int top = std::max(std::min(y0, y1), bounds.y),
              bottom = std::min(std::max(y0, y1), bounds.y + bounds.h);
    if (right <= left || bottom <= top) return;

    // Each column's texel once for the whole copy.
    thread_local std::vector<int> texelColumns;
    texelColumns.resize(static_cast<size_t>(right - left));
    for (int x = left; x < right; ++x)
        texelColumns[static_cast<size_t>(x - left)] = Texel(x, x0, x1, u0, u1, picture->w);

    const bool targetAlpha = target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const uint32_t keptBytes = targetAlpha ? 0xffffffffu : 0x00ffffffu;
    const bool modulateColor = tint.r != 255 || tint.g != 255 || tint.b != 255;
    const bool modulateAlpha = tint.a != 255;
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    const auto* source = static_cast<const Uint8*>(picture->pixels);
    auto* rowsOut = static_cast<Uint8*>(target->pixels);
    const int* texels = texelColumns.data();
    const int width = right - left;

    for (int y = top; y < bottom; ++y) {
        int texelRow = Texel(y, y0, y1, v0, v1, picture->h);
        const auto* from =
            reinterpret_cast<const uint32_t*>(source + static_cast<ptrdiff_t>(texelRow) * picture->pitch);
        auto* to = reinterpret_cast<uint32_t*>(rowsOut + static_cast<ptrdiff_t>(y) * target->pitch) + left;
        for (int i = 0; i < width; ++i) {
            uint32_t s = from[texels[i]];
            uint32_t sa = s >> 24;
            if (modulateAlpha) sa = Multiply(sa, ta);
            if (sa == 0) {  // blends to what is there
                to[i] &= keptBytes;
                continue;
            }
            if (!modulateColor && sa == 255) {
                to[i] = (s | 0xff000000u) & keptBytes;
                continue;
            }
            uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
            if (modulateColor) {
                sr = Multiply(sr, tr);
                sg = Multiply(sg, tg);
                sb = Multiply(sb, tb);
            }
            uint32_t out;
            if (sa == 255) {
                out = 0xff000000u | sr << 16 | sg << 8 | sb;
            } else {
                // Premultiplied, then laid over: what is there times (255 - alpha) / 255, added.
                uint32_t d = to[i], keep = 255 - sa;
                uint32_t da = targetAlpha ? d >> 24 : 255;
                out = (sa + Multiply(keep, da)) << 24 |
                      (Multiply(sr, sa) + Multiply(keep, (d >> 16) & 0xff)) << 16 |
                      (Multiply(sg, sa) + Multiply(keep, (d >> 8) & 0xff)) << 8 |
                      (Multiply(sb, sa) + Multiply(keep, d & 0xff));
            }
            to[i] = out & keptBytes;
        }
    }
}

namespace {

struct Point {
    int64_t x, y;
};
// Positive when c lies to one side of a to b, negative on the other, 0 on the line.
int64_t Cross(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
// The renderer's rule for which edges own the pixel centres that lie on them.
bool OwnsCentres(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}
int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One edge's test along a row: a * x + c >= 0 for the pixels x it lets through.
struct EdgeRow {
    int64_t a, c;
};

}  // namespace

void FillTriangles(SDL_Surface* target, const SDL_Rect& bounds, const SDL_Vertex* vertices,
                   const int* indices, int count, int originX, int originY, SDL_Color color) {
    if (color.a == 0) return;
    const bool targetAlpha = target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const uint32_t keptBytes = targetAlpha ? 0xffffffffu : 0x00ffffffu;
    const uint32_t opaque =
        (0xff000000u | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b) & keptBytes;
    // The renderer's triangles blend with each product divided by 256 (its rectangles by 255): the
    // colour's share (alpha counting as a full byte) plus what is there times 255 - alpha.
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t add = ((255 * a) >> 8) << 24 | ((uint32_t{color.r} * a) >> 8) << 16 |
                         ((uint32_t{color.g} * a) >> 8) << 8 | ((uint32_t{color.b} * a) >> 8);
    auto* rowsOut = static_cast<Uint8*>(target->pixels);
    for (int t = 0; t + 2 < count; t += 3) {
        // Whole pixels, in halves: a pixel's centre is at odd numbers.
        Point p[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[indices ? indices[t + k] : t + k];
            p[k] = {2 * (int64_t{Whole(v.position.x)} + originX),
                    2 * (int64_t{Whole(v.position.y)} + originY)};
        }
        int64_t area = Cross(p[0], p[1], p[2]);
        if (area == 0) continue;
        const bool clockwise = area > 0;
        const int64_t sign = clockwise ? 1 : -1;
        const Point edges[3][2] = {{p[1], p[2]}, {p[2], p[0]}, {p[0], p[1]}};
        int64_t top = std::min({p[0].y, p[1].y, p[2].y}) / 2, bottom = std::max({p[0].y, p[1].y, p[2].y}) / 2;
        int64_t rowBegin = std::max<int64_t>(top, bounds.y),
                rowEnd = std::min<int64_t>(bottom, bounds.y + bounds.h);
        for (int64_t y = rowBegin; y < rowEnd; ++y) {
            int64_t left = bounds.x, right = int64_t{bounds.x} + bounds.w;  // [left, right)
            const int64_t cy = 2 * y + 1;
            for (const auto& edge : edges) {
                const Point a = edge[0], b = edge[1];
                // Cross(a, b, (2x + 1, cy)) as a * x + c, turned to be positive inside, less one where
                // the edge does not own its centres.
                EdgeRow row{-2 * (b.y - a.y) * sign,
                            ((b.x - a.x) * (cy - a.y) - (b.y - a.y) * (1 - a.x)) * sign -
                                (OwnsCentres(a, b, clockwise) ? 0 : 1)};
                if (row.a == 0) {
                    if (row.c < 0) right = left;
                } else if (row.a > 0) {
                    left = std::max(left, -FloorDiv(row.c, row.a));  // x >= ceil(-c / a)
                } else {
                    right = std::min(right, FloorDiv(row.c, -row.a) + 1);  // x <= floor(c / -a)
                }
            }
            if (right <= left) continue;
            auto* to = reinterpret_cast<uint32_t*>(rowsOut + y * target->pitch);
            if (color.a == 255) {
                std::fill(to + left, to + right, opaque);
                continue;
            }
            for (int64_t x = left; x < right; ++x) {
                uint32_t d = to[x];
                uint32_t kept = ((d >> 24) * keep >> 8) << 24 | (((d >> 16) & 0xff) * keep >> 8) << 16 |
                                (((d >> 8) & 0xff) * keep >> 8) << 8 | ((d & 0xff) * keep >> 8);
                to[x] = kept + add;  // the unused byte of pixels without alpha too, as the renderer does
            }
        }
    }
}

}  // namespace engine::pixels
