#pragma once
// What every painter shares regardless of its SDL renderer: where pictures live, which pictures exist
// (and their sizes), and the fonts by pixel size. Textures are per renderer and live in SdlPainter.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

class RenderAssets {
public:
    // The data folder; defaults to the source tree's data/ until set.
    static void SetDataDirectory(const std::string& directory);
    static const std::string& DataDirectory();
    // Bumped whenever the data folder changes so painters can drop textures from the old one.
    static uint64_t DataGeneration();

    // data/sprites/NAME.png; empty when the name cannot name a picture (empty, absolute, or "..").
    static std::string SpritePath(const std::string& sprite);
    static bool HasSprite(const std::string& sprite);
    static Vector2 SpriteSize(const std::string& sprite);  // {0,0} when there is none
    // A freshly decoded picture the caller owns (SDL_FreeSurface), or null. Without a file, a picture
    // generated under that name (Textures) if there is one.
    static SDL_Surface* LoadSprite(const std::string& sprite);

    // Text is rendered at whole pixel sizes up to this; larger text is scaled from it.
    static constexpr int kMaxFontPixels = 320;
    // The font for a whole pixel size in [1, kMaxFontPixels], or null when the font files are missing.
    static _TTF_Font* Font(int pixels, bool bold);
    // The pixel size text is rendered at for a requested size, and the scale from there to the request.
    static int FontPixels(float sizePx, float* scale);
    // Width and line height of one line of UTF-8 text at a size in pixels.
    static Vector2 MeasureText(const std::string& utf8, float sizePx, bool bold);

    // Pictures were added or changed in code: every cache of them starts again.
    static void PicturesChanged();

    // Closes fonts and forgets pictures (tests; the next use reopens).
    static void Reset();
};

}  // namespace engine
