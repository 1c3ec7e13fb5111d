/*
 * Keeps picture recipes in one map shared by the whole program and paints them into SDL surfaces
 * on request. Define and Reset change the map and then report the change to RenderAssets, while
 * MakeDefined looks a name up and passes its recipe to Make. Finished surfaces are not kept here,
 * so each request paints a new one.
 */
#include "engine/render/Textures.h"

#include <SDL.h>

#include <map>

#include "engine/core/Runtime.h"
#include "engine/render/RenderAssets.h"

namespace engine {
namespace {

std::map<std::string, TextureRecipe>& Recipes() {
    // Built on first use, so a call made during static initialisation still finds a working map.
    static std::map<std::string, TextureRecipe> recipes;
    return recipes;
}

const ResetHook kTexturesReset{ResetStage::Engine, "textures", [] { Textures::Reset(); }};

}  // namespace

bool Textures::Define(const std::string& name, const TextureRecipe& recipe) {
    if (RenderAssets::SpritePath(name).empty()) return false;
    if (recipe.width <= 0 || recipe.height <= 0 || recipe.width > 4096 || recipe.height > 4096) return false;
    Recipes()[name] = recipe;
    // Comes after the recipe is stored, so that whatever looks the name up in response finds the
    // new one.
    RenderAssets::PicturesChanged();
    return true;
}

bool Textures::IsDefined(const std::string& name) {
    return Recipes().count(name) > 0;
}

SDL_Surface* Textures::Make(const TextureRecipe& recipe) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, recipe.width, recipe.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto pack = [&](Color c) {
        // Clamped before rounding, so out-of-range channels saturate instead of wrapping: 1.2
        // gives 255 and 0.5 gives 128.
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return SDL_MapRGBA(surface->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    };
    const Uint32 first = pack(recipe.first), second = pack(recipe.second);
    const int cells = std::max(recipe.cells, 1);
    const float w = static_cast<float>(recipe.width), h = static_cast<float>(recipe.height);
    for (int y = 0; y < recipe.height; ++y) {
        // Rows are stepped by pitch, which counts bytes and may exceed width times 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // Rows of the picture run from its top; cells count from its bottom left.
        float fy = (h - 0.5f - static_cast<float>(y)) / h;
        for (int x = 0; x < recipe.width; ++x) {
            // Sampling at pixel centres keeps the fraction inside 0 to 1: with width 64 and 8
            // cells, x = 63 gives 7.94, so cell 7.
            float fx = (static_cast<float>(x) + 0.5f) / w;
            int cx = static_cast<int>(fx * cells), cy = static_cast<int>(fy * cells);
            Uint32 out = first;
            switch (recipe.pattern) {
                case TexturePattern::Checks:
                    out = (cx + cy) % 2 == 0 ? first : second;
                    break;
                case TexturePattern::Stripes:
                    out = cx % 2 == 0 ? first : second;
                    break;
                case TexturePattern::Dots: {
                    // Offsets from the cell's centre are in cell widths and heights, so 0.09 means
                    // a radius of 0.3 cell, and cells that are not square get oval dots.
                    float dx = fx * cells - (cx + 0.5f), dy = fy * cells - (cy + 0.5f);
                    out = dx * dx + dy * dy <= 0.09f ? second : first;
                    break;
                }
                case TexturePattern::Gradient:
                    out = pack(Color::Lerp(recipe.first, recipe.second, fy));
                    break;
            }
            row[x] = out;
        }
    }
    return surface;
}

SDL_Surface* Textures::MakeDefined(const std::string& name) {
    auto it = Recipes().find(name);
    return it == Recipes().end() ? nullptr : Make(it->second);
}

void Textures::Reset() {
    // With nothing defined, no picture change is announced.
    if (Recipes().empty()) return;
    Recipes().clear();
    RenderAssets::PicturesChanged();
}

}  // namespace engine
