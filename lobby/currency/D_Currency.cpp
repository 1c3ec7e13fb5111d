#include "lobby/currency/D_Currency.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "lobby/player_level/LobbyDataFields.h"

std::shared_ptr<D_Currency> LoadDCurrency() {
    auto table = std::make_shared<D_Currency>();
    auto json = engine::LoadJson("lobby/D_Currency.json");
    if (!json) return table;
    DataFieldReader reader("D_Currency.json");
    const nlohmann::json* games = reader.Object(*json, "dictInfo", "");
    if (!games) return table;
    for (const auto& [key, entry] : games->items()) {
        const std::string path = DataFieldReader::Join("dictInfo", key);
        auto game = ParseLevelName(key);
        if (!game || *game == LEVEL_NAME::NONE) {
            reader.Report(path, "unknown mini-game");
            continue;
        }
        InfoMinigame info;
        LobbyDataFields::Bool(reader, entry, "isStarLevelBased", info.isStarLevelBased, path, true);
        if (!reader.Int(entry, "starEachLevel", info.starEachLevel, path)) continue;
        if (info.starEachLevel < 0) {
            reader.Report(DataFieldReader::Join(path, "starEachLevel"), "a win cannot take stars");
            continue;
        }
        table->dictInfo[*game] = info;
    }
    return table;
}
