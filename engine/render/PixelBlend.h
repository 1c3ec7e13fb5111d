#pragma once
// A translucent colour laid over rectangles of 32-bit pixels by hand, with the sums SDL's software
// renderer uses (so the pixels are the same) at a fraction of its cost.
#include <cstdint>

struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;

namespace engine::pixels {

// Whether BlendFill can write into `surface`: 8-bit channels in 32-bit pixels, red highest, with or
// without alpha, and no lock needed.
bool CanBlend(const SDL_Surface* surface);

class BlendFill {
public:
    // `color` over what is there: each channel becomes what is there times (1 - alpha) plus the
    // colour times alpha, each product truncated to a whole byte as SDL does.
    BlendFill(SDL_Surface* surface, SDL_Color color);
    // `rect` must lie inside the surface.
    void Fill(const SDL_Rect& rect) const;

private:
    SDL_Surface* surface_;
    uint32_t keep_;           // 255 - alpha
    uint32_t addRedBlue_;     // the colour times alpha, red and blue in their bytes of a pixel
    uint32_t addAlphaGreen_;  // alpha and green, each one byte lower than in a pixel
    uint32_t alphaMask_;      // the alpha byte, or nothing for pixels without one
};

}  // namespace engine::pixels
