#pragma once
// Small builders for art-free screens: coloured panels, readable labels and labelled buttons, laid out
// by anchors in the 1080 x 1920 reference canvas. Every object is named, so scripts find it by path.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UiBuild {

// The palette the framework screens share.
namespace Colors {
inline constexpr engine::Color kNight{0.13f, 0.11f, 0.27f, 1};  // backgrounds
inline constexpr engine::Color kPanel{0.98f, 0.96f, 0.91f, 1};  // cards and popups
inline constexpr engine::Color kInk{0.16f, 0.14f, 0.22f, 1};    // text on light panels
inline constexpr engine::Color kPaper{1, 1, 1, 1};              // text on dark panels
inline constexpr engine::Color kAccent{1.f, 0.62f, 0.16f, 1};   // primary buttons, bars
inline constexpr engine::Color kAccentDark{0.85f, 0.38f, 0.1f, 1};
inline constexpr engine::Color kMint{0.35f, 0.8f, 0.62f, 1};      // secondary buttons
inline constexpr engine::Color kShade{0.05f, 0.04f, 0.1f, 0.6f};  // dimming behind popups
inline constexpr engine::Color kError{0.9f, 0.22f, 0.25f, 1};
}  // namespace Colors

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
    engine::Ref<Owner> self(owner);
    button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

}  // namespace UiBuild
