/*
 * Turns the draw-line JSON into a DrawLineData, with defaults for what is absent or bad. Loading
 * and parsing differ in where the text comes from; both hand the document to Read, which starts
 * from the structs' defaults and overwrites a field when its value passes. A bad optional field is
 * reported and keeps its default, while a level without a shape or with the wrong number of
 * outlines is refused whole. Reports go through the JsonReader handed to the helpers, so callers
 * get no error value.
 */
#include "games/puzzles/draw_line/DrawLineData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
using engine::JsonReader;
using engine::Vector2;

constexpr std::pair<const char*, DrawLineShape> kShapes[] = {
    {"TWO_CIRCLES", DrawLineShape::TWO_CIRCLES},
    {"ONE_CIRCLE", DrawLineShape::ONE_CIRCLE},
    {"HALF_CIRCLE", DrawLineShape::HALF_CIRCLE},
};

// A list of `count` finite numbers, or nothing (reported) when the field holds something else.
std::optional<std::vector<float>> Numbers(JsonReader& reader, const std::string& field, size_t count) {
    const nlohmann::json* value = reader.Array(field);
    if (!value) return std::nullopt;
    std::vector<float> out(value->size());
    bool finite = value->size() == count;
    // A wrong count makes finite false before the loop, so nothing is converted; otherwise the
    // loop stops at the first element that is no finite number.
    for (size_t i = 0; finite && i < value->size(); ++i) finite = engine::FiniteFloat((*value)[i], out[i]);
    if (finite) return out;
    reader.Report(field + ": expected " + std::to_string(count) + " numbers");
    return std::nullopt;
}

Vector2 ReadPoint(JsonReader& reader, const std::string& field, Vector2 fallback) {
    if (!reader.Has(field)) return fallback;
    auto xy = Numbers(reader, field, 2);
    return xy ? Vector2{(*xy)[0], (*xy)[1]} : fallback;
}

engine::Color ReadColor(JsonReader& reader, const std::string& field, engine::Color fallback) {
    if (!reader.Has(field)) return fallback;
    const nlohmann::json* value = reader.Array(field);
    if (!value) return fallback;
    // Four entries include an alpha. Any other count is held against 3, so a list of five is
    // reported as "expected 3 numbers"; with three, alpha becomes 1.
    const size_t parts = value->size() == 4 ? 4 : 3;
    auto c = Numbers(reader, field, parts);
    if (!c) return fallback;
    for (float part : *c)
        if (part < 0 || part > 1) {
            reader.Report(field + ": each part between 0 and 1");
            return fallback;
        }
    return {(*c)[0], (*c)[1], (*c)[2], parts == 4 ? (*c)[3] : 1.f};
}

// A positive number, or the fallback (reported).
void ReadPositive(JsonReader& reader, const std::string& field, float& out) {
    const float before = out;
    reader.ReadOptional(field, out);
    // The value already held is the fallback, so callers must pass a field that is above 0. With
    // speedFillBall at 450, an authored -5 is reported and 450 comes back.
    if (out > 0) return;
    reader.Report(field + ": must be above 0");
    out = before;
}

std::optional<DrawLineLevelData> ReadLevel(JsonReader& reader) {
    DrawLineLevelData level;
    // Checked first, so that ONE_CIRCLE, the fallback given to Choice, never stands in for a
    // missing shape.
    if (!reader.Has("shape")) {
        reader.Report("shape: expected TWO_CIRCLES, ONE_CIRCLE or HALF_CIRCLE");
        return std::nullopt;
    }
    level.shape = reader.Choice("shape", kShapes, DrawLineShape::ONE_CIRCLE);
    level.outlines = reader.Records<DrawLineOutlineData>(
        "outlines", [](JsonReader& outline) -> std::optional<DrawLineOutlineData> {
            DrawLineOutlineData out;
            out.at = ReadPoint(outline, "at", out.at);
            out.size = outline.Float("size", out.size);
            // The negated test refuses NaN too, which size <= 0 would let through.
            if (!(out.size > 0)) {
                outline.Report("size: must be above 0");
                return std::nullopt;
            }
            return out;
        });
    // BuildLevel indexes outlines[0], and outlines[1] for two circles, without a check of its own,
    // so this count must hold for each level let through.
    const size_t wanted = level.shape == DrawLineShape::TWO_CIRCLES ? 2 : 1;
    if (level.outlines.size() != wanted) {
        reader.Report("outlines: " + std::to_string(wanted) + " wanted for its shape, " +
                      std::to_string(level.outlines.size()) + " given");
        return std::nullopt;
    }
    level.color = ReadColor(reader, "color", level.color);
    ReadPositive(reader, "speedFillBall", level.speedFillBall);
    if (reader.Has("bar") && reader.Object("bar")) {
        JsonReader bar = reader.Child("bar");
        level.barFoot = ReadPoint(bar, "foot", level.barFoot);
        ReadPositive(bar, "width", level.barWidth);
    }
    if (reader.Has("finger") && reader.Object("finger")) {
        JsonReader finger = reader.Child("finger");
        finger.ReadOptional("low", level.fingerLow);
        finger.ReadOptional("high", level.fingerHigh);
        ReadPositive(finger, "seconds", level.fingerSeconds);
    }
    return level;
}

DrawLineData Read(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    DrawLineData data;
    ReadPositive(reader, "numTime", data.numTime);
    ReadPositive(reader, "ringThickness", data.ringThickness);
    // The speeds are replaced as a set of three or not at all.
    if (reader.Has("orbitSpeeds"))
        if (auto speeds = Numbers(reader, "orbitSpeeds", 3))
            for (size_t i = 0; i < 3; ++i) data.orbitSpeeds[i] = (*speeds)[i];
    data.guide = ReadColor(reader, "guide", data.guide);
    data.backdrop = ReadColor(reader, "backdrop", data.backdrop);
    if (reader.Has("levels")) data.levels = reader.Records<DrawLineLevelData>("levels", ReadLevel);
    if (data.levels.empty()) reader.Report("levels: the list is empty");
    return data;
}
}  // namespace

DrawLineData LoadDrawLineData(const std::string& relativePath) {
    // A file that gives no JSON is read as an empty object: fields keep their defaults, numTime 30
    // for one, and the empty level list is reported.
    auto json = engine::LoadJson(relativePath);
    return json ? Read(*json, relativePath) : Read(nlohmann::json::object(), relativePath);
}

DrawLineData ParseDrawLineData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return json ? Read(*json, sourceName) : Read(nlohmann::json::object(), sourceName);
}
