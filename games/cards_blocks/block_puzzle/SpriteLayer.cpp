/*
 * Copies a sprite's picture and shape into the image when it is set, but mixes in its colour only
 * while drawing.
 */
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

void SpriteLayer::SetSprite(SpriteRef value) {
    sprite_ = std::move(value);
    sprite = sprite_ ? sprite_->Picture() : std::string();
    if (sprite_) shape = sprite_->shape;
}

void SpriteLayer::Draw(engine::UIDrawContext& ctx) {
    if (!sprite_) return;
    const engine::Color tint = color;
    // The tint is put back after drawing; otherwise the sprite's colour would be multiplied in
    // again on each draw.
    color = tint * sprite_->color;
    Image::Draw(ctx);
    color = tint;
}
