/*
 * Turns the cutting game's JSON into a CutHalfData. Both entry points pass the parsed text to
 * Read, or an empty object when there is none, so the caller gets a complete struct either way.
 * Read starts from the struct's defaults and fills it section by section; the problems it finds
 * are reported through the JsonReader instead of ending the load. An empty outline is the sign of
 * an unusable item that the helpers pass up to Read.
 */
#include "games/arcade/cut_half/CutHalfData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/animation/AnimationFields.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
using engine::JsonReader;
using engine::Vector2;

// The array and size tests must come first, because indexing a value that is not an array throws.
// [1, 2] gives a point; [1], [1, 2, 3] and "1,2" give none.
std::optional<Vector2> Point(const nlohmann::json& value) {
    float x = 0, y = 0;
    if (!value.is_array() || value.size() != 2 || !engine::FiniteFloat(value[0], x) ||
        !engine::FiniteFloat(value[1], y))
        return std::nullopt;
    return Vector2{x, y};
}

// An absent field takes the fallback silently; a malformed one takes it too, but is reported.
Vector2 ReadPoint(JsonReader& reader, const std::string& field, Vector2 fallback) {
    if (!reader.Has(field)) return fallback;
    if (auto p = Point(reader.Json()[field])) return *p;
    reader.Report(field + ": expected [x, y]");
    return fallback;
}

// An outline of at least three points, or none (reported).
std::vector<Vector2> ReadOutline(JsonReader& reader) {
    const nlohmann::json* list = reader.Array("outline");
    std::vector<Vector2> out;
    if (!list) return out;
    for (const auto& value : *list) {
        auto p = Point(value);
        if (!p) {
            reader.Report("outline: every point is [x, y]");
            // One bad point discards the whole outline, since skipping it would quietly change the
            // shape.
            return {};
        }
        out.push_back(*p);
    }
    if (out.size() < 3) {
        reader.Report("outline: at least three points");
        out.clear();
    }
    return out;
}

std::optional<CutHalfItemData> ReadItem(JsonReader& reader) {
    CutHalfItemData item;
    item.name = reader.String("name", "item");
    item.outline = ReadOutline(reader);
    // Without a shape there is nothing to draw or cut, so the other fields are not read.
    if (item.outline.empty()) return std::nullopt;
    item.color = engine::animation_fields::ReadColor(reader, "color", item.color);
    reader.ReadOptional("video", item.video);
    reader.ReadOptional("mass", item.mass);
    // Written as a negated test so that NaN is refused along with 0 and negative masses.
    if (!(item.mass > 0)) {
        reader.Report("mass: must be above 0");
        item.mass = 1;
    }
    return item;
}

CutHalfData Read(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    CutHalfData data;
    reader.ReadOptional("numTime", data.numTime);
    data.itemAt = ReadPoint(reader, "itemAt", data.itemAt);
    if (reader.Has("knifeLimits")) {
        JsonReader limits = reader.Child("knifeLimits");
        limits.ReadOptional("down", data.knifeDown);
        limits.ReadOptional("up", data.knifeUp);
        // Also catches a single limit that clashes with a default: down 1 alone, against the
        // default up of 0.6, raises up to 1.
        if (data.knifeUp < data.knifeDown) {
            limits.Report("up: must not be below down");
            data.knifeUp = data.knifeDown;
        }
    }
    if (reader.Has("meat")) {
        JsonReader meat = reader.Child("meat");
        if (auto slab = ReadItem(meat)) data.meat = *slab;
        data.meatAt = ReadPoint(meat, "at", data.meatAt);
    }
    // Covers both a missing section and a slab that ReadItem refused, because data.meat keeps its
    // empty outline in either case.
    if (data.meat.outline.empty()) reader.Report("meat: no usable slab");
    if (reader.Has("linear")) {
        JsonReader line = reader.Child("linear");
        CutHalfLinearData& l = data.linear;
        line.ReadOptional("addForce", l.addForce);
        line.ReadOptional("addForceAmount", l.addForceAmount);
        line.ReadOptional("autocomplete", l.autocomplete);
        line.ReadOptional("autocompleteDistance", l.autocompleteDistance);
        line.ReadOptional("strippedLinear", l.strippedLinear);
        line.ReadOptional("minVertexDistance", l.minVertexDistance);
    }
    if (reader.Has("clips")) data.clips = reader.Texts("clips");
    if (reader.Has("items")) data.items = reader.Records<CutHalfItemData>("items", ReadItem);
    if (data.items.empty()) reader.Report("items: the list is empty");
    return data;
}
}  // namespace

CutHalfData LoadCutHalfData(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // Reading an empty object leaves the defaults in place, and the slab and the item list are
    // reported as missing.
    return json ? Read(*json, relativePath) : Read(nlohmann::json::object(), relativePath);
}

CutHalfData ParseCutHalfData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return json ? Read(*json, sourceName) : Read(nlohmann::json::object(), sourceName);
}
