#pragma once
// Authored content of the framework's gold-and-key economy and of the lobby list's icons: the lucky
// wheel's slices and free-reward track, the end-game reward track, the skin shop's catalogue, and the
// icons and names of skins and mini-games. Pictures are referenced by sprite name.
// Each asset is a JSON file under data/framework/, validated on load (see engine::JsonReader).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/player_data/PlayerDataTypes.h"

namespace engine {
class JsonReader;
}

// The kind of a wheel slice. The wheel pays GOLD, HAT, SKIN and PET; the others pay nothing.
enum class TypeGift : int { GOLD = 0, MINI_CEW = 1, X5_GOLD = 2, HAT = 4, SKIN = 5, PET = 6, STAMP = 9 };
std::string ToString(TypeGift type);
std::optional<TypeGift> ParseTypeGift(std::string_view name);

// How a shop skin can be unlocked; a combination of flags.
enum class TypeUnlockSkin : int { NONE = 0, SPIN = 2, COIN = 4, VIDEO = 8 };
inline TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
    return static_cast<TypeUnlockSkin>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(TypeUnlockSkin value, TypeUnlockSkin flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}
std::optional<TypeUnlockSkin> ParseTypeUnlockSkin(std::string_view name);

struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;
    int IdType = 0;  // the skin or item id of skin-like gifts
    int Amount = 0;
    int NumberCoinReplace = 0;  // gold given instead when the skin is already owned
};

struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::Mask;
    int Id = 0;
    int NumberWin = 0;  // wins needed on the end-game track, video spins on the wheel's track
    int NumberCoinReplace = 0;
};

struct DataLuckyWheel {
    int NumberSpinDaily = 0;                           // video spins granted per day
    std::vector<DataRewardLuckyWheel> ListDataRewrds;  // the wheel's slices, in wheel order
    std::vector<RewardEndGame> ListDataReceiveFrees;   // the free-reward track

    // A uniformly random slice index; -1 (logged) when the wheel has no slices.
    int GetIdLuckyWheel() const;
};

struct DataRewardEndGame {
    std::vector<RewardEndGame> Datas;
};

struct DataShop {
    int idSkin = 0;
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
    int numberVideoUnlock = 0;
    int numberCoinUnlock = 0;
    int levelUnlock = 0;
};

struct DataShopSkin {
    std::map<TypeEquipment, std::vector<DataShop>> dataShop;

    // The kind's list; a kind without a list is reported and answers an empty list.
    const std::vector<DataShop>& GetDataShop(TypeEquipment typeEquipment) const;
};

struct DataTextureSkin {
    std::vector<std::string> skinIcons, skinTextures, numberTextures, faceTextures;
    std::string winTexture, loseTexture;
    std::string faceRenderer;                   // template name of the face mesh
    std::vector<std::string> maskIcons, masks;  // masks: template names
    std::vector<std::string> hatIcons, Hats;    // Hats: template names
    std::vector<std::string> petIcons;

    // The skin's icon sprite; empty (logged) for a kind without icons or an id outside the list.
    std::string GetIcon(TypeEquipment typeEquipment, int id) const;
};

struct DataTexture {
    std::string IconCoin, IconCoinLuckyWheel;
    std::vector<std::string> spriteItem;      // mini-game icons, indexed by LEVEL_NAME value
    std::vector<std::string> nameGame;        // mini-game display names, indexed the same way
    std::vector<std::string> spriteHeartLvl;  // 0 favourite, 1 not
};

// Parsing reports every malformed field through the reader (file and field) and keeps what is valid.
DataLuckyWheel ParseDataLuckyWheel(engine::JsonReader& reader);
DataRewardEndGame ParseDataRewardEndGame(engine::JsonReader& reader);
DataShopSkin ParseDataShopSkin(engine::JsonReader& reader);
DataTextureSkin ParseDataTextureSkin(engine::JsonReader& reader);
DataTexture ParseDataTexture(engine::JsonReader& reader);

// The shipped assets from data/framework/; a missing or unreadable file gives an empty asset.
std::shared_ptr<DataLuckyWheel> LoadDataLuckyWheel();
std::shared_ptr<DataRewardEndGame> LoadDataRewardEndGame();
std::shared_ptr<DataShopSkin> LoadDataShopSkin();
std::shared_ptr<DataTextureSkin> LoadDataTextureSkin();
std::shared_ptr<DataTexture> LoadDataTexture();
