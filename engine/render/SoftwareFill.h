#pragma once
// An upright picture laid onto 32-bit pixels by hand, one texel looked up per pixel along whole rows,
// with the sums SDL's software renderer uses for a textured triangle pair (so the pixels are the
// same) at a fraction of the cost of its per-pixel triangle walk.
#include <cstdint>

struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine::pixels {

// Where a picture goes: the two vertical and the two horizontal edges (y down, from `origin`), and the
// picture's coordinates (0 to 1, y down) at each. Both edge pairs run the same way, or both the other
// way (turned half round); a picture mirrored along one axis only is not copied (the renderer's
// triangles then wind the other way and sample it differently), and CanCopy says so.
struct SpritePlace {
    float x0, x1, y0, y1;
    float u0, u1, v0, v1;
    int originX = 0, originY = 0;  // added once the edges are whole pixels, as a viewport is
};

// Whether CopySprite copies a picture to `place` as the renderer would.
bool CanCopy(const SpritePlace& place);

// Whether CopySprite can read `picture`: 32-bit pixels with alpha, red highest, no lock needed.
bool CanCopyFrom(const SDL_Surface* picture);

// Lays `picture` onto `target` (CanBlend) inside `bounds` (which must lie inside the target), as the
// software renderer lays a quad of two textured triangles: the edges cut to whole pixels (toward 0),
// the corners' coordinates to whole texels, each pixel taking the texel its centre falls on between
// them, tinted and blended over what is there.
void CopySprite(SDL_Surface* target, const SDL_Rect& bounds, const SDL_Surface* picture,
                const SpritePlace& place, SDL_Color tint);

// Fills triangles in one colour onto `target` (CanBlend) inside `bounds` (which must lie inside the
// target), as the software renderer fills untextured triangles: corners cut to whole pixels (toward
// 0) and moved by the origin, every pixel whose centre lies inside a triangle, or on an edge the
// renderer counts as a triangle's top or left, painted (opaque) or blended over (translucent) once
// per triangle, a row's span at a time. `indices` may be null: the vertices in threes.
void FillTriangles(SDL_Surface* target, const SDL_Rect& bounds, const SDL_Vertex* vertices,
                   const int* indices, int count, int originX, int originY, SDL_Color color);

}  // namespace engine::pixels
