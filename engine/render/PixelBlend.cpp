/*
 * Lays one translucent colour over rectangles of a surface by writing its pixels directly.
 * CanBlend must have accepted the surface first, since the constructor and Fill check neither its
 * format nor its memory. The constructor works out once the part that does not depend on the pixel
 * below; Fill scales each pixel down and adds that part, four pixels at a time with SSE2 and
 * singly for what is left of a row.
 */
#include "engine/render/PixelBlend.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {
namespace {
// SDL's product of two bytes as a byte: truncated, not rounded.
unsigned Multiply(unsigned a, unsigned b) {
    return a * b / 255;
}
}  // namespace

bool CanBlend(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return false;
    Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

BlendFill::BlendFill(SDL_Surface* surface, SDL_Color color) : surface_(surface), keep_(255u - color.a) {
    bool hasAlpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    // At alpha 128 a red of 200 becomes 200 * 128 / 255 = 100 and keep_ is 127. Over a red of 50,
    // Fill then keeps 50 * 127 / 255 = 24 and writes 124.
    uint32_t r = Multiply(color.r, color.a), g = Multiply(color.g, color.a), b = Multiply(color.b, color.a);
    addRedBlue_ = r << 16 | b;
    addAlphaGreen_ = (hasAlpha ? uint32_t{color.a} << 16 : 0) | g;
    alphaMask_ = hasAlpha ? 0xff000000u : 0;
}

namespace {
// Two bytes at a time, each in 16 bits of its own: byte * keep fits, and so does x / 255 worked out as
// (x + 1 + (x >> 8)) >> 8, which equals it for every product of two bytes.
inline uint32_t BlendPixel(uint32_t p, uint32_t keep, uint32_t addRedBlue, uint32_t addAlphaGreen,
                           uint32_t keptBytes) {
    constexpr uint32_t kLanes = 0x00ff00ffu, kOnes = 0x00010001u;
    uint32_t redBlue = (p & kLanes) * keep, alphaGreen = ((p >> 8) & kLanes) * keep;
    // The inner mask drops the bits the upper lane shifts into the lower one. The largest sum,
    // 65025 + 1 + 254, fits 16 bits, so no lane carries into the next.
    redBlue = ((redBlue + kOnes + ((redBlue >> 8) & kLanes)) >> 8) & kLanes;
    alphaGreen = ((alphaGreen + kOnes + ((alphaGreen >> 8) & kLanes)) >> 8) & kLanes;
    // The two weights add up to 255, so a channel's sum cannot pass 255 and spill into its
    // neighbour.
    return ((redBlue + addRedBlue) | (alphaGreen + addAlphaGreen) << 8) & keptBytes;
}
}  // namespace

void BlendFill::Fill(const SDL_Rect& rect) const {
    const uint32_t keep = keep_, addRedBlue = addRedBlue_, addAlphaGreen = addAlphaGreen_;
    const uint32_t keptBytes = 0x00ffffffu | alphaMask_;
#if defined(__SSE2__)
    // The same sums on four pixels at once, a byte in each 16 bits.
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const uint32_t add = addRedBlue | addAlphaGreen << 8;
    const __m128i add16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
    const __m128i mask = _mm_set1_epi32(static_cast<int>(keptBytes));
#endif
    auto* rows = static_cast<Uint8*>(surface_->pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* pixel = reinterpret_cast<Uint32*>(rows + static_cast<ptrdiff_t>(y) * surface_->pitch) + rect.x;
        int x = 0;
#if defined(__SSE2__)
        auto blend = [&](__m128i half) {
            __m128i kept = _mm_mullo_epi16(half, keep16);
            kept = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(kept, ones), _mm_srli_epi16(kept, 8)), 8);
            return _mm_add_epi16(kept, add16);
        };
        // Unaligned loads, because rect.x may start a row at any pixel. A width of 10 takes two
        // rounds here and leaves two pixels to the loop below.
        for (; x + 4 <= rect.w; x += 4) {
            __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + x));
            __m128i low = blend(_mm_unpacklo_epi8(four, zero)), high = blend(_mm_unpackhi_epi8(four, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel + x),
                             _mm_and_si128(_mm_packus_epi16(low, high), mask));
        }
#endif
        for (; x < rect.w; ++x) pixel[x] = BlendPixel(pixel[x], keep, addRedBlue, addAlphaGreen, keptBytes);
    }
}

}  // namespace engine::pixels
