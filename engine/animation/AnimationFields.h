#pragma once
// Field readers shared by the rig, clip and controller files: colours as "#RRGGBB[AA]", key curves by
// name, and optional fields that are quiet when absent and reported when mistyped.
#include <optional>
#include <string>

#include "engine/animation/RigData.h"
#include "engine/data/JsonReader.h"

namespace engine::animation_fields {

std::optional<Color> ParseColor(const std::string& text);
float OptFloat(JsonReader& r, const std::string& field, float fallback);
std::string OptString(JsonReader& r, const std::string& field, const std::string& fallback = "");
Color ReadColor(JsonReader& reader, const std::string& field, Color fallback);
KeyCurve ReadCurve(JsonReader& reader);
// An event keyed within an animation of that duration.
std::optional<AnimationEvent> ReadEvent(JsonReader& r, float duration);

}  // namespace engine::animation_fields
