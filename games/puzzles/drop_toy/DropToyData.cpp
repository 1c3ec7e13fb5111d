/*
 * Turns the game's JSON settings into a DropToyData that can be used whatever the input held. Read
 * starts from the struct's defaults and overwrites them field by field, reporting a refused value
 * and going on instead of failing. A bad single value falls back, while a bad peg or slope is left
 * out of its list. Both public functions end in Read and differ only in where the JSON comes from.
 */
#include "games/puzzles/drop_toy/DropToyData.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <optional>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
using engine::JsonReader;
using engine::Vector2;

constexpr std::pair<const char*, DropToyShape> kShapes[] = {
    {"circle", DropToyShape::CIRCLE}, {"box", DropToyShape::BOX},         {"star", DropToyShape::STAR},
    {"triangle", DropToyShape::TRIANGLE}, {"diamond", DropToyShape::DIAMOND},
};

// `count` finite numbers from an array value, or nothing.
std::optional<std::vector<float>> Numbers(const nlohmann::json& value, size_t count) {
    // The length must match exactly, so a point with three numbers is refused rather than cut
    // short.
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i)
        if (!engine::FiniteFloat(value[i], out[i])) return std::nullopt;
    return out;
}

std::optional<Vector2> Point(JsonReader& reader, const nlohmann::json& value, const std::string& field) {
    if (auto xy = Numbers(value, 2)) return Vector2{(*xy)[0], (*xy)[1]};
    reader.Report(field + ": expected two numbers");
    return std::nullopt;
}

void ReadColor(JsonReader& reader, const std::string& field, engine::Color& out) {
    if (!reader.Has(field)) return;
    const nlohmann::json& value = reader.Json()[field];
    // Four parts are asked for only when the array has four; anything else is measured against
    // three, so a text or a pair fails there and is reported. [1, 0.5, 0] passes and gets an alpha
    // of 1.
    const auto c = Numbers(value, value.is_array() && value.size() == 4 ? 4 : 3);
    if (!c || std::any_of(c->begin(), c->end(), [](float part) { return part < 0 || part > 1; })) {
        reader.Report(field + ": expected three or four numbers between 0 and 1");
        return;
    }
    out = {(*c)[0], (*c)[1], (*c)[2], c->size() == 4 ? (*c)[3] : 1.f};
}

// A positive number, or the fallback (reported).
void ReadPositive(JsonReader& reader, const std::string& field, float& out) {
    // Kept because the read writes straight into out: a default of 1 and a file value of -2 leave
    // -2 there until it is put back to 1. A missing field leaves the default alone.
    const float before = out;
    reader.ReadOptional(field, out);
    if (out > 0) return;
    reader.Report(field + ": must be above 0");
    out = before;
}

DropToyData Read(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    DropToyData data;
    ReadPositive(reader, "numTime", data.numTime);
    const int numMin = reader.Int("numMin", data.numMin), numMax = reader.Int("numMax", data.numMax);
    // The first game draws its target below 3, so the range starts at 1 or 2.
    if (numMin >= 1 && numMin < 3 && numMax > numMin) {
        data.numMin = numMin;
        data.numMax = numMax;
    } else {
        reader.Report("numMin, numMax: numMin 1 or 2, below numMax");
    }
    ReadColor(reader, "backdrop", data.backdrop);
    if (reader.Has("clips") && reader.Object("clips")) {
        JsonReader clips = reader.Child("clips");
        clips.ReadOptional("drop", data.clipDrop);
        clips.ReadOptional("hit", data.clipHit);
        clips.ReadOptional("exit", data.clipExit);
    }
    if (reader.Has("claw") && reader.Object("claw")) {
        JsonReader claw = reader.Child("claw");
        claw.ReadOptional("y", data.clawY);
        claw.ReadOptional("sway", data.clawSway);
        // Unlike the fields read by ReadPositive, 0 is allowed here, and a negative value becomes
        // 0 instead of the default.
        if (data.clawSway < 0) {
            claw.Report("sway: must not be below 0");
            data.clawSway = 0;
        }
        ReadPositive(claw, "swaySeconds", data.clawSwaySeconds);
    }
    ReadPositive(reader, "toyRadius", data.toyRadius);
    reader.ReadOptional("toyBounciness", data.toyBounciness);
    ReadPositive(reader, "toyGravity", data.toyGravity);
    if (reader.Has("toys"))
        data.toys = reader.Records<DropToyPictureData>("toys", [](JsonReader& toy) -> std::optional<DropToyPictureData> {
            DropToyPictureData out;
            // A toy without a shape yields no record, while a bad colour is only reported and the
            // toy keeps its default one.
            if (!toy.Has("shape")) {
                toy.Report("shape: expected circle, box, star, triangle or diamond");
                return std::nullopt;
            }
            out.shape = toy.Choice("shape", kShapes, DropToyShape::CIRCLE);
            ReadColor(toy, "color", out.color);
            return out;
        });
    // Covers a missing list as well as one whose entries were all refused. One default picture
    // goes in, so the returned list has at least one toy to draw from.
    if (data.toys.empty()) {
        reader.Report("toys: the list is empty");
        data.toys.push_back({});
    }
    ReadPositive(reader, "pegRadius", data.pegRadius);
    // A bad point is reported under its index, such as pegs[2], and skipped; the pegs after it are
    // still read.
    if (const nlohmann::json* pegs = reader.Has("pegs") ? reader.Array("pegs") : nullptr)
        for (size_t i = 0; i < pegs->size(); ++i)
            if (auto at = Point(reader, (*pegs)[i], "pegs[" + std::to_string(i) + "]")) data.pegs.push_back(*at);
    if (reader.Has("slopes"))
        data.slopes = reader.Records<DropToySlopeData>("slopes", [](JsonReader& slope) -> std::optional<DropToySlopeData> {
            // Both ends are read before either is checked, so a slope with two bad ends gets both
            // reports at once. A missing end is passed on as a JSON null, which Point refuses like
            // any other wrong value.
            auto from = Point(slope, slope.Has("from") ? slope.Json()["from"] : nlohmann::json(), "from");
            auto to = Point(slope, slope.Has("to") ? slope.Json()["to"] : nlohmann::json(), "to");
            if (!from || !to) return std::nullopt;
            return DropToySlopeData{*from, *to};
        });
    if (reader.Has("walls") && reader.Object("walls")) {
        JsonReader walls = reader.Child("walls");
        ReadPositive(walls, "x", data.wallX);
        walls.ReadOptional("bottom", data.wallBottom);
        walls.ReadOptional("top", data.wallTop);
    }
    // The height may have any sign, but the sizes, the range and the slide time must be above 0.
    if (reader.Has("ground") && reader.Object("ground")) {
        JsonReader ground = reader.Child("ground");
        ground.ReadOptional("y", data.groundY);
        ReadPositive(ground, "range", data.groundRange);
        ReadPositive(ground, "moveSeconds", data.groundMoveSeconds);
        ReadPositive(ground, "width", data.groundWidth);
        ReadPositive(ground, "wallHeight", data.groundWallHeight);
    }
    return data;
}
}  // namespace

DropToyData LoadDropToyData(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // When loading gives nothing, an empty object goes through the same path: the defaults come
    // back, and the empty toys list is still reported under this file's name.
    return json ? Read(*json, relativePath) : Read(nlohmann::json::object(), relativePath);
}

// Does the same for text already in memory; sourceName only labels the reports.
DropToyData ParseDropToyData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return json ? Read(*json, sourceName) : Read(nlohmann::json::object(), sourceName);
}
