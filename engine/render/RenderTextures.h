#pragma once
// The pictures and texts the rasteriser samples, decoded once into its own pixel layout and kept:
// pictures until the data folder or the generated pictures change, texts least recently used first.
#include <string>

#include "engine/render/Rasterizer.h"

namespace engine {

class RenderTextures {
public:
    // data/sprites/NAME.png or a generated picture of that name; null when there is none.
    static const RasterTexture* Picture(const std::string& name);
    // One line of text in white at a whole font size; null when it cannot be made (no font, empty).
    static const RasterTexture* Text(const std::string& utf8, int pixels, bool bold);
    static constexpr size_t kTextCapacity = 256;
    static void Reset();
};

}  // namespace engine
