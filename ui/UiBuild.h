#pragma once
// Small builders for art-free screens: coloured panels, readable labels and labelled buttons, laid out
// by anchors in the 1080 x 1920 reference canvas. Every object is named, so scripts find it by path.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace UiBuild {

// The framework screens' palette is the game's theme.
namespace Colors = ::Theme;

// Destroys every child of `root` at once, so nothing finds the old views by name afterwards.
void ClearChildren(engine::Transform* root);

// A UI object filling its parent.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);
// A UI object at a point of its parent (anchor 0..1 on each axis) with a size in reference pixels.
engine::GameObject* Placed(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset = {});

engine::Image* AddImage(engine::GameObject* object, engine::Color color,
                        engine::Image::Shape shape = engine::Image::Shape::Rectangle);
// A panel filling its parent.
engine::Image* Backdrop(const std::string& name, engine::Transform* parent, engine::Color color);
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 size, engine::Color color, engine::Vector2 offset = {},
                     engine::Image::Shape shape = engine::Image::Shape::RoundedRectangle);
// A smile: the lower half of an ellipse the given size (its upper edge through the anchor point).
engine::Image* AddSmile(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 size, engine::Color color, engine::Vector2 offset = {});
// A label filling its object's rect, centred, best-fit below `size` so long texts stay inside.
engine::Text* AddLabel(engine::GameObject* object, const std::string& text, float size, engine::Color color,
                       bool bold = false, engine::TextAlign alignment = engine::TextAlign::MiddleCenter);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 size, float fontSize, engine::Color color,
                    bool bold = false, engine::Vector2 offset = {});
// A rounded button with a centred caption (the caption's object is "<name>/Text") and the shared click
// sound.
engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                               engine::Vector2 anchor, engine::Vector2 size, engine::Color color,
                               engine::Vector2 offset = {}, engine::Color captionColor = Colors::kPaper);

// Each click of `button` runs `handler` on `owner` while `owner` lives; a missing button wires nothing.
template <class Owner, class Handler>
void OnClick(const engine::Ref<engine::Button>& button, Owner* owner, Handler handler) {
    if (!button) return;
    button->onClick.AddListener(owner, [owner, handler] { (owner->*handler)(); });
}

}  // namespace UiBuild
