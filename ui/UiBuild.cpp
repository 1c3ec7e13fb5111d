/*
 * Builds screen pieces in code, in layers. Stretched and Placed create a bare object under a
 * parent, AddImage and AddLabel put a graphic on an object, and the panels, labels, buttons, pills
 * and icons are combinations of these. A definition is read once while building, so changing it
 * afterwards alters nothing on screen. Buttons and pills keep their caption in a child object
 * named "Text", and Caption relies on that name to find a button's text again.
 */
#include "ui/UiBuild.h"

#include <algorithm>
#include <vector>

#include "core/sound/ClickSFX.h"
#include "engine/ui/Canvas.h"

namespace UiBuild {

void ClearChildren(engine::Transform* root) {
    // The children are gathered first because DestroyImmediate takes each one out of the hierarchy
    // at once, which would disturb a walk over the live child list.
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : root->children()) children.push_back(child->gameObject());
    for (engine::GameObject* child : children) engine::DestroyImmediate(child);
}

engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(engine::ui::GetRectTransform(object));
    return object;
}

// Both anchors sit on one point, so the size delta is the full size and does not follow the
// parent's. With the pivot in the middle, the offset runs from the anchor point to the object's
// centre: size {200, 100} at offset {0, 50} spans 0 to 100 vertically from the anchor.
engine::GameObject* Placed(const std::string& name, engine::Transform* parent, const PlaceDef& def) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, parent);
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors(def.anchor, def.anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(def.size);
    rect->SetAnchoredPosition(def.offset);
    return object;
}

engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder, engine::Transform* parent) {
    engine::GameObject* root = Stretched(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Lets the canvas be ordered by its own sortingOrder even when it is nested under another
    // canvas.
    canvas->overrideSorting = true;
    return root;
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

engine::Image* Panel(const std::string& name, engine::Transform* parent, const PanelDef& def) {
    return AddImage(Placed(name, parent, {.anchor = def.anchor, .size = def.size, .offset = def.offset}),
                    def.color, def.shape);
}

engine::Image* AddSmile(const std::string& name, engine::Transform* parent, const SmileDef& def) {
    engine::Image* smile = Panel(name, parent,
                                 {.anchor = def.anchor,
                                  .size = def.size,
                                  .offset = def.offset,
                                  .color = def.color,
                                  .shape = engine::Image::Shape::Circle});
    smile->type = engine::Image::Type::Filled;
    smile->fillMethod = engine::Image::FillMethod::Radial360;
    smile->fillOrigin = engine::Image::Origin360::Right;
    smile->fillClockwise = true;  // from the right edge down round to the left: the lower half
    // Half of the full turn; a 100 by 100 smile shows only a half disc 50 high, though its rect
    // stays 100 high.
    smile->fillAmount = 0.5f;
    return smile;
}

engine::Text* AddLabel(engine::GameObject* object, const LabelDef& def) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = def.text;
    label->fontSize = def.fontSize;
    label->color = def.color;
    label->bold = def.bold;
    label->alignment = def.alignment;
    label->raycastTarget = false;  // captions never steal a tap from the button under them
    label->resizeTextForBestFit = true;
    // A minimum of zero or less means half the font size, cut to a whole number: size 45 may
    // shrink to 22. The maximum is the requested size, so best fit only ever shrinks the text.
    label->resizeTextMinSize = def.minFontSize > 0 ? def.minFontSize : static_cast<int>(def.fontSize * 0.5f);
    label->resizeTextMaxSize = static_cast<int>(def.fontSize);
    return label;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const LabelDef& def) {
    return AddLabel(Placed(name, parent, {.anchor = def.anchor, .size = def.size, .offset = def.offset}),
                    def);
}

// Builds the face first, then the button on the same object, then the caption as a child, so the
// caption draws over the face. The look decides the corner radius, the press scaling, the
// caption's size limit and how the caption is laid out.
engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, const ButtonDef& def) {
    const bool pill = def.look == ButtonLook::Pill;
    engine::Image* face = Panel(
        name, parent, {.anchor = def.anchor, .size = def.size, .offset = def.offset, .color = def.color});
    // For a 300 by 100 button the radius is 50 as a pill, which makes the ends full half circles,
    // and 30 otherwise.
    face->cornerRadius = pill ? def.size.y / 2 : std::min(def.size.x, def.size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = !pill;
    if (def.clickSound) face->gameObject()->AddComponent<ClickSFX>();
    const float shareSize = def.size.y * def.captionShare;
    // A caption size given by the caller wins. Otherwise it is a share of the height, capped at
    // kButton unless the button is a pill: height 140 with a share of 0.5 gives 70 on a pill and
    // 56 on the other look.
    const float captionSize = def.captionSize > 0 ? def.captionSize
                              : pill              ? shareSize
                                                  : std::min(Theme::TextSize::kButton, shareSize);
    // A pill's caption gets a fixed box of the button's original size and may shrink to 10; the
    // other caption stretches with the face and stops at half its size. Both must be named "Text"
    // for Caption to find them.
    if (pill)
        Label("Text", face->transform(),
              {.text = def.caption,
               .size = def.size,
               .fontSize = captionSize,
               .color = def.captionColor,
               .bold = true,
               .minFontSize = 10});
    else
        AddLabel(Stretched("Text", face->transform()),
                 {.text = def.caption, .fontSize = captionSize, .color = def.captionColor, .bold = true});
    return button;
}

// Works for any button built here, RoundButton included, and gives null for a null button, a
// missing "Text" child or a child without a text component, so callers must check the result.
engine::Text* Caption(const engine::Button* button) {
    engine::Transform* text = button ? button->transform()->Find("Text") : nullptr;
    return text ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Button* RoundButton(const std::string& name, engine::Transform* parent, const RoundButtonDef& def) {
    engine::Image* face = Panel(name, parent,
                                {.anchor = def.anchor,
                                 .size = {def.diameter, def.diameter},
                                 .offset = def.offset,
                                 .color = def.color,
                                 .shape = engine::Image::Shape::Circle});
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    // The glyph is sized from the circle: a diameter of 100 gives 55, which best fit may shrink to
    // 27.
    AddLabel(Stretched("Text", face->transform()),
             {.text = def.glyph, .fontSize = def.diameter * 0.55f, .color = def.glyphColor, .bold = true});
    return button;
}

engine::Image* Pill(const std::string& name, engine::Transform* parent, const PillDef& def) {
    engine::Image* pill = Panel(
        name, parent, {.anchor = def.anchor, .size = def.size, .offset = def.offset, .color = def.color});
    pill->cornerRadius = def.size.y / 2;
    // A pill is for display only, so taps reach whatever lies beneath it.
    pill->raycastTarget = false;
    // The text keeps inside the straight part of the pill, clear of its round ends, and shrinks to fit.
    engine::GameObject* text = Stretched("Text", pill->transform());
    if (engine::RectTransform* rect = engine::ui::GetRectTransform(text)) {
        // The inset grows with the height: a pill 200 by 60 takes 21 from each side and 6 from top
        // and bottom, leaving the text 158 by 48.
        const float inset = def.size.y * 0.35f;
        rect->SetOffsetMin({inset, 6});
        rect->SetOffsetMax({-inset, -6});
    }
    AddLabel(text, {.text = def.text,
                    .fontSize = def.fontSize,
                    .color = def.textColor,
                    .bold = true,
                    .minFontSize = static_cast<int>(def.fontSize * 0.4f)});
    return pill;
}

engine::Image* Icon(const std::string& name, engine::Transform* parent, const IconDef& def,
                    engine::Text** initials) {
    engine::Image* icon = Panel(
        name, parent, {.anchor = def.anchor, .size = def.size, .offset = def.offset, .color = Colors::kMint});
    icon->cornerRadius = std::min(def.size.x, def.size.y) * 0.18f;
    icon->raycastTarget = false;
    engine::Text* label = AddLabel(Stretched("txtInitials", icon->transform()),
                                   {.fontSize = def.initialsSize, .color = Colors::kPaper, .bold = true});
    // The label is created either way; a caller that wants to write or hide the initials passes a
    // pointer to receive it.
    if (initials) *initials = label;
    return icon;
}

// Insets are positive inwards. Right and top are negated because the upper offset is measured from
// the parent's top right corner: left 10, bottom 20, right 30, top 40 in a 200 by 100 parent
// leaves 160 by 40. The rect must not be null.
void StretchWithInsets(engine::RectTransform* rect, float left, float bottom, float right, float top) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({left, bottom});
    rect->SetOffsetMax({-right, -top});
}

}  // namespace UiBuild
