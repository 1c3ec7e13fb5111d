#pragma once
// Small builders for art-free screens: coloured panels, readable labels and labelled buttons, laid out
// in the 1080 x 1920 reference canvas. Every object is named, so scripts find it by path.
//
// Each builder takes the object's name, its parent and one definition with defaults, written with
// designated initialisers:
//     UiBuild::Label("txtTitle", card, {.text = "SETTINGS", .anchor = {0.5f, 0.88f}, .size = {600, 100},
//                                       .fontSize = Theme::TextSize::kTitle, .color = Colors::kAccentDark});
// Placement is the same everywhere: a point of the parent (`anchor`, 0..1 on each axis, the centre by
// default) plus an `offset` in reference pixels, and a `size`.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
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

struct PlaceDef {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
};
engine::GameObject* Placed(const std::string& name, engine::Transform* parent, const PlaceDef& def);

// A root object with its own canvas, drawn at `sortingOrder` (popups over everything else).
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder,
                               engine::Transform* parent = nullptr);

engine::Image* AddImage(engine::GameObject* object, engine::Color color,
                        engine::Image::Shape shape = engine::Image::Shape::Rectangle);
// A panel filling its parent (it takes the pointer, so nothing beneath gets it).
engine::Image* Backdrop(const std::string& name, engine::Transform* parent, engine::Color color);

struct PanelDef {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
    engine::Color color = Colors::kPaper;
    engine::Image::Shape shape = engine::Image::Shape::RoundedRectangle;
};
engine::Image* Panel(const std::string& name, engine::Transform* parent, const PanelDef& def);

// A smile: the lower half of an ellipse the given size (its upper edge through the placed point).
struct SmileDef {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
    engine::Color color = Colors::kInk;
};
engine::Image* AddSmile(const std::string& name, engine::Transform* parent, const SmileDef& def);

// A label best-fit between `minFontSize` and `fontSize`, so long texts stay inside its rect.
struct LabelDef {
    std::string text{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
    float fontSize = Theme::TextSize::kBody;
    engine::Color color = Colors::kInk;
    bool bold = false;
    engine::TextAlign alignment = engine::TextAlign::MiddleCenter;
    int minFontSize = 0;  // 0: half of fontSize
};
engine::Text* Label(const std::string& name, engine::Transform* parent, const LabelDef& def);
// The label on an existing object, filling its rect (the definition's placement is not used).
engine::Text* AddLabel(engine::GameObject* object, const LabelDef& def);

enum class ButtonLook {
    Rounded,  // rounded corners, shrinks while pressed
    Pill,     // the ad layer's popups: round ends, still while pressed
};
// A button with a centred caption (the caption's object is "<name>/Text").
struct ButtonDef {
    std::string caption{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
    engine::Color color = Colors::kAccent;
    engine::Color captionColor = Colors::kPaper;
    float captionSize = 0;       // 0: captionShare of the button's height, at most TextSize::kButton
    float captionShare = 0.45f;  // (a pill's caption has no upper bound)
    ButtonLook look = ButtonLook::Rounded;
    // Off where the screen's handler plays the click itself, so a tap is heard once.
    bool clickSound = true;
};
engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, const ButtonDef& def);
// A labelled button's caption.
engine::Text* Caption(const engine::Button* button);

// A round button with one glyph on it ("<name>/Text"); silent, like the HUD buttons beside it.
struct RoundButtonDef {
    std::string glyph{};
    engine::Vector2 anchor{0.5f, 0.5f};
    float diameter = 100;
    engine::Vector2 offset{};
    engine::Color color = Colors::kAccent;
    engine::Color glyphColor = Colors::kPaper;
};
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, const RoundButtonDef& def);

// A pill-shaped label that lets taps through ("<name>/Text" holds the text).
struct PillDef {
    std::string text{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
    engine::Color color = Colors::kCaptionDark;
    float fontSize = Theme::TextSize::kBody;
    engine::Color textColor = Colors::kPaper;
};
engine::Image* Pill(const std::string& name, engine::Transform* parent, const PillDef& def);

// A game icon: a rounded tile with the initials label ("<name>/txtInitials") over it.
struct IconDef {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{};
    engine::Vector2 offset{};
    float initialsSize = Theme::TextSize::kBody;
};
engine::Image* Icon(const std::string& name, engine::Transform* parent, const IconDef& def,
                    engine::Text** initials = nullptr);

// Anchors a rect to its whole parent with these edge offsets (left, bottom, right, top: inwards).
void StretchWithInsets(engine::RectTransform* rect, float left, float bottom, float right, float top);

// The first `Component` of a fresh copy of the template (null when the template is not registered).
template <class Component>
Component* InstantiateComponent(const char* templateName, engine::Transform* parent) {
    engine::GameObject* root = engine::Templates::Instantiate(templateName, parent);
    return root ? root->GetComponentInChildren<Component>(true) : nullptr;
}
// Each click of `button` runs `handler` on `owner` while `owner` lives; a missing button wires nothing.
template <class Owner, class Handler>
void OnClick(const engine::Ref<engine::Button>& button, Owner* owner, Handler handler) {
    if (!button) return;
    button->onClick.AddListener(owner, [owner, handler] { (owner->*handler)(); });
}

}  // namespace UiBuild
