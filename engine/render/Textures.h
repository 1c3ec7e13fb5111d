#pragma once
// Pictures made in code by name: checks, stripes, dots and gradients of a size in two colours. A
// defined name is drawn like a picture file of that name, wherever pictures are; a real
// data/sprites/NAME.png of the same name wins.
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

enum class TexturePattern { Checks, Stripes, Dots, Gradient };

struct TextureRecipe {
    TexturePattern pattern = TexturePattern::Checks;
    int width = 64, height = 64;
    int cells = 8;  // checks per side, stripes across (upright stripes), dots per side
    Color first = Color::white();
    Color second = Color::black();  // the gradient runs from `first` at the bottom to this at the top
};

class Textures {
public:
    // Defines (or redefines) a generated picture; false on a bad size or name.
    static bool Define(const std::string& name, const TextureRecipe& recipe);
    static bool IsDefined(const std::string& name);
    // The picture a recipe makes, in 32-bit RGBA; the caller owns it (SDL_FreeSurface).
    static SDL_Surface* Make(const TextureRecipe& recipe);
    // The defined picture of a name, or null.
    static SDL_Surface* MakeDefined(const std::string& name);
    static void Reset();
};

}  // namespace engine
