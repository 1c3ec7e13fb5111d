/*
 * Assembles small widgets from UiBuild panels and labels. The widget builders make a panel under
 * the given parent, round it and lay a label stretched over it; the two button builders also add a
 * Button that uses the panel as its target graphic. Click handlers are left to the caller, who can
 * take the label through the out pointer where one is offered.
 */
#include "ui/lobby_list/ViewKit.h"

#include <algorithm>

namespace ViewKit {

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vector2 anchor, engine::Vector2 size, engine::Color color,
                       engine::Vector2 offset, float fontSize, engine::Text** caption) {
    engine::Image* face = UiBuild::Panel(name, parent, anchor, size, color, offset);
    // The shorter side sets the radius: 200 by 100 gives 30.
    face->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    // A fontSize of 0 or less picks 42% of the height, capped at 56: height 100 gives 42, while
    // height 150 would give 63 and gets 56.
    const float captionSize = fontSize > 0 ? fontSize : std::min(56.f, size.y * 0.42f);
    engine::Text* label = UiBuild::AddLabel(UiBuild::Stretched("Text", face->transform()), text, captionSize,
                                            UiBuild::Colors::kPaper, true);
    if (caption) *caption = label;
    return button;
}

engine::Button* RoundButton(const std::string& name, engine::Transform* parent, const std::string& glyph,
                            engine::Vector2 anchor, float diameter, engine::Color color,
                            engine::Color glyphColor, engine::Vector2 offset) {
    engine::Image* face = UiBuild::Panel(name, parent, anchor, {diameter, diameter}, color, offset,
                                         engine::Image::Shape::Circle);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    // The glyph grows with the button: a diameter of 100 gives a size of 55.
    UiBuild::AddLabel(UiBuild::Stretched("Text", face->transform()), glyph, diameter * 0.55f, glyphColor,
                      true);
    return button;
}

engine::Image* Pill(const std::string& name, engine::Transform* parent, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 size, engine::Color color, float fontSize,
                    engine::Vector2 offset, engine::Color textColor) {
    engine::Image* pill = UiBuild::Panel(name, parent, anchor, size, color, offset);
    // Half the height turns the ends into semicircles, as long as the pill is at least as wide as
    // it is tall.
    pill->cornerRadius = size.y / 2;
    pill->raycastTarget = false;
    UiBuild::AddLabel(UiBuild::Stretched("Text", pill->transform()), text, fontSize, textColor, true);
    return pill;
}

engine::Image* Icon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                    engine::Vector2 size, float initialsSize, engine::Vector2 offset,
                    engine::Text** initials) {
    engine::Image* icon = UiBuild::Panel(name, parent, anchor, size, UiBuild::Colors::kMint, offset);
    icon->cornerRadius = std::min(size.x, size.y) * 0.18f;
    icon->raycastTarget = false;
    // Starts empty; the caller writes the initials through the returned label.
    engine::Text* label = UiBuild::AddLabel(UiBuild::Stretched("txtInitials", icon->transform()), "",
                                            initialsSize, UiBuild::Colors::kPaper, true);
    if (initials) *initials = label;
    return icon;
}

void StretchWithInsets(engine::RectTransform* rect, float left, float bottom, float right, float top) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({left, bottom});
    // The max offset is measured from the parent's top right corner, so inward insets turn
    // negative. Insets of 10, 20, 30 and 40 in a 500 by 400 parent leave a rect of 460 by 340.
    rect->SetOffsetMax({-right, -top});
}

}  // namespace ViewKit
