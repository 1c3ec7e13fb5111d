#pragma once
// Builders the lobby list and the in-game HUDs share on top of UiBuild. Their buttons carry no click
// sound of their own: each of their handlers plays the click itself, at the moment its flow says.
#include <string>

#include "ui/UiBuild.h"

namespace ViewKit {

// A rounded button with a centred caption ("<name>/Text"), returned through `caption`; a fontSize of 0
// sizes the caption by the button's height.
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vector2 anchor, engine::Vector2 size, engine::Color color,
                       engine::Vector2 offset = {}, float fontSize = 0, engine::Text** caption = nullptr);
// A round button with one glyph on it ("<name>/Text").
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, const std::string& glyph,
                            engine::Vector2 anchor, float diameter, engine::Color color,
                            engine::Color glyphColor, engine::Vector2 offset = {});
// A pill-shaped label that lets taps through ("<name>/Text" holds the text).
engine::Image* Pill(const std::string& name, engine::Transform* parent, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 size, engine::Color color, float fontSize,
                    engine::Vector2 offset = {}, engine::Color textColor = UiBuild::Colors::kPaper);
// A game icon: a rounded tile with the initials label ("<name>/txtInitials") over it.
engine::Image* Icon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                    engine::Vector2 size, float initialsSize, engine::Vector2 offset,
                    engine::Text** initials);
// Anchors a rect to its whole parent with these edge offsets (left, bottom, right, top: inwards).
void StretchWithInsets(engine::RectTransform* rect, float left, float bottom, float right, float top);

}  // namespace ViewKit
