/*
 * Reads the authored JSON into a SingingBlockData whose member defaults stand in for whatever the
 * file leaves out. LoadSingingBlockData opens the file and hands one reader to the helpers:
 * ReadRoads builds each road through ReadGates, and both draw their number lists from Numbers. Bad
 * elements are left out one by one, so a single wrong entry does not cost the rest of the list.
 */
#include "games/voice/singing_block/SingingBlockData.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

namespace {

constexpr int kLowest = 1, kHighest = 7;  // a gate's hole stays within the piece's reach

// An optional list of numbers; a missing list gives none, a mistyped element is reported.
std::vector<float> Numbers(engine::JsonReader& reader, const std::string& field) {
    std::vector<float> out;
    if (!reader.Has(field)) return out;
    const nlohmann::json* array = reader.Array(field);
    if (!array) return out;
    for (const auto& element : *array) {
        float value = 0;
        if (engine::FiniteFloat(element, value))
            out.push_back(value);
        else
            engine::Log::Error("{}: {} holds a non-number", reader.Name(), field);
    }
    return out;
}

std::vector<int> ReadGates(engine::JsonReader& reader) {
    std::vector<int> gates;
    for (float value : Numbers(reader, "gates")) {
        // The cast truncates before the range check, so 7.9 passes as 7 while 0.5 becomes 0 and is
        // left out.
        const int note = static_cast<int>(value);
        if (note < kLowest || note > kHighest) {
            reader.Report("gates: a note height of " + std::to_string(note) + " is outside 1..7; left out");
            continue;
        }
        gates.push_back(note);
    }
    return gates;
}

std::vector<SingingRoad> ReadRoads(engine::JsonReader& reader, const std::string& field) {
    return reader.Records<SingingRoad>(field, [](engine::JsonReader& r) -> std::optional<SingingRoad> {
        SingingRoad road;
        road.gates = ReadGates(r);
        for (float z : Numbers(r, "shapes")) road.shapes.push_back(z);
        if (r.Has("melody")) road.melody = r.String("melody", "");
        // Checked after filtering, so a road whose gates were all out of range is refused as well.
        if (road.gates.empty()) {
            r.Report("a road needs at least one gate");
            return std::nullopt;
        }
        return road;
    });
}

}  // namespace

SingingBlockData LoadSingingBlockData(const std::string& file) {
    SingingBlockData data;
    const auto json = engine::LoadJson(file);
    if (!json) {
        engine::Log::Error("{}: missing or not JSON; the singing block builds random roads only", file);
        // The untouched defaults still hold pieces 1 to 7, which is what the random roads are
        // built from.
        return data;
    }
    engine::JsonReader reader(*json, file);
    // A field that is present replaces the defaults as a whole; it does not add to them.
    if (reader.Has("numMoc")) {
        data.numMoc.clear();
        data.numMoc = Numbers(reader, "numMoc");
    }
    data.clips = reader.Texts("clips");
    data.roads = ReadRoads(reader, "roads");
    data.karaoke = ReadRoads(reader, "karaoke");
    if (reader.Has("pieces")) {
        data.pieces.clear();
        for (float v : Numbers(reader, "pieces")) {
            const int note = static_cast<int>(v);
            if (note >= kLowest && note <= kHighest) data.pieces.push_back(note);
        }
    }
    // Keeps at least one piece, so the random builder has a template 0 to fall back on.
    if (data.pieces.empty()) data.pieces = {4};
    data.promptVoice = reader.String("promptVoice", data.promptVoice);
    data.promptTap = reader.String("promptTap", data.promptTap);
    data.warningText = reader.String("warningText", data.warningText);
    return data;
}
