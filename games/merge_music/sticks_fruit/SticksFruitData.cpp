/*
 * Builds a complete SticksFruitData from a JSON file or a JSON text. Both entry points pass their
 * document to Read, or an empty object when loading or parsing yields none, so the caller gets a
 * full set of values either way. Read starts from Defaults and overwrites only what the document
 * supplies in an acceptable form. The two field readers answer with an empty optional for an
 * absent or malformed value, which leaves the earlier value standing.
 */
#include "games/merge_music/sticks_fruit/SticksFruitData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
using engine::JsonReader;
using engine::Vector2;

// An absent point returns before anything is reported, because leaving it out is allowed; a
// present array that is not two finite numbers gets a message.
std::optional<Vector2> ReadPoint(JsonReader& reader, const std::string& field) {
    if (!reader.Has(field)) return std::nullopt;
    const nlohmann::json* value = reader.Array(field);
    float x = 0, y = 0;
    if (value && value->size() == 2 && engine::FiniteFloat((*value)[0], x) && engine::FiniteFloat((*value)[1], y))
        return Vector2{x, y};
    if (value) reader.Report(field + ": expected [x, y]");
    return std::nullopt;
}

std::optional<engine::Color> ReadColor(JsonReader& reader, const std::string& field) {
    if (!reader.Has(field)) return std::nullopt;
    const nlohmann::json* value = reader.Array(field);
    if (!value) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    bool ok = value->size() == 3 || value->size() == 4;
    // The length test comes first, so a longer list never writes past c. With three numbers c[3]
    // is never touched and alpha stays 1.
    for (size_t i = 0; ok && i < value->size(); ++i)
        ok = engine::FiniteFloat((*value)[i], c[i]) && c[i] >= 0 && c[i] <= 1;
    if (!ok) {
        reader.Report(field + ": expected [r, g, b] or [r, g, b, a], each between 0 and 1");
        return std::nullopt;
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
}

SticksFruitData Defaults() {
    SticksFruitData data;
    // Five sticks stand at x = -3, -1.5, 0, 1.5 and 3; the first shares its x with the default
    // fallPoint.
    for (int i = 0; i < 5; ++i) data.sticks.push_back({.at = {-3.f + 1.5f * static_cast<float>(i), -0.6f}});
    const engine::Color colors[] = {{0.95f, 0.3f, 0.3f, 1}, {0.98f, 0.6f, 0.2f, 1}, {0.98f, 0.85f, 0.2f, 1},
                                    {0.45f, 0.8f, 0.3f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.55f, 0.4f, 0.9f, 1},
                                    {0.95f, 0.45f, 0.75f, 1}, {0.6f, 0.4f, 0.25f, 1}};
    for (int i = 0; i < 8; ++i) data.levels.push_back({"sticks_fruit_" + std::to_string(i), colors[i]});
    return data;
}

SticksFruitData Read(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    SticksFruitData data = Defaults();
    reader.ReadOptional("numTime", data.numTime);
    // The negated comparison also refuses NaN, which a test for numTime <= 0 would let through.
    if (!(data.numTime > 0)) {
        reader.Report("numTime: must be above 0");
        data.numTime = 90;
    }
    if (reader.Has("clips")) data.clips = reader.Texts("clips");
    if (auto at = ReadPoint(reader, "fallPoint")) data.fallPoint = *at;
    reader.ReadOptional("fruitDiameter", data.fruitDiameter);
    reader.ReadOptional("popScale", data.popScale);
    reader.ReadOptional("popSeconds", data.popSeconds);
    // The three are judged together: one bad value, say popScale 0, puts all three back to their
    // defaults, even if the other two were good.
    if (!(data.fruitDiameter > 0) || !(data.popScale > 0) || !(data.popSeconds > 0)) {
        reader.Report("fruitDiameter, popScale and popSeconds: must be above 0");
        data.fruitDiameter = 1.2f;
        data.popScale = 1.3f;
        data.popSeconds = 0.25f;
    }
    if (reader.Has("sticks")) {
        auto sticks = reader.Records<SticksFruitStickData>(
            "sticks", [](JsonReader& row) -> std::optional<SticksFruitStickData> {
                SticksFruitStickData stick;
                auto at = ReadPoint(row, "at");
                // A stick's place has no sensible default, so the row is refused, while firstPoint
                // and outPoint fall back to the struct's offsets.
                if (!at) {
                    row.Report("at: required");
                    return std::nullopt;
                }
                stick.at = *at;
                if (auto first = ReadPoint(row, "firstPoint")) stick.firstPoint = *first;
                if (auto out = ReadPoint(row, "outPoint")) stick.outPoint = *out;
                row.ReadOptional("height", stick.height);
                if (!(stick.height > 0)) return std::nullopt;
                return stick;
            });
        // A lifted run needs another stick to go to, so a single stick would leave no move. An
        // accepted list replaces the default board whole and is not merged with it.
        if (sticks.size() >= 2)
            data.sticks = std::move(sticks);
        else
            reader.Report("sticks: two or more needed; the default board is kept");
    }
    if (reader.Has("levels")) {
        auto levels = reader.Records<Game9::LevelLook>("levels", [](JsonReader& row) -> std::optional<Game9::LevelLook> {
            Game9::LevelLook look;
            row.ReadOptional("sprite", look.sprite);
            if (auto color = ReadColor(row, "color")) look.color = *color;
            return look;
        });
        if (!levels.empty())
            data.levels = std::move(levels);
        else
            reader.Report("levels: one or more needed; the default looks are kept");
    }
    return data;
}
}  // namespace

SticksFruitData LoadSticksFruitData(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    return Read(json ? *json : nlohmann::json::object(), relativePath);
}

SticksFruitData ParseSticksFruitData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return Read(json ? *json : nlohmann::json::object(), sourceName);
}
