#include "games/cards_blocks/block_puzzle/BlockPuzzleWidgets.h"

#include "engine/ui/RectTransform.h"

namespace block_puzzle_ui {

engine::GameObject* Ui(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    auto* rt = engine::ui::GetRectTransform(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

engine::Image* Panel(engine::GameObject* go, engine::Color colour, bool catchesPointer) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = catchesPointer;
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size,
                    const std::string& text) {
    engine::GameObject* go = Ui(name, parent, at, {600, size * 1.4f});
    auto* label = go->AddComponent<engine::Text>();
    label->fontSize = size;
    label->text = text;
    label->alignment = engine::TextAlign::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         const std::string& text, engine::Color colour, engine::Vector2 size) {
    engine::GameObject* go = Ui(name, parent, at, size);
    Panel(go, colour, true)->shape = engine::Image::Shape::RoundedRectangle;
    auto* button = go->AddComponent<engine::Button>();
    Label("Text", go->transform(), {0, 0}, size.y * 0.4f, text);
    return button;
}

engine::GameObject* Cover(const std::string& name, engine::Transform* parent, engine::Color colour) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(engine::ui::GetRectTransform(go));
    Panel(go, colour, true);
    return go;
}

}  // namespace block_puzzle_ui
