/*
 * Puts together the pressable parts of the windows from the plain rects, panels and labels; both
 * kinds catch the pointer.
 */
#include "games/cards_blocks/block_puzzle/BlockPuzzleWidgets.h"

#include "engine/ui/RectTransform.h"

namespace block_puzzle_ui {

engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                         const std::string& text, engine::Color colour, engine::Vector2 size) {
    engine::GameObject* go = Ui(name, parent, at, size);
    Panel(go, colour, true)->shape = engine::Image::Shape::RoundedRectangle;
    auto* button = go->AddComponent<engine::Button>();
    // The caption scales with the button: the default height of 140 gives a font size of 56.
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
