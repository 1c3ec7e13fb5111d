/*
 * Loads the candy items' icons, backgrounds, video flags and key prefix. The lists are filled
 * independently, and their lengths are not compared.
 */
#include "core/data/DataChooseItem.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

std::shared_ptr<DataChooseItem> LoadDataChooseItemCandy() {
    auto data = std::make_shared<DataChooseItem>();
    auto json = engine::LoadJson("games/candy_squid/DataChooseItem.json");
    if (!json) return data;
    engine::JsonReader reader(*json, "DataChooseItem.json");
    data->spriteItem = reader.Texts("spriteItem");
    if (reader.Has("spriteBG")) data->spriteBG = reader.Texts("spriteBG");
    if (const nlohmann::json* flags = reader.Array("isVideo"))
        for (size_t i = 0; i < flags->size(); ++i) {
            // Guards get<bool>(), which throws on other types. A bad flag is stored as false
            // rather than skipped, so later flags keep their indexes: true, 5, true becomes true,
            // false, true.
            const bool ok = (*flags)[i].is_boolean();
            if (!ok) reader.Report(fmt::format("isVideo[{}] must be true or false", i));
            data->isVideo.push_back(ok && (*flags)[i].get<bool>());
        }
    reader.ReadOptional("stringDataVideo", data->stringDataVideo);
    if (data->stringDataVideo.empty())
        reader.Report("field 'stringDataVideo' is empty: no item can be unlocked");
    return data;
}
