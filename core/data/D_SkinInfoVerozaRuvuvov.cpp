/*
 * Loads the skins a random gift may give and the icon of each skin, turning skin names into
 * TypeSkin values on the way. Unknown names are reported and dropped from both parts.
 */
#include "core/data/D_SkinInfoVerozaRuvuvov.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

// Uses find() because operator[] would insert a missing skin and cannot be called on a const map.
std::string D_SkinInfoVerozaRuvuvov::GetIcon(TypeSkin skin) const {
    auto found = dictSkinInfo.find(skin);
    return found == dictSkinInfo.end() ? std::string{} : found->second.skinIcon;
}

std::shared_ptr<D_SkinInfoVerozaRuvuvov> LoadDSkinInfoVerozaRuvuvov() {
    auto data = std::make_shared<D_SkinInfoVerozaRuvuvov>();
    auto json = engine::LoadJson("games/veroza_ruvuvov/D_SkinInfoVerozaRuvuvov.json");
    if (!json) return data;
    engine::JsonReader reader(*json, "D_SkinInfoVerozaRuvuvov.json");
    for (const std::string& name : reader.Texts("arrAvailableToRandomSkin")) {
        // File order and repeats are kept, so a skin listed twice appears twice.
        if (auto skin = ParseTypeSkin(name))
            data->arrAvailableToRandomSkin.push_back(*skin);
        else
            reader.Report(fmt::format("arrAvailableToRandomSkin: unknown skin \"{}\"", name));
    }
    const nlohmann::json* skins = reader.Object("dictSkinInfo");
    // The random list read above is still returned when there are no icon records.
    if (!skins) return data;
    for (const auto& [name, value] : skins->items()) {
        auto skin = ParseTypeSkin(name);
        if (!skin) {
            reader.Report(fmt::format("dictSkinInfo: unknown skin \"{}\"", name));
            continue;
        }
        engine::JsonReader record = reader.Nested(value, "dictSkinInfo: " + name);
        data->dictSkinInfo[*skin] = {record.String("skinIcon", "")};
    }
    return data;
}
