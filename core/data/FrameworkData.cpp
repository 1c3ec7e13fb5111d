/*
 * Turns the framework's JSON assets into plain structs and answers lookups on them. A Load
 * function goes through LoadAsset, which opens the file, wraps it in a JsonReader and hands that
 * to the matching Parse function; the Parse functions in turn pass entry readers such as
 * ReadWheelSlice to the reader for lists of records. Enumerations are written in the assets by
 * name and translated through the tables below. Lookups that find nothing log an error and return
 * a neutral value instead of throwing.
 */
#include "core/data/FrameworkData.h"

#include <nlohmann/json.hpp>

#include "core/LevelName.h"
#include "core/helpers/EnumNames.h"
#include "core/helpers/StringFormat.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {
// The enum's values have gaps (2 is followed by 4, and 6 by 9), so names are paired with values
// instead of being found by position. These spellings are what the assets must use.
constexpr EnumNameTable<TypeGift, 7> kGifts = {
    {TypeGift::GOLD, "GOLD"},  {TypeGift::MINI_CEW, "MINI_CEW"}, {TypeGift::X5_GOLD, "X5_GOLD"},
    {TypeGift::HAT, "HAT"},    {TypeGift::SKIN, "SKIN"},         {TypeGift::PET, "PET"},
    {TypeGift::STAMP, "STAMP"}};
// The values are single bits, so parsed names can be combined with the | operator.
constexpr EnumNameTable<TypeUnlockSkin, 4> kUnlocks = {{TypeUnlockSkin::NONE, "NONE"},
                                                       {TypeUnlockSkin::SPIN, "SPIN"},
                                                       {TypeUnlockSkin::COIN, "COIN"},
                                                       {TypeUnlockSkin::VIDEO, "VIDEO"}};

// The kind is checked last so that faults in the other fields are still reported in the same load.
// Without a valid kind nothing is returned; otherwise the struct's default, Mask, would pass for
// an authored choice.
std::optional<RewardEndGame> ReadRewardEndGame(engine::JsonReader& entry) {
    RewardEndGame reward;
    const auto type = entry.Enum<TypeEquipment>("Type", ParseTypeEquipment);
    reward.Id = entry.Int("Id", reward.Id);
    reward.NumberWin = entry.Int("NumberWin", reward.NumberWin);
    entry.ReadOptional("NumberCoinReplace", reward.NumberCoinReplace);
    if (!type) return std::nullopt;
    reward.Type = *type;
    return reward;
}

// Works like ReadRewardEndGame: all fields are read before an unknown kind rejects the slice,
// which would otherwise turn into GOLD by default.
std::optional<DataRewardLuckyWheel> ReadWheelSlice(engine::JsonReader& entry) {
    DataRewardLuckyWheel slice;
    const auto type = entry.Enum<TypeGift>("Type", ParseTypeGift);
    entry.ReadOptional("IdType", slice.IdType);
    slice.Amount = entry.Int("Amount", slice.Amount);
    entry.ReadOptional("NumberCoinReplace", slice.NumberCoinReplace);
    if (!type) return std::nullopt;
    slice.Type = *type;
    return slice;
}

// "typeUnlock" is a list of flag names, e.g. ["COIN", "VIDEO"].
void ReadUnlockFlags(engine::JsonReader& entry, DataShop& shop) {
    // Flags are gathered in a local and stored only once every name has parsed. ["COIN", "VIDEO"]
    // gives 4 | 8 = 12, while one unknown name leaves the shop entry at NONE, even if valid names
    // came before it. An empty list also gives NONE.
    const std::vector<std::string> names = entry.Texts("typeUnlock");
    TypeUnlockSkin flags = TypeUnlockSkin::NONE;
    for (size_t i = 0; i < names.size(); ++i) {
        auto flag = ParseTypeUnlockSkin(names[i]);
        if (!flag) {
            entry.Report(fmt::format("typeUnlock[{}] has an unknown value \"{}\"", i, names[i]));
            return;
        }
        flags = flags | *flag;
    }
    shop.typeUnlock = flags;
}

// Unlike the two readers above, this one always returns an entry: a skin with bad unlock flags
// stays in the catalogue with NONE.
std::optional<DataShop> ReadShopEntry(engine::JsonReader& entry) {
    DataShop shop;
    shop.idSkin = entry.Int("idSkin", shop.idSkin);
    ReadUnlockFlags(entry, shop);
    entry.ReadOptional("numberVideoUnlock", shop.numberVideoUnlock);
    entry.ReadOptional("numberCoinUnlock", shop.numberCoinUnlock);
    entry.ReadOptional("levelUnlock", shop.levelUnlock);
    return shop;
}

// Only reports the difference; the list is neither cut nor padded, so code that indexes it can't
// assume the wanted length.
void CheckLength(const std::vector<std::string>& list, const char* field, size_t wanted,
                 engine::JsonReader& reader) {
    if (list.size() != wanted)
        reader.Report(fmt::format("{} should have {} entries but has {}", field, wanted, list.size()));
}

// The result is never null: when the JSON can't be loaded, the caller gets a default-constructed
// T. The bare file name goes to the reader as the label for its reports.
template <class T, class Parse>
std::shared_ptr<T> LoadAsset(const std::string& fileName, Parse parse) {
    auto asset = std::make_shared<T>();
    auto json = engine::LoadJson("framework/" + fileName);
    if (!json) return asset;
    engine::JsonReader reader(*json, fileName);
    *asset = parse(reader);
    return asset;
}

// Ids are used directly as positions, so with 3 icons the valid ids are 0 to 2. The negative test
// comes first, and the size is cast to int to keep the comparison signed.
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

// The empty case is handled first because there is no valid index to draw. Callers must check for
// -1 before indexing ListDataRewrds. The draw relies on Range leaving out its upper bound: 8
// slices give 0 to 7.
int DataLuckyWheel::GetIdLuckyWheel() const {
    if (ListDataRewrds.empty()) {
        engine::Log::Error("DataLuckyWheel: the wheel has no slices");
        return -1;
    }
    return engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}

// Returns a reference, so the fallback has to be a static that outlives the call. A reference to a
// found list is valid only while this object keeps that map entry.
const std::vector<DataShop>& DataShopSkin::GetDataShop(TypeEquipment typeEquipment) const {
    static const std::vector<DataShop> kNone;
    auto it = dataShop.find(typeEquipment);
    if (it != dataShop.end()) return it->second;
    engine::Log::Error("{}", StringFormat::Format("Value of type {0} has not been assigned to {1}",
                                                  ToString(typeEquipment), "DataShopSkin"));
    return kNone;
}

// Picks the icon list for the kind and leaves the id check to IconAt. A new equipment kind needs
// its own case here, or it ends in the error below with an empty name.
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

// The current member value is passed as the fallback, so the struct's initialisers stay the one
// place where defaults are set.
DataLuckyWheel ParseDataLuckyWheel(engine::JsonReader& reader) {
    DataLuckyWheel wheel;
    wheel.NumberSpinDaily = reader.Int("NumberSpinDaily", wheel.NumberSpinDaily);
    wheel.ListDataRewrds = reader.Records<DataRewardLuckyWheel>("ListDataRewrds", ReadWheelSlice);
    wheel.ListDataReceiveFrees = reader.Records<RewardEndGame>("ListDataReceiveFrees", ReadRewardEndGame);
    return wheel;
}

DataRewardEndGame ParseDataRewardEndGame(engine::JsonReader& reader) {
    return DataRewardEndGame{reader.Records<RewardEndGame>("Datas", ReadRewardEndGame)};
}

// The object's keys are equipment kinds and its values are lists of shop entries. An unknown kind
// is reported and skipped, and the remaining kinds still load.
DataShopSkin ParseDataShopSkin(engine::JsonReader& reader) {
    DataShopSkin shop;
    engine::JsonReader kinds = reader.Child("dataShop");
    // Iterating needs an object, so anything else ends here with an empty catalogue.
    if (!kinds.Json().is_object()) return shop;
    for (const auto& [name, list] : kinds.Json().items()) {
        auto kind = ParseTypeEquipment(name);
        if (!kind) {
            kinds.Report(fmt::format("'{}' is no equipment kind", name));
            continue;
        }
        shop.dataShop[*kind] = kinds.Records<DataShop>(name, ReadShopEntry);
        // The assignment above has created a map entry even when the value was no array. Removing
        // it lets GetDataShop report the kind as unassigned, whereas an authored empty array keeps
        // its entry and is returned without an error.
        if (!list.is_array()) shop.dataShop.erase(*kind);
    }
    return shop;
}

// List lengths are not compared here; a short icon list shows up only when GetIcon is asked for an
// id beyond its end.
DataTextureSkin ParseDataTextureSkin(engine::JsonReader& reader) {
    DataTextureSkin skin;
    skin.skinIcons = reader.Texts("skinIcons");
    skin.skinTextures = reader.Texts("skinTextures");
    skin.numberTextures = reader.Texts("numberTextures");
    skin.faceTextures = reader.Texts("faceTextures");
    skin.winTexture = reader.String("winTexture", skin.winTexture);
    skin.loseTexture = reader.String("loseTexture", skin.loseTexture);
    skin.faceRenderer = reader.String("faceRenderer", skin.faceRenderer);
    skin.maskIcons = reader.Texts("maskIcons");
    skin.masks = reader.Texts("masks");
    skin.hatIcons = reader.Texts("hatIcons");
    skin.Hats = reader.Texts("Hats");
    skin.petIcons = reader.Texts("petIcons");
    return skin;
}

DataTexture ParseDataTexture(engine::JsonReader& reader) {
    DataTexture texture;
    texture.IconCoin = reader.String("IconCoin", texture.IconCoin);
    texture.IconCoinLuckyWheel = reader.String("IconCoinLuckyWheel", texture.IconCoinLuckyWheel);
    // Reads a list that is expected to have a fixed length. A missing field returns early, so it
    // isn't reported a second time for having 0 entries.
    const auto listed = [&](const char* field, std::vector<std::string>& out, size_t wanted) {
        if (!reader.Has(field)) {
            reader.Texts(field);  // reported as missing
            return;
        }
        out = reader.Texts(field);
        CheckLength(out, field, wanted, reader);
    };
    // These two lists are indexed by LEVEL_NAME value, so they need one entry per value.
    listed("spriteItem", texture.spriteItem, kLevelNameCount);
    listed("nameGame", texture.nameGame, kLevelNameCount);
    listed("spriteHeartLvl", texture.spriteHeartLvl, 2);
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
