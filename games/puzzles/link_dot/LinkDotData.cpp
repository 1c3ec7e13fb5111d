/*
 * Turns Link-Dot's JSON into a LinkDotData, from a file or from a text. Both entry points hand the
 * parsed JSON to Read, which goes through the top-level fields and passes kinds and levels to
 * their own record readers. Problems are reported through the JsonReader while reading goes on,
 * with a default or fallback in place of the bad value. Records that cannot be used, such as a dot
 * without a known kind, come back as nullopt instead.
 */
#include "games/puzzles/link_dot/LinkDotData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
using engine::JsonReader;
using engine::Vector2;

// The only spellings accepted for a kind, shared by the kind table and the dots of each level.
// NONE is left out on purpose, as it is the answer for a missing or unknown name.
constexpr std::pair<const char*, TypeDot> kKinds[] = {
    {"DOT_1", TypeDot::DOT_1}, {"DOT_2", TypeDot::DOT_2}, {"DOT_3", TypeDot::DOT_3},
    {"DOT_4", TypeDot::DOT_4}, {"DOT_5", TypeDot::DOT_5}, {"DOT_6", TypeDot::DOT_6},
};

// Accepts exactly two finite numbers. It reports nothing itself, so that each caller can name the
// field or stroke at fault.
std::optional<Vector2> PointOf(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    float x = 0, y = 0;
    if (!engine::FiniteFloat(value[0], x) || !engine::FiniteFloat(value[1], y)) return std::nullopt;
    return Vector2{x, y};
}

// A missing field quietly gives the fallback, while a malformed pair such as [1] or [1, 2, 3] is
// reported and then gives it too.
Vector2 ReadPoint(JsonReader& reader, const std::string& field, Vector2 fallback) {
    if (!reader.Has(field)) return fallback;
    const nlohmann::json* value = reader.Array(field);
    if (!value) return fallback;
    if (auto point = PointOf(*value)) return *point;
    reader.Report(field + ": expected [x, y]");
    return fallback;
}

engine::Color ReadColor(JsonReader& reader, const std::string& field, engine::Color fallback) {
    if (!reader.Has(field)) return fallback;
    const nlohmann::json* value = reader.Array(field);
    if (!value) return fallback;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] reads as an opaque colour. One part out of range
    // rejects the whole colour rather than being clamped.
    float c[4] = {1, 1, 1, 1};
    if (value->size() < 3 || value->size() > 4) {
        reader.Report(field + ": expected [r, g, b] or [r, g, b, a]");
        return fallback;
    }
    for (size_t i = 0; i < value->size(); ++i)
        if (!engine::FiniteFloat((*value)[i], c[i]) || c[i] < 0 || c[i] > 1) {
            reader.Report(field + ": each part between 0 and 1");
            return fallback;
        }
    return {c[0], c[1], c[2], c[3]};
}

// A regular polygon of `sides` (0: a circle) of the given diameter, a corner up.
DotIcon ReadIcon(JsonReader& reader, const std::string& field, DotIcon fallback) {
    if (!reader.Has(field)) return fallback;
    if (!reader.Object(field)) return fallback;
    JsonReader icon = reader.Child(field);
    // Starting from the fallback lets an icon name only what differs; size and colour carry over
    // when left out. The shape does not: without "sides" the count is 0 and the icon becomes a
    // circle.
    DotIcon out = fallback;
    icon.ReadOptional("size", out.size);
    out.color = ReadColor(icon, "color", fallback.color);
    int sides = 0;
    icon.ReadOptional("sides", sides);
    float star = 0;  // a star: the inner corners' share of the radius
    icon.ReadOptional("inner", star);
    if (sides == 0) {
        out.shape = engine::SpriteShape::Circle;
        return out;
    }
    // Fewer than three corners enclose no area. A count outside the range drops the whole icon,
    // including a size and colour that were read correctly.
    if (sides < 3 || sides > 12) {
        icon.Report("sides: 0 (a circle) or 3 to 12");
        return fallback;
    }
    out.shape = engine::SpriteShape::Polygon;
    out.points.clear();
    const float r = out.size / 2;
    // A star doubles the corners and pulls the odd ones in. With size 0.8, sides 5 and inner 0.5
    // there are ten points, alternating between 0.4 and 0.2 from the centre.
    const int corners = star > 0 ? sides * 2 : sides;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            engine::kPi / 2 + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(corners);
        const float radius = star > 0 && i % 2 == 1 ? r * star : r;
        out.points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return out;
}

std::optional<LinkDotModel> ReadKind(JsonReader& reader) {
    LinkDotModel model;
    model.typeDot = reader.Choice("kind", kKinds, TypeDot::NONE);
    if (model.typeDot == TypeDot::NONE) {
        reader.Report("kind: expected DOT_1 to DOT_6");
        return std::nullopt;
    }
    model.ColorLink = ReadColor(reader, "color", model.ColorLink);
    reader.ReadOptional("texture", model.TextureLink);
    // The order of these reads builds a chain of defaults: the dot's icon takes the link colour
    // unless it has its own, and the done icon starts as a copy of the dot's icon. A kind that
    // gives only a colour thus gets matching icons for both.
    model.IconDot = ReadIcon(reader, "icon", {.color = model.ColorLink});
    model.iconDone = ReadIcon(reader, "done", model.IconDot);
    return model;
}

// A stroke needs at least two points to make a line. One bad point rejects the whole stroke, since
// leaving it out would change the path.
std::optional<std::vector<Vector2>> ReadStroke(const nlohmann::json& value) {
    if (!value.is_array() || value.size() < 2) return std::nullopt;
    std::vector<Vector2> stroke;
    for (const auto& point : value) {
        auto p = PointOf(point);
        if (!p) return std::nullopt;
        stroke.push_back(*p);
    }
    return stroke;
}

std::optional<LinkDotLevelData> ReadLevel(JsonReader& reader) {
    LinkDotLevelData level;
    level.dots = reader.Records<LinkDotDotData>("dots", [](JsonReader& dot) -> std::optional<LinkDotDotData> {
        LinkDotDotData out;
        out.kind = dot.Choice("kind", kKinds, TypeDot::NONE);
        // A dot with no known kind has nothing to pair with, so it gives no record; a bad position
        // only falls back to the default one.
        if (out.kind == TypeDot::NONE) return std::nullopt;
        out.at = ReadPoint(dot, "at", out.at);
        return out;
    });
    if (reader.Has("obstacles"))
        level.obstacles = reader.Records<LinkDotObstacleData>(
            "obstacles", [](JsonReader& box) -> std::optional<LinkDotObstacleData> {
                LinkDotObstacleData out;
                out.at = ReadPoint(box, "at", out.at);
                out.size = ReadPoint(box, "size", out.size);
                box.ReadOptional("angle", out.angle);
                // Written as a negated test so that a NaN size fails as well as zero and negative
                // ones. Both sides must be positive for the box to have an area.
                if (!(out.size.x > 0 && out.size.y > 0)) return std::nullopt;
                return out;
            });
    // Bad strokes are reported by index and skipped while the others are kept, so positions in
    // level.solution can differ from those in the JSON.
    if (const nlohmann::json* strokes = reader.Has("solution") ? reader.Array("solution") : nullptr) {
        for (size_t i = 0; i < strokes->size(); ++i) {
            if (auto stroke = ReadStroke((*strokes)[i]))
                level.solution.push_back(std::move(*stroke));
            else
                reader.Report("solution[" + std::to_string(i) + "]: expected two or more [x, y]");
        }
    }
    reader.ReadOptional("hint", level.hint);
    return level;
}

LinkDotData Read(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    LinkDotData data;
    reader.ReadOptional("numTime", data.numTime);
    if (!(data.numTime > 0)) {
        reader.Report("numTime: must be above 0");
        data.numTime = 60;
    }
    reader.ReadOptional("lineWidth", data.lineWidth);
    reader.ReadOptional("dotRadius", data.dotRadius);
    // The two sizes are reset as a pair: if either is not above 0, both return to the defaults,
    // even when the other was valid.
    if (!(data.lineWidth > 0) || !(data.dotRadius > 0)) {
        reader.Report("lineWidth and dotRadius: must be above 0");
        data.lineWidth = 0.3f;
        data.dotRadius = 0.45f;
    }
    if (reader.Has("clips")) data.clips = reader.Texts("clips");
    if (reader.Has("kinds")) data.kinds._listLinkDot = reader.Records<LinkDotModel>("kinds", ReadKind);
    if (reader.Has("levels")) data.levels = reader.Records<LinkDotLevelData>("levels", ReadLevel);
    return data;
}
}  // namespace

LinkDotData LoadLinkDotData(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // When no JSON can be had, an empty object goes through the same reader, so the caller still
    // gets a usable LinkDotData with default timing and sizes, but with no levels.
    return json ? Read(*json, relativePath) : Read(nlohmann::json::object(), relativePath);
}

LinkDotData ParseLinkDotData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return json ? Read(*json, sourceName) : Read(nlohmann::json::object(), sourceName);
}
