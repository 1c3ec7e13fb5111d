#pragma once
// The block puzzle scene's building blocks: rectangles, panels, labels and buttons in reference
// pixels from the parent's middle, drawn as shapes and colours.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace block_puzzle_ui {

engine::GameObject* Ui(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                       engine::Vector2 size);
engine::Image* Panel(engine::GameObject* go, engine::Color colour, bool catchesPointer);
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size,
                    const std::string& text);
engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         const std::string& text, engine::Color colour, engine::Vector2 size = {520, 140});
// A full-screen layer over everything beneath it that takes every press.
engine::GameObject* Cover(const std::string& name, engine::Transform* parent, engine::Color colour);

}  // namespace block_puzzle_ui
