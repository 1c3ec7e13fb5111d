#pragma once
// The block puzzle scene's buttons and covers, in reference pixels from the parent's middle, drawn
// as shapes and colours (beside the rects, panels and labels they are made of).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleUi.h"

namespace block_puzzle_ui {

engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         const std::string& text, engine::Color colour, engine::Vector2 size = {520, 140});
// A full-screen layer over everything beneath it that takes every press.
engine::GameObject* Cover(const std::string& name, engine::Transform* parent, engine::Color colour);

}  // namespace block_puzzle_ui
