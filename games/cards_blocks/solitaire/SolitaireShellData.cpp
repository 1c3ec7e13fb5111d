/*
 * Turns the shell's JSON into a SolitaireShellData. Load starts from the data file and Parse from
 * a string, and both pass the parsed document to the same Read, so the two routes apply the same
 * field rules. When no document comes back, the result is a default object whose four lists are
 * empty.
 */
#include "games/cards_blocks/solitaire/SolitaireShellData.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFields.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

namespace {

constexpr const char* kFile = "games/solitaire/shell.json";

// The callback hands back a filled optional whatever it read, so a sparse record keeps its slot
// with the struct's defaults. That matters because items are matched to pictures by index.
std::vector<SolitaireShellData::Item> ReadItems(engine::JsonReader& reader, const char* field) {
    return reader.Records<SolitaireShellData::Item>(field, [](engine::JsonReader& item) {
        SolitaireShellData::Item read;
        read.color = engine::animation_fields::ReadColor(item, "color", read.color);
        item.ReadOptional("blindBag", read.blindBag);
        return std::optional(read);
    });
}

SolitaireShellData Read(const nlohmann::json& json, const std::string& sourceName) {
    SolitaireShellData data;
    engine::JsonReader reader(json, sourceName);
    data.backgrounds = ReadItems(reader, "backgrounds");
    data.cardBacks = ReadItems(reader, "cardBacks");
    data.cardFaces = ReadItems(reader, "cardFaces");
    // A page without a title or text still counts, with empty strings in their place.
    data.tutorialPages =
        reader.Records<SolitaireShellData::TutorialPage>("tutorialPages", [](engine::JsonReader& page) {
            SolitaireShellData::TutorialPage read;
            read.title = page.String("title", "");
            read.text = page.String("text", "");
            read.color = engine::animation_fields::ReadColor(page, "color", read.color);
            return std::optional(read);
        });
    return data;
}

}  // namespace

SolitaireShellData SolitaireShellData::Load() {
    auto json = engine::LoadJson(kFile);
    if (!json) return {};
    return Read(*json, "shell.json");
}

SolitaireShellData SolitaireShellData::Parse(const std::string& jsonText, const std::string& sourceName) {
    const auto json = engine::ParseJson(jsonText, sourceName);
    if (!json) return {};
    return Read(*json, sourceName);
}
