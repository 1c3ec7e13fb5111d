#include "core/data/FrameworkData.h"

#include <nlohmann/json.hpp>

#include "core/LevelName.h"
#include "core/data/DataFieldReader.h"
#include "core/helpers/EnumNames.h"
#include "core/helpers/StringFormat.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {
constexpr EnumNameTable<TypeGift, 7> kGifts = {
    {TypeGift::GOLD, "GOLD"},  {TypeGift::MINI_CEW, "MINI_CEW"}, {TypeGift::X5_GOLD, "X5_GOLD"},
    {TypeGift::HAT, "HAT"},    {TypeGift::SKIN, "SKIN"},         {TypeGift::PET, "PET"},
    {TypeGift::STAMP, "STAMP"}};
constexpr EnumNameTable<TypeUnlockSkin, 4> kUnlocks = {{TypeUnlockSkin::NONE, "NONE"},
                                                       {TypeUnlockSkin::SPIN, "SPIN"},
                                                       {TypeUnlockSkin::COIN, "COIN"},
                                                       {TypeUnlockSkin::VIDEO, "VIDEO"}};

std::optional<RewardEndGame> ParseRewardEndGame(const nlohmann::json& json, DataFieldReader& reader,
                                                const std::string& path) {
    RewardEndGame reward;
    bool ok = reader.Enum<TypeEquipment>(json, "Type", reward.Type, path, ParseTypeEquipment);
    ok = reader.Int(json, "Id", reward.Id, path) && ok;
    ok = reader.Int(json, "NumberWin", reward.NumberWin, path) && ok;
    reader.Int(json, "NumberCoinReplace", reward.NumberCoinReplace, path, true);
    if (!ok) return std::nullopt;
    return reward;
}

std::vector<RewardEndGame> ParseRewardList(const nlohmann::json& json, const char* key,
                                           DataFieldReader& reader) {
    std::vector<RewardEndGame> rewards;
    const nlohmann::json* list = reader.Array(json, key, "");
    if (!list) return rewards;
    for (size_t i = 0; i < list->size(); ++i)
        if (auto reward = ParseRewardEndGame((*list)[i], reader, DataFieldReader::Index(key, i)))
            rewards.push_back(*reward);
    return rewards;
}

std::optional<DataRewardLuckyWheel> ParseWheelSlice(const nlohmann::json& json, DataFieldReader& reader,
                                                    const std::string& path) {
    DataRewardLuckyWheel slice;
    bool ok = reader.Enum<TypeGift>(json, "Type", slice.Type, path, ParseTypeGift);
    reader.Int(json, "IdType", slice.IdType, path, true);
    ok = reader.Int(json, "Amount", slice.Amount, path) && ok;
    reader.Int(json, "NumberCoinReplace", slice.NumberCoinReplace, path, true);
    if (!ok) return std::nullopt;
    return slice;
}

// "typeUnlock" is a list of flag names, e.g. ["COIN", "VIDEO"].
bool ParseUnlockFlags(const nlohmann::json& json, DataShop& entry, DataFieldReader& reader,
                      const std::string& path) {
    std::vector<std::string> names;
    if (!reader.StringList(json, "typeUnlock", names, path)) return false;
    TypeUnlockSkin flags = TypeUnlockSkin::NONE;
    for (size_t i = 0; i < names.size(); ++i) {
        auto flag = ParseTypeUnlockSkin(names[i]);
        if (!flag) {
            reader.Report(DataFieldReader::Index(DataFieldReader::Join(path, "typeUnlock"), i),
                          "unknown value \"" + names[i] + "\"");
            return false;
        }
        flags = flags | *flag;
    }
    entry.typeUnlock = flags;
    return true;
}

std::optional<DataShop> ParseShopEntry(const nlohmann::json& json, DataFieldReader& reader,
                                       const std::string& path) {
    DataShop entry;
    bool ok = reader.Int(json, "idSkin", entry.idSkin, path);
    ok = ParseUnlockFlags(json, entry, reader, path) && ok;
    reader.Int(json, "numberVideoUnlock", entry.numberVideoUnlock, path, true);
    reader.Int(json, "numberCoinUnlock", entry.numberCoinUnlock, path, true);
    reader.Int(json, "levelUnlock", entry.levelUnlock, path, true);
    if (!ok) return std::nullopt;
    return entry;
}

void CheckLength(const std::vector<std::string>& list, const char* key, size_t wanted,
                 DataFieldReader& reader) {
    if (list.size() != wanted)
        reader.Report(
            key, "expected " + std::to_string(wanted) + " entries, found " + std::to_string(list.size()));
}

template <class T, class Parse>
std::shared_ptr<T> LoadAsset(const std::string& fileName, Parse parse) {
    auto asset = std::make_shared<T>();
    auto json = engine::LoadJson("framework/" + fileName);
    if (!json) return asset;
    DataFieldReader reader(fileName);
    *asset = parse(*json, reader);
    return asset;
}

std::string IconAt(const std::vector<std::string>& icons, TypeEquipment type, int id) {
    if (id < 0 || id >= static_cast<int>(icons.size())) {
        engine::Log::Error("DataTextureSkin: no {} icon with id {} ({} icons)", ToString(type), id,
                           icons.size());
        return {};
    }
    return icons[id];
}
}  // namespace

std::string ToString(TypeGift type) {
    return EnumName(kGifts, type);
}
std::optional<TypeGift> ParseTypeGift(std::string_view name) {
    return EnumParse(kGifts, name);
}
std::optional<TypeUnlockSkin> ParseTypeUnlockSkin(std::string_view name) {
    return EnumParse(kUnlocks, name);
}

int DataLuckyWheel::GetIdLuckyWheel() const {
    if (ListDataRewrds.empty()) {
        engine::Log::Error("DataLuckyWheel: the wheel has no slices");
        return -1;
    }
    return engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}

const std::vector<DataShop>& DataShopSkin::GetDataShop(TypeEquipment typeEquipment) const {
    static const std::vector<DataShop> kNone;
    auto it = dataShop.find(typeEquipment);
    if (it != dataShop.end()) return it->second;
    engine::Log::Error("{}", StringFormat::Format("Value of type {0} has not been assigned to {1}",
                                                  ToString(typeEquipment), "DataShopSkin"));
    return kNone;
}

std::string DataTextureSkin::GetIcon(TypeEquipment typeEquipment, int id) const {
    switch (typeEquipment) {
        case TypeEquipment::Mask:
            return IconAt(maskIcons, typeEquipment, id);
        case TypeEquipment::Hat:
            return IconAt(hatIcons, typeEquipment, id);
        case TypeEquipment::DO_RE_MI:
            return IconAt(skinIcons, typeEquipment, id);
        case TypeEquipment::CHICKEN_SCREAM:
            return IconAt(petIcons, typeEquipment, id);
        default:
            break;
    }
    engine::Log::Error("DataTextureSkin.GetIcon: argument out of range: typeEquipment ({})",
                       ToString(typeEquipment));
    return {};
}

DataLuckyWheel ParseDataLuckyWheel(const nlohmann::json& json, DataFieldReader& reader) {
    DataLuckyWheel wheel;
    reader.Int(json, "NumberSpinDaily", wheel.NumberSpinDaily, "");
    if (const nlohmann::json* slices = reader.Array(json, "ListDataRewrds", ""))
        for (size_t i = 0; i < slices->size(); ++i)
            if (auto slice =
                    ParseWheelSlice((*slices)[i], reader, DataFieldReader::Index("ListDataRewrds", i)))
                wheel.ListDataRewrds.push_back(*slice);
    wheel.ListDataReceiveFrees = ParseRewardList(json, "ListDataReceiveFrees", reader);
    return wheel;
}

DataRewardEndGame ParseDataRewardEndGame(const nlohmann::json& json, DataFieldReader& reader) {
    return DataRewardEndGame{ParseRewardList(json, "Datas", reader)};
}

DataShopSkin ParseDataShopSkin(const nlohmann::json& json, DataFieldReader& reader) {
    DataShopSkin shop;
    const nlohmann::json* kinds = reader.Object(json, "dataShop", "");
    if (!kinds) return shop;
    for (const auto& [name, list] : kinds->items()) {
        std::string path = DataFieldReader::Join("dataShop", name);
        auto kind = ParseTypeEquipment(name);
        if (!kind) {
            reader.Report(path, "unknown equipment kind");
            continue;
        }
        if (!list.is_array()) {
            reader.Report(path, "expected a list");
            continue;
        }
        auto& entries = shop.dataShop[*kind];
        for (size_t i = 0; i < list.size(); ++i)
            if (auto entry = ParseShopEntry(list[i], reader, DataFieldReader::Index(path, i)))
                entries.push_back(*entry);
    }
    return shop;
}

DataTextureSkin ParseDataTextureSkin(const nlohmann::json& json, DataFieldReader& reader) {
    DataTextureSkin skin;
    reader.StringList(json, "skinIcons", skin.skinIcons, "");
    reader.StringList(json, "skinTextures", skin.skinTextures, "");
    reader.StringList(json, "numberTextures", skin.numberTextures, "");
    reader.StringList(json, "faceTextures", skin.faceTextures, "");
    reader.String(json, "winTexture", skin.winTexture, "");
    reader.String(json, "loseTexture", skin.loseTexture, "");
    reader.String(json, "faceRenderer", skin.faceRenderer, "");
    reader.StringList(json, "maskIcons", skin.maskIcons, "");
    reader.StringList(json, "masks", skin.masks, "");
    reader.StringList(json, "hatIcons", skin.hatIcons, "");
    reader.StringList(json, "Hats", skin.Hats, "");
    reader.StringList(json, "petIcons", skin.petIcons, "");
    return skin;
}

DataTexture ParseDataTexture(const nlohmann::json& json, DataFieldReader& reader) {
    DataTexture texture;
    reader.String(json, "IconCoin", texture.IconCoin, "");
    reader.String(json, "IconCoinLuckyWheel", texture.IconCoinLuckyWheel, "");
    if (reader.StringList(json, "spriteItem", texture.spriteItem, ""))
        CheckLength(texture.spriteItem, "spriteItem", kLevelNameCount, reader);
    if (reader.StringList(json, "nameGame", texture.nameGame, ""))
        CheckLength(texture.nameGame, "nameGame", kLevelNameCount, reader);
    if (reader.StringList(json, "spriteHeartLvl", texture.spriteHeartLvl, ""))
        CheckLength(texture.spriteHeartLvl, "spriteHeartLvl", 2, reader);
    return texture;
}

std::shared_ptr<DataLuckyWheel> LoadDataLuckyWheel() {
    return LoadAsset<DataLuckyWheel>("DataLuckyWheel.json", ParseDataLuckyWheel);
}
std::shared_ptr<DataRewardEndGame> LoadDataRewardEndGame() {
    return LoadAsset<DataRewardEndGame>("DataRewardEndGame.json", ParseDataRewardEndGame);
}
std::shared_ptr<DataShopSkin> LoadDataShopSkin() {
    return LoadAsset<DataShopSkin>("DataShopSkin.json", ParseDataShopSkin);
}
std::shared_ptr<DataTextureSkin> LoadDataTextureSkin() {
    return LoadAsset<DataTextureSkin>("DataTextureSkin.json", ParseDataTextureSkin);
}
std::shared_ptr<DataTexture> LoadDataTexture() {
    return LoadAsset<DataTexture>("DataTexture.json", ParseDataTexture);
}
