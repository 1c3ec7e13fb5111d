#pragma once
// Small builders for the art-free popups of the ad layer: panels, labels and buttons placed by an
// anchored position and a size in the 1080 x 1920 reference canvas. Every object is named so scripts
// find it by path.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace PopupBuilders {

// A root object with its own canvas, drawn at `sortingOrder`.
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder,
                               engine::Transform* parent = nullptr);
// A full-screen image under `parent` (it takes the pointer, so nothing beneath gets it).
engine::Image* Backdrop(const std::string& name, engine::Transform* parent, engine::Color color);
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                     engine::Vector2 size, engine::Color color,
                     engine::Image::Shape shape = engine::Image::Shape::RoundedRectangle);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size, float fontSize, engine::Color color,
                    bool bold = false);
// A rounded button with a centred caption ("<name>/Text").
engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                               engine::Vector2 at, engine::Vector2 size, engine::Color color,
                               engine::Color captionColor = engine::Color::white());

}  // namespace PopupBuilders
