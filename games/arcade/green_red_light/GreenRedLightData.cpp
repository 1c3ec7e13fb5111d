/*
 * Turns JSON into a filled GreenRedLightData, replacing poor values rather than giving up. Loading
 * from disk and parsing from text both end in Read, which starts from the struct's defaults,
 * overwrites what the JSON supplies and reports what it rejects. Malformed tuples and refused skin
 * names are dropped, out-of-range numbers fall back to their defaults, and the returned map list
 * has at least one entry.
 */
#include "games/arcade/green_red_light/GreenRedLightData.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "games/arcade/green_red_light/RunnerFigure.h"

const char* const kGreenRedLightDataFile = "games/green_red_light/green_red_light.json";

namespace {
using engine::JsonReader;

// Each entry of `field` as `N` finite numbers; a malformed entry is reported and left out.
template <size_t N>
std::vector<std::array<float, N>> Tuples(JsonReader& reader, const std::string& field) {
    std::vector<std::array<float, N>> out;
    if (!reader.Has(field)) return out;
    const nlohmann::json* list = reader.Array(field);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        std::array<float, N> values{};
        // The length must match exactly: for N = 4, [1, 2, 3] is reported and skipped, and the
        // entries after it move up one place in the result.
        bool ok = entry.is_array() && entry.size() == N;
        for (size_t k = 0; ok && k < N; ++k) ok = engine::FiniteFloat(entry[k], values[k]);
        if (ok)
            out.push_back(values);
        else
            reader.Report(field + "[" + std::to_string(i) + "]: expected " + std::to_string(N) + " numbers");
    }
    return out;
}

std::vector<engine::Vector2> Points(JsonReader& reader, const std::string& field) {
    std::vector<engine::Vector2> out;
    for (const auto& p : Tuples<2>(reader, field)) out.push_back({p[0], p[1]});
    return out;
}

GreenRedLightData Read(const nlohmann::json& json, const std::string& source) {
    JsonReader reader(json, source);
    GreenRedLightData data;
    for (auto [field, out] : {std::pair{"numTime", &data.numTime}, std::pair{"playerSpeed", &data.playerSpeed},
                              std::pair{"botSpeed", &data.botSpeed}}) {
        // Keeps the default, since ReadOptional may overwrite it with a value the range test then
        // refuses.
        const float before = *out;
        reader.ReadOptional(field, *out);
        // The negated comparison makes NaN fail along with zero and negative numbers.
        if (!(*out > 0)) {
            reader.Report(std::string(field) + ": must be above 0");
            *out = before;
        }
    }
    reader.ReadOptional("startY", data.startY);
    reader.ReadOptional("finishY", data.finishY);
    // The two lines are judged as a pair: a file giving only startY = 10 leaves finishY at 8, so
    // both return to -5 and 8.
    if (!(data.finishY > data.startY)) {
        reader.Report("finishY: must lie beyond startY");
        data.startY = GreenRedLightData{}.startY;
        data.finishY = GreenRedLightData{}.finishY;
    }
    if (reader.Has("clips")) data.clips = reader.Texts("clips");
    if (reader.Has("rigs")) data.rigs = reader.Texts("rigs");
    if (reader.Has("skinNames")) data.skinNames = reader.Texts("skinNames");
    // When the list as a whole fails, each name is tested alone against the rigs, which keeps the
    // accepted ones in their order.
    if (!CheckSkinNames(data.skinNames, data.rigs, source + ": skinNames")) {
        std::vector<std::string> known;
        for (const std::string& name : data.skinNames)
            if (CheckSkinNames({name}, data.rigs, source + ": skinNames")) known.push_back(name);
        data.skinNames = known;
    }
    if (reader.Has("maps"))
        data.maps = reader.Records<GreenRedLightMapData>(
            "maps", [](JsonReader& map) -> std::optional<GreenRedLightMapData> {
                GreenRedLightMapData out;
                map.ReadOptional("name", out.name);
                out.bananas = Points(map, "bananas");
                out.shields = Points(map, "shields");
                out.bots = Points(map, "bots");
                out.traps = Points(map, "traps");
                out.walls = Tuples<4>(map, "walls");
                out.teleports = Tuples<4>(map, "teleports");
                for (const auto& b : Tuples<3>(map, "bombs")) out.bombs.push_back({b[0], b[1], b[2]});
                return out;
            });
    // One map without pieces stands in, so callers can index the first map.
    if (data.maps.empty()) {
        reader.Report("maps: the list is empty");
        GreenRedLightMapData open;
        open.name = "open";
        data.maps.push_back(open);
    }
    return data;
}
}  // namespace

// Input that fails to load is read as an empty object, which yields the defaults plus the one open
// map.
GreenRedLightData LoadGreenRedLightData(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    return json ? Read(*json, relativePath) : Read(nlohmann::json::object(), relativePath);
}

GreenRedLightData ParseGreenRedLightData(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return json ? Read(*json, sourceName) : Read(nlohmann::json::object(), sourceName);
}
