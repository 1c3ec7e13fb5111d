/*
 * Loads the chicken game's settings by starting from a FlyingChickenData with its built-in
 * defaults and writing over them field by field. Each read passes the current value as the
 * fallback, so the defaults live in the struct alone. A file that cannot be loaded returns the
 * untouched defaults, which hold no skins at all.
 */
#include "games/voice/flying_chicken/FlyingChickenData.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/data/ObjectTree.h"
#include "engine/util/Log.h"

namespace {

constexpr float kFastest = 100;  // units per second: past this the chicken leaves the screen in a frame

// The rise multiplier and the wobble's seconds go through here too, so they share the speeds'
// range: 0 is refused, 100 is accepted. A NaN fails both comparisons and also ends in the
// fallback.
float ReadSpeed(engine::JsonReader& reader, const std::string& field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (value > 0 && value <= kFastest) return value;
    reader.Report(field + ": must be above 0 and at most 100; keeps " + std::to_string(fallback));
    return fallback;
}

// An absent key returns the fallback without a report; only a text that does not parse is
// reported.
engine::Color ReadColor(engine::JsonReader& reader, const std::string& field, engine::Color fallback) {
    if (!reader.Has(field)) return fallback;
    const std::string text = reader.String(field, "");
    if (auto color = engine::ParseHexColor(text)) return *color;
    reader.Report(field + ": expected a colour \"#RRGGBB\", not \"" + text + "\"");
    return fallback;
}

}  // namespace

FlyingChickenData LoadFlyingChickenData(const std::string& file) {
    FlyingChickenData data;
    const auto json = engine::LoadJson(file);
    if (!json) {
        engine::Log::Error("{}: missing or not JSON; the flying chicken keeps its defaults", file);
        return data;
    }
    engine::JsonReader reader(*json, file);
    data.moveSpeed = ReadSpeed(reader, "moveSpeed", data.moveSpeed);
    data.riseSpeedMultiplier = ReadSpeed(reader, "riseSpeedMultiplier", data.riseSpeedMultiplier);
    data.fallSpeed = ReadSpeed(reader, "fallSpeed", data.fallSpeed);
    if (reader.Has("clips")) {
        data.clips = reader.Texts("clips");
        if (data.clips.size() != 2) reader.Report("clips: expected the two landing sounds");
        // The list leaves here with exactly two entries: a single name gains an empty second one,
        // and a third name is dropped.
        data.clips.resize(2);
    }
    data.skins = reader.Records<ChickenSkinData>("skins", [](engine::JsonReader& r) -> std::optional<ChickenSkinData> {
        ChickenSkinData skin;
        skin.model = r.String("model", "");
        skin.picture = r.String("picture", "");
        skin.body = ReadColor(r, "body", skin.body);
        skin.accent = ReadColor(r, "accent", skin.accent);
        if (skin.model.empty() || skin.picture.empty()) {
            r.Report("a skin needs a model and a picture");
            return std::nullopt;
        }
        return skin;
    });
    data.textNameLvl = reader.String("textNameLvl", data.textNameLvl);
    data.textVideo = reader.String("textVideo", data.textVideo);
    data.ground = reader.String("ground", data.ground);
    if (reader.Has("wobble")) {
        // The default swing stays unless a whole vector could be read.
        if (auto wobble = engine::ReadVector3(reader, "wobble")) data.wobble = *wobble;
    }
    data.wobbleSeconds = ReadSpeed(reader, "wobbleSeconds", data.wobbleSeconds);
    data.promptText = reader.String("promptText", data.promptText);
    data.hintText = reader.String("hintText", data.hintText);
    data.warningText = reader.String("warningText", data.warningText);
    return data;
}
