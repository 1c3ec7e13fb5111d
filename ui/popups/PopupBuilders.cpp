/*
 * Assembles popup parts in code, giving back the new object or component so the caller can adjust
 * it further. CanvasRoot makes the parent for the rest; it and Backdrop stretch to their own
 * parent, while Panel and Label go through Placed for a position and a size. LabelledButton
 * combines them: a Panel as its face, a Button on the same object and a Label inside.
 */
#include "ui/popups/PopupBuilders.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace PopupBuilders {
namespace {
engine::GameObject* Placed(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                           engine::Vector2 size) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    auto* rect = engine::ui::GetRectTransform(go);
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return go;
}
}  // namespace

engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder, engine::Transform* parent) {
    engine::GameObject* root = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(engine::ui::GetRectTransform(root));
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Without the override, a root placed under another canvas would be sorted with that canvas
    // and not by its own sortingOrder.
    canvas->overrideSorting = true;
    return root;
}

engine::Image* Backdrop(const std::string& name, engine::Transform* parent, engine::Color color) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(engine::ui::GetRectTransform(go));
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size,
                     engine::Color color, engine::Image::Shape shape) {
    auto* image = Placed(name, parent, at, size)->AddComponent<engine::Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, engine::Vector2 at,
                    engine::Vector2 size, float fontSize, engine::Color color, bool bold) {
    auto* label = Placed(name, parent, at, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = engine::TextAlign::MiddleCenter;
    // Best fit shrinks a long text from fontSize down to 10 at the least. The upper limit is a
    // whole number, so a fontSize of 58.5 gives 58.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = static_cast<int>(fontSize);
    // The text lets the pointer through, so a tap on a caption reaches the button behind it.
    label->raycastTarget = false;
    return label;
}

engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                               engine::Vector2 at, engine::Vector2 size, engine::Color color,
                               engine::Color captionColor) {
    engine::Image* face = Panel(name, parent, at, size, color);
    // Half the height as radius makes the ends full half circles: a 300 x 100 button gets radius
    // 50 and a caption of size 45.
    face->cornerRadius = size.y / 2;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    Label("Text", face->transform(), caption, {0, 0}, size, size.y * 0.45f, captionColor, true);
    return button;
}

}  // namespace PopupBuilders
