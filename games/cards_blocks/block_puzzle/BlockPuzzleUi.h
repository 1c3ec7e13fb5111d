/*
 * Ui creates and places an object, Label builds on it to make a text, and Panel adds an image to
 * an object that already exists.
 */
#pragma once
// The few ways the block puzzle's screens and windows build their parts: a sized rect, a coloured
// panel and a centred label.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace block_puzzle_ui {

inline engine::GameObject* Ui(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 size) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    auto* rt = engine::ui::GetRectTransform(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

// Leaves the image's shape alone, so callers set it on the returned image. With catchesPointer
// false, presses pass through to what lies behind.
inline engine::Image* Panel(engine::GameObject* go, engine::Color colour, bool catchesPointer) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = catchesPointer;
    return image;
}

inline engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size,
                           const std::string& text, float width = 600) {
    // The box is 1.4 times the font size high, so size 80 gives 112.
    engine::GameObject* go = Ui(name, parent, at, {width, size * 1.4f});
    auto* label = go->AddComponent<engine::Text>();
    label->fontSize = size;
    label->text = text;
    label->alignment = engine::TextAlign::MiddleCenter;
    // Text must not catch the pointer, or a caption would take the press meant for its button.
    label->raycastTarget = false;
    return label;
}

}  // namespace block_puzzle_ui
