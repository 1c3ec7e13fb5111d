#pragma once
// The block puzzle's sprites and the layer that shows one. Our art is generated: a sprite is a name
// with the shape and colour it is drawn as while data/sprites holds no picture for it. The layer's own
// colour is the tint (white, the highlight grey, a fade), multiplied with the sprite's colour.
#include <memory>
#include <string>

#include "engine/ui/Image.h"

struct ThemeSprite {
    std::string name;  // "0" to "10" for blocks, "11" and above for gems, anything for icons
    engine::Image::Shape shape = engine::Image::Shape::RoundedRectangle;
    engine::Color color = engine::Color::white();
    // The picture file under data/sprites that would replace the shape.
    std::string Picture() const { return "block_puzzle/" + name; }
};
using SpriteRef = std::shared_ptr<const ThemeSprite>;

// A sprite layer: shows nothing without a sprite.
class SpriteLayer : public engine::Image {
public:
    SpriteLayer() {
        raycastTarget = false;
        cornerRadius = 10;
    }
    const SpriteRef& currentSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite);
    bool HasSprite() const { return sprite_ != nullptr; }
    void Draw(engine::UIDrawContext& ctx) override;

private:
    SpriteRef sprite_;
};
