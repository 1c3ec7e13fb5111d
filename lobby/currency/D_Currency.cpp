/*
 * Turns the authored JSON into a lookup by mini-game, checking entry by entry so that one bad line
 * does not cost the others. The caller always gets a table, at worst an empty one.
 */
#include "lobby/currency/D_Currency.h"

#include <nlohmann/json.hpp>

#include "core/LevelName.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

std::shared_ptr<D_Currency> LoadDCurrency() {
    auto table = std::make_shared<D_Currency>();
    auto json = engine::LoadJson("lobby/D_Currency.json");
    if (!json) return table;
    engine::JsonReader reader(*json, "D_Currency.json");
    engine::JsonReader games = reader.Child("dictInfo");
    if (!games.Json().is_object()) return table;
    for (const auto& [key, value] : games.Json().items()) {
        engine::JsonReader entry = games.Nested(value, key);
        auto game = ParseLevelName(key);
        // NONE parses as a name but is no game, so it is refused like an unknown key.
        if (!game || *game == LEVEL_NAME::NONE) {
            entry.Report("unknown mini-game");
            continue;
        }
        InfoMinigame info;
        entry.ReadOptional("isStarLevelBased", info.isStarLevelBased);
        // The count is taken after the optional flag is read, so only trouble with the star amount
        // drops the entry: 2 before and 3 after means skip.
        const int problems = entry.Problems();
        info.starEachLevel = entry.Int("starEachLevel", info.starEachLevel);
        if (entry.Problems() > problems) continue;  // missing or mistyped
        if (info.starEachLevel < 0) {
            entry.Report("field 'starEachLevel': a win cannot take stars");
            continue;
        }
        table->dictInfo[*game] = info;
    }
    return table;
}
