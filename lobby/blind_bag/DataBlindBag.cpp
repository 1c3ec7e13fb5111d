/*
 * Draws the prizes of the blind bags and loads their table. GetRandomItem keeps the rows whose
 * game is present, then tries three rules in turn: a frame for the first bag, a rarity that is
 * due, and the weights. Draws by the last two rules update one counter per rarity, kept in the
 * preferences, which is how a rarity becomes due even across sessions. LoadDataBlindBag reports
 * bad fields and goes on with what it could read.
 */
#include "lobby/blind_bag/DataBlindBag.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/game_manager/GameManager.h"
#include "core/helpers/EnumNames.h"
#include "core/helpers/SaturatingMath.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"

namespace {
// These spellings are used twice: in the JSON rows and, through CounterKey, in stored keys such as
// "ItemGet_LEGEND". Renaming one would reject its rows and lose its players' counters.
constexpr EnumNameTable<TypeRare, kRarities> kRares = {{TypeRare::COMMON, "COMMON"},
                                                       {TypeRare::RARE, "RARE"},
                                                       {TypeRare::EPIC, "EPIC"},
                                                       {TypeRare::LEGEND, "LEGEND"}};

std::string CounterKey(TypeRare rare) {
    return "ItemGet_" + ToString(rare);
}
}  // namespace

std::optional<TypeRare> ParseTypeRare(std::string_view name) {
    return EnumParse(kRares, name);
}

std::string ToString(TypeRare rare) {
    return EnumName(kRares, rare);
}

// A prize that belongs to no game can be drawn at any time. One for a game needs that level
// registered, so without a game manager such prizes drop out.
bool DataBlindBag::IsAvailable(const ItemGet& item) {
    const LEVEL_NAME game = LobbyDecoration::GameOfReward(item.typeReward);
    if (game == LEVEL_NAME::NONE) return true;
    GameManager* controller = GameManager::Instance.get();
    return controller && controller->IsLevelRegistered(ToInt(game));
}

// The pointers lead into itemGets, so they hold only until that list is changed.
std::vector<const ItemGet*> DataBlindBag::AvailableRows() const {
    std::vector<const ItemGet*> rows;
    for (const ItemGet& item : itemGets)
        if (IsAvailable(item)) rows.push_back(&item);
    return rows;
}

void DataBlindBag::CountDraw(TypeRare rare) {
    for (int r = 0; r < kRarities; ++r) {
        const auto each = static_cast<TypeRare>(r);
        // The drawn rarity starts again at 0 and the others count one more miss: with COMMON 2,
        // RARE 5 and EPIC 7, drawing RARE leaves 3, 0 and 8. The saturating sum keeps a long run
        // of misses from wrapping to a negative count.
        SetNumGet(each, each == rare ? 0 : SaturatingAdd(GetNumGet(each), 1));
    }
}

std::optional<ItemGet> DataBlindBag::GetRandomItem() const {
    const std::vector<const ItemGet*> rows = AvailableRows();
    // While the key is 0, the first available frame in table order is returned and no counter
    // moves. The key is not written here, so the same frame comes back until it is set elsewhere;
    // without a frame row the usual draw follows.
    if (engine::Prefs::GetInt(kFirstBlindBoxKey, 0) == 0)
        for (const ItemGet* row : rows)
            if (row->typeReward == LobbyDecoration::TypeReward::FRAME) return *row;

    // Pity: the highest rarity that is due and has a row wins; one without rows leaves the draw to
    // the weights.
    for (int r = kRarities - 1; r >= 0; --r) {
        // The list may be shorter than the rarities; those past its end have no guarantee.
        if (r >= static_cast<int>(limitOpen.size())) continue;
        const auto rare = static_cast<TypeRare>(r);
        // With a limit of 10 the rarity is due once 9 misses are counted, so the tenth draw at the
        // latest brings it.
        if (GetNumGet(rare) < limitOpen[r] - 1) continue;
        std::vector<const ItemGet*> ofRare;
        for (const ItemGet* row : rows)
            if (row->typeRare == rare) ofRare.push_back(row);
        // The counter is not reset here, so the rarity stays due until a row for it is available.
        if (ofRare.empty()) continue;
        CountDraw(rare);
        return *engine::Random::Pick(ofRare);
    }

    // Weights are relative and need not add up to 100. With 50 and 20 left the total is 70; r = 60
    // passes the first row (50 < 60) and takes the second (70 >= 60). Both sums must treat
    // negative weights alike, or r could lie beyond the last row.
    float total = 0;
    for (const ItemGet* row : rows) total += std::max(0.f, row->percent);
    if (rows.empty()) return std::nullopt;
    const float r = engine::Random::Range(0.f, total);
    float sum = 0;
    for (const ItemGet* row : rows) {
        sum += std::max(0.f, row->percent);
        if (sum >= r) {
            CountDraw(row->typeRare);
            return *row;
        }
    }
    return std::nullopt;
}

int DataBlindBag::GetNumGet(TypeRare rare) {
    return engine::Prefs::GetInt(CounterKey(rare), 0);
}
void DataBlindBag::SetNumGet(TypeRare rare, int value) {
    engine::Prefs::SetInt(CounterKey(rare), value);
}
int DataBlindBag::GetGiftThemeDoReMi(int theme) {
    return engine::Prefs::GetInt("GIFT_DO_RE_MI_" + std::to_string(theme), 0);
}
void DataBlindBag::SetGiftThemeDoReMi(int theme, int value) {
    engine::Prefs::SetInt("GIFT_DO_RE_MI_" + std::to_string(theme), value);
}
int DataBlindBag::GetGiftThemeAS(int theme) {
    return engine::Prefs::GetInt("GIFT_ANIMAL_SOUND_" + std::to_string(theme), 0);
}
void DataBlindBag::SetGiftThemeAS(int theme, int value) {
    engine::Prefs::SetInt("GIFT_ANIMAL_SOUND_" + std::to_string(theme), value);
}

namespace {
std::optional<ItemGet> ReadItem(engine::JsonReader& row) {
    ItemGet item;
    auto reward = row.Enum<LobbyDecoration::TypeReward>("typeReward", LobbyDecoration::ParseTypeReward);
    auto rare = row.Enum<TypeRare>("typeRare", ParseTypeRare);
    if (!reward || !rare) return std::nullopt;
    item.typeReward = *reward;
    item.typeRare = *rare;
    item.percent = row.Float("percent", 0);
    // A missing percent is read as 0 and so is rejected here too.
    if (!(item.percent > 0)) {
        row.Report("field 'percent' must be above 0");
        return std::nullopt;
    }
    item.nameItem = row.String("nameItem", "");
    item.nameUnder = row.String("nameUnder", "");
    return item;
}

std::vector<int> Ints(engine::JsonReader& reader, const std::string& field) {
    std::vector<int> values;
    const nlohmann::json* array = reader.Has(field) ? reader.Array(field) : nullptr;
    if (!array) return values;
    for (size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& value = (*array)[i];
        if (value.is_number_integer()) {
            values.push_back(value.get<int>());
        } else {
            reader.Report(fmt::format("{}[{}] must be a whole number", field, i));
            // A bad entry becomes 0 and is not dropped, so later values keep their index: [4, "x",
            // 9] gives 4, 0, 9.
            values.push_back(0);
        }
    }
    return values;
}

// A theme list and its numbers go together by index: the longer one is cut to the shorter.
void Pair(engine::JsonReader& reader, const char* name, std::vector<std::string>& sprites,
          std::vector<int>& themes) {
    if (sprites.size() == themes.size()) return;
    reader.Report(fmt::format("the {} lists differ in length ({} and {}); the shorter is used", name,
                              sprites.size(), themes.size()));
    const size_t n = std::min(sprites.size(), themes.size());
    sprites.resize(n);
    themes.resize(n);
}
}  // namespace

std::shared_ptr<DataBlindBag> LoadDataBlindBag() {
    auto data = std::make_shared<DataBlindBag>();
    auto json = engine::LoadJson("lobby/DataBlindBag.json");
    // The result is never null: without the file the caller gets a default table.
    if (!json) return data;
    engine::JsonReader reader(*json, "DataBlindBag.json");
    reader.ReadOptional("priceStampUnpack", data->priceStampUnpack);
    reader.ReadOptional("priceStampUnpackX10", data->priceStampUnpackX10);
    for (auto [field, price] : {std::pair{"priceStampUnpack", &data->priceStampUnpack},
                                std::pair{"priceStampUnpackX10", &data->priceStampUnpackX10}})
        if (*price < 0) {
            reader.Report(fmt::format("field '{}' is negative; read as 0", field));
            *price = 0;
        }
    data->itemGets = reader.Records<ItemGet>("itemGets", ReadItem);
    data->limitOpen = Ints(reader, "limitOpen");
    if (reader.Has("spriteThemeDoReMi")) data->spriteThemeDoReMi = reader.Texts("spriteThemeDoReMi");
    data->skinDoReMiGift = Ints(reader, "skinDoReMiGift");
    if (reader.Has("spriteAnimalSound")) data->spriteAnimalSound = reader.Texts("spriteAnimalSound");
    data->skinAnimalSoundGift = Ints(reader, "skinAnimalSoundGift");
    // Runs after both lists of a pair are read; 5 sprites and 3 numbers leave 3 of each.
    Pair(reader, "music-game theme", data->spriteThemeDoReMi, data->skinDoReMiGift);
    Pair(reader, "animal-sound theme", data->spriteAnimalSound, data->skinAnimalSoundGift);
    return data;
}
