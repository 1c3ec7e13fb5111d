#include "ui/UiBuild.h"

#include <algorithm>
#include <vector>

#include "core/sound/ClickSFX.h"
#include "engine/ui/Canvas.h"

namespace UiBuild {

void ClearChildren(engine::Transform* root) {
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : root->children()) children.push_back(child->gameObject());
    for (engine::GameObject* child : children) engine::DestroyImmediate(child);
}

engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(engine::ui::GetRectTransform(object));
    return object;
}

engine::GameObject* Placed(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, parent);
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return object;
}

engine::Image* AddImage(engine::GameObject* object, engine::Color color, engine::Image::Shape shape) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

engine::Image* Backdrop(const std::string& name, engine::Transform* parent, engine::Color color) {
    return AddImage(Stretched(name, parent), color);
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 size, engine::Color color, engine::Vector2 offset,
                     engine::Image::Shape shape) {
    return AddImage(Placed(name, parent, anchor, size, offset), color, shape);
}

engine::Image* AddSmile(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 size, engine::Color color, engine::Vector2 offset) {
    engine::Image* smile = Panel(name, parent, anchor, size, color, offset, engine::Image::Shape::Circle);
    smile->type = engine::Image::Type::Filled;
    smile->fillMethod = engine::Image::FillMethod::Radial360;
    smile->fillOrigin = engine::Image::Origin360::Right;
    smile->fillClockwise = true;  // from the right edge down round to the left: the lower half
    smile->fillAmount = 0.5f;
    return smile;
}

engine::Text* AddLabel(engine::GameObject* object, const std::string& text, float size, engine::Color color,
                       bool bold, engine::TextAlign alignment) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    label->raycastTarget = false;  // captions never steal a tap from the button under them
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = static_cast<int>(size * 0.5f);
    label->resizeTextMaxSize = static_cast<int>(size);
    return label;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 size, float fontSize, engine::Color color,
                    bool bold, engine::Vector2 offset) {
    return AddLabel(Placed(name, parent, anchor, size, offset), text, fontSize, color, bold);
}

engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                               engine::Vector2 anchor, engine::Vector2 size, engine::Color color,
                               engine::Vector2 offset, engine::Color captionColor) {
    engine::Image* face = Panel(name, parent, anchor, size, color, offset);
    face->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    face->gameObject()->AddComponent<ClickSFX>();  // every framework button clicks
    AddLabel(Stretched("Text", face->transform()), caption, std::min(56.f, size.y * 0.45f), captionColor,
             true);
    return button;
}

engine::GameObject* ScreenCanvas(engine::GameObject& root, int sortingOrder) {
    engine::GameObject* object = Stretched(root.name, root.transform());
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    return object;
}

engine::Button* FaceButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Color color, engine::Vector2 offset) {
    engine::Image* face = Panel(name, parent, anchor, size, color, offset);
    face->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    return button;
}

}  // namespace UiBuild
