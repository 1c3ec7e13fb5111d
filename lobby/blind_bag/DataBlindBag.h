#pragma once
// The blind bag's prize table: rows drawn by weight, a rarity forced after a run of bad luck (pity),
// the first bag ever fixed to a frame, and the theme gifts the music games read. Authored in
// data/lobby/DataBlindBag.json; the pity counters and gift counters live in the player's store.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/decoration/TypeReward.h"

enum class TypeRare : int { COMMON = 0, RARE = 1, EPIC = 2, LEGEND = 3 };
inline constexpr int kRarities = 4;

std::optional<TypeRare> ParseTypeRare(std::string_view name);
std::string ToString(TypeRare rare);

struct ItemGet {
    LobbyDecoration::TypeReward typeReward = LobbyDecoration::TypeReward::STAR;
    float percent = 0;     // the row's weight; the weights need not add up to 100
    std::string nameItem;  // the card's two lines
    std::string nameUnder;
    TypeRare typeRare = TypeRare::COMMON;
};

class DataBlindBag {
public:
    int priceStampUnpack = 20;
    int priceStampUnpackX10 = 95;
    std::vector<ItemGet> itemGets;
    std::vector<int> limitOpen;  // by TypeRare; a rarity without an entry has no pity
    std::vector<std::string> spriteThemeDoReMi;
    std::vector<int> skinDoReMiGift;
    std::vector<std::string> spriteAnimalSound;
    std::vector<int> skinAnimalSoundGift;

    // One prize row, or none for a table with nothing to draw. The first bag ever gives the first
    // FRAME row; then a rarity whose pity is due; else a weighted draw. Rows of mini-games not in the
    // build take no part.
    std::optional<ItemGet> GetRandomItem() const;
    // A row of a mini-game not in this build is no prize yet.
    static bool IsAvailable(const ItemGet& item);

    static int GetNumGet(TypeRare rare);
    static void SetNumGet(TypeRare rare, int value);
    static int GetGiftThemeDoReMi(int theme);
    static void SetGiftThemeDoReMi(int theme, int value);
    static int GetGiftThemeAS(int theme);
    static void SetGiftThemeAS(int theme, int value);

    static constexpr const char* kFirstBlindBoxKey = "FirstBlindBox";

private:
    std::vector<const ItemGet*> AvailableRows() const;
    // The counter of `rare` back to 0, every other one up by 1.
    static void CountDraw(TypeRare rare);
};

// Reads data/lobby/DataBlindBag.json; rows and fields that cannot be read are reported and left out.
std::shared_ptr<DataBlindBag> LoadDataBlindBag();
