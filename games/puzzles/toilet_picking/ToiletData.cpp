/*
 * Loads the game's settings and levels from JSON and answers lookups on them. ToiletGeneralData
 * reads the general file on first use; the level files it lists each go through ParseToiletLevel
 * and then CheckToiletLevel, and one that fails is left out with a message. The matrix and the
 * setups are both addressed column first, as [column][row] and KeyOf(column, row), while the file
 * lists the matrix row by row. GetLevelData hands out pointers into the loaded lists, so these
 * must not change while a level is in use.
 */
#include "games/puzzles/toilet_picking/ToiletData.h"

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

const char* const kToiletGeneralFile = "games/toilet_picking/toilet_general.json";

namespace {
using engine::JsonReader;

constexpr int kMaxRows = 3;
// Seven toilets 2 apart span 12 between the centres of the outer two.
constexpr int kMaxColumns = 7;  // what the screen holds at 2 apart

// Setup entries name their type with these words, whereas the matrix uses the numbers.
constexpr std::pair<const char*, TypeToiletSlot> kSlotTypes[] = {
    {"EMPTY", TypeToiletSlot::EMPTY},
    {"OCCUPIED_BY_NPC", TypeToiletSlot::OCCUPIED_BY_NPC},
    {"BROKEN", TypeToiletSlot::BROKEN},
    {"OCCUPIED_BY_MOVING_NPC", TypeToiletSlot::OCCUPIED_BY_MOVING_NPC},
};

bool Inside(const D_ToiletLevel& level, int column, int row) {
    return column >= 0 && row >= 0 && column < level.lvlColumn && row < level.lvlRow;
}

// The matrix as authored: one list per row, top row first, each a list of the row's toilets as numbers
// (0 free, 1 seated guest, 2 broken, 3 jumping guest). Kept [column][row] as the game reads it; a
// ragged or mistyped matrix is kept empty so the level check refuses it.
std::vector<std::vector<TypeToiletSlot>> ReadMatrix(JsonReader& reader) {
    const nlohmann::json* rows = reader.Array("matrixLvlArrange");
    if (!rows || rows->empty() || !(*rows)[0].is_array()) return {};
    // The first row sets the width that each later row must match.
    const size_t columns = (*rows)[0].size();
    std::vector<std::vector<TypeToiletSlot>> matrix(columns, std::vector<TypeToiletSlot>(rows->size()));
    for (size_t r = 0; r < rows->size(); ++r) {
        const nlohmann::json& row = (*rows)[r];
        if (!row.is_array() || row.size() != columns) {
            reader.Report(fmt::format("matrixLvlArrange[{}]: every row needs {} toilets", r, columns));
            return {};
        }
        for (size_t c = 0; c < columns; ++c) {
            // The integer test has to come first: get<int> throws on a value such as a string.
            if (!row[c].is_number_integer() || row[c].get<int>() < 0 || row[c].get<int>() > 3) {
                reader.Report(fmt::format("matrixLvlArrange[{}][{}]: a toilet is 0, 1, 2 or 3", r, c));
                return {};
            }
            // Rows and columns swap here. The file's [[0, 1, 2], [3, 0, 0]] becomes three columns
            // of two: matrix[1][0] is a seated guest and matrix[0][1] a jumping one.
            matrix[c][r] = static_cast<TypeToiletSlot>(row[c].get<int>());
        }
    }
    return matrix;
}

std::optional<InfoSetupSlot> ReadSetup(JsonReader& entry) {
    InfoSetupSlot setup;
    setup.typeToiletSlot = entry.Choice("typeToiletSlot", kSlotTypes, TypeToiletSlot::OCCUPIED_BY_MOVING_NPC);
    setup.columnIndex = entry.Int("columnIndex", 0);
    setup.rowIndex = entry.Int("rowIndex", 0);
    // Without this entry connectToilet stays unset, and CheckToiletLevel refuses the level if a
    // jumping guest stands there.
    if (entry.Has("connectToilet")) {
        JsonReader target = entry.Child("connectToilet");
        setup.connectToilet = InfoToiletSlot{target.Int("columnIndex", 0), target.Int("rowIndex", 0), {}};
    }
    return setup;
}

std::vector<D_ToiletLevel> ReadLevelList(JsonReader& reader, const std::string& field,
                                         const std::string& levelFolder, int waitingRoomPlaces) {
    std::vector<D_ToiletLevel> levels;
    // A list that is absent is simply empty and is not reported.
    if (!reader.Has(field)) return levels;
    for (const std::string& file : reader.Texts(field)) {
        if (file.empty()) continue;
        const std::string path = levelFolder + "/" + file;
        std::optional<std::string> text = engine::LoadText(path);
        if (!text) {
            reader.Report(fmt::format("{}: the level file {} cannot be read; left out", field, path));
            continue;
        }
        D_ToiletLevel level = ParseToiletLevel(*text, path);
        // Leaving a level out moves the later ones up: of three files with the second refused,
        // level index 1 is the third file.
        if (std::optional<std::string> broken = CheckToiletLevel(level, waitingRoomPlaces)) {
            engine::Log::Warn("{}: {}; the level is left out of {}", path, *broken, field);
            continue;
        }
        levels.push_back(std::move(level));
    }
    return levels;
}
}  // namespace

TypeToiletSlot D_ToiletLevel::GetTypeToiletSlot(int columnIndex, int rowIndex) const {
    // Places outside the matrix count as EMPTY, so callers may ask for any index.
    if (columnIndex < 0 || rowIndex < 0 || columnIndex >= static_cast<int>(matrixLvlArrange.size()))
        return TypeToiletSlot::EMPTY;
    const auto& column = matrixLvlArrange[static_cast<size_t>(columnIndex)];
    if (rowIndex >= static_cast<int>(column.size())) return TypeToiletSlot::EMPTY;
    return column[static_cast<size_t>(rowIndex)];
}

const InfoSetupSlot* D_ToiletLevel::GetInfoSetupSlot(int key) const {
    auto it = dictSetup.find(key);
    // The pointer leads into dictSetup and holds only as long as that entry does.
    return it == dictSetup.end() ? nullptr : &it->second;
}

void D_ToiletLevel::AutoSpawnMatrix() {
    matrixLvlArrange.assign(
        static_cast<size_t>(std::max(0, lvlColumn)),
        std::vector<TypeToiletSlot>(static_cast<size_t>(std::max(0, lvlRow)), TypeToiletSlot::EMPTY));
}

void D_ToiletLevel::AutoConfigDictSetup() {
    dictSetup.clear();
    // Gives each place a setup that repeats its matrix type, without a target. Targets set earlier
    // are lost, so a jumping guest needs its connectToilet filled in again to pass the check.
    for (int row = 0; row < lvlRow; ++row)
        for (int column = 0; column < lvlColumn; ++column)
            dictSetup[KeyOf(column, row)] = InfoSetupSlot{GetTypeToiletSlot(column, row), column, row, {}};
}

const D_ToiletLevel* D_ToiletGeneral::GetLevelData(int level) const {
    if (level < 0) level = 0;  // a damaged store: the first level, not a read before the list
    // Indexes count from 0. With ten fixed levels, 9 is the last of them and 10 onwards draws from
    // dataLevelRotate, anew at each call.
    if (level >= 0 && level < static_cast<int>(arrLevels.size()))
        return &arrLevels[static_cast<size_t>(level)];
    // With nothing to rotate, the last fixed level repeats; null comes back only when both lists
    // are empty.
    if (dataLevelRotate.empty()) return arrLevels.empty() ? nullptr : &arrLevels.back();
    return &dataLevelRotate[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(dataLevelRotate.size())))];
}

// Returns the first problem found, or nullopt for a level that can be played. The order matters:
// sizes are checked before the matrix is measured against them, and the matrix before its jumping
// guests are looked up.
std::optional<std::string> CheckToiletLevel(const D_ToiletLevel& level, int waitingRoomPlaces) {
    if (!level.readable) return "the file is not readable JSON";
    if (level.numberOfGuest < 1) return "numberOfGuest: a level needs at least one guest";
    if (level.numberOfGuest > waitingRoomPlaces)
        return fmt::format("numberOfGuest: {} guests, but the waiting room has {} places",
                           level.numberOfGuest, waitingRoomPlaces);
    if (level.lvlRow < 1 || level.lvlRow > kMaxRows) return "lvlRow: one to three rows";
    if (level.lvlColumn < 1 || level.lvlColumn > kMaxColumns) return "lvlColumn: one to seven toilets a row";
    bool shaped = static_cast<int>(level.matrixLvlArrange.size()) == level.lvlColumn;
    for (const auto& column : level.matrixLvlArrange)
        shaped = shaped && static_cast<int>(column.size()) == level.lvlRow;
    if (!shaped)
        return fmt::format("matrixLvlArrange: must be {} rows of {} toilets", level.lvlRow, level.lvlColumn);
    for (int row = 0; row < level.lvlRow; ++row)
        for (int column = 0; column < level.lvlColumn; ++column) {
            if (level.GetTypeToiletSlot(column, row) != TypeToiletSlot::OCCUPIED_BY_MOVING_NPC) continue;
            const InfoSetupSlot* setup = level.GetInfoSetupSlot(level.KeyOf(column, row));
            if (!setup || !setup->connectToilet)
                return fmt::format("dictSetup: the jumping guest at column {}, row {} has no connectToilet",
                                   column, row);
            // Indexes start at 0, so with four columns a target in column 3 passes and one in
            // column 4 is refused.
            if (!Inside(level, setup->connectToilet->columnIndex, setup->connectToilet->rowIndex))
                return fmt::format(
                    "dictSetup: the jumping guest at column {}, row {} jumps outside the level", column, row);
        }
    return std::nullopt;
}

D_ToiletLevel ParseToiletLevel(const std::string& jsonText, const std::string& sourceName) {
    D_ToiletLevel level;
    level.sourceName = sourceName;
    std::optional<nlohmann::json> json = engine::ParseJson(jsonText, sourceName);
    if (!json) {
        // The caller always gets a level back; this flag is how a parse failure reaches
        // CheckToiletLevel.
        level.readable = false;  // refused by the check
        return level;
    }
    JsonReader reader(*json, sourceName);
    reader.ReadOptional("numberOfGuest", level.numberOfGuest);
    reader.ReadOptional("lvlColumn", level.lvlColumn);
    reader.ReadOptional("lvlRow", level.lvlRow);
    if (reader.Has("matrixLvlArrange")) level.matrixLvlArrange = ReadMatrix(reader);
    if (reader.Has("dictSetup")) {
        // Each entry names its toilet; its key is that toilet's place, so the two can never disagree.
        for (InfoSetupSlot& setup : reader.Records<InfoSetupSlot>("dictSetup", ReadSetup))
            level.dictSetup[level.KeyOf(setup.columnIndex, setup.rowIndex)] = setup;
    }
    return level;
}

D_ToiletGeneral ParseToiletGeneral(const std::string& jsonText, const std::string& sourceName,
                                   const std::string& levelFolder) {
    D_ToiletGeneral general;
    std::optional<nlohmann::json> json = engine::ParseJson(jsonText, sourceName);
    if (!json) return general;
    JsonReader reader(*json, sourceName);
    const auto positive = [&reader](const char* field, float& out) {
        // Read into a copy, so a refused value leaves the default in place. NaN fails both
        // comparisons and is refused too.
        float value = out;
        reader.ReadOptional(field, value);
        if (value > 0 && value < 1e4f) {
            out = value;
        } else {
            reader.Report(fmt::format("{}: must be above 0", field));
        }
    };
    positive("distanceBtwToilet", general.distanceBtwToilet);
    positive("distanceBtwRow", general.distanceBtwRow);
    positive("timeEachLevel", general.timeEachLevel);
    positive("timeToAdd", general.timeToAdd);
    int places = general.waitingRoomPlaces;
    reader.ReadOptional("waitingRoomPlaces", places);
    if (places >= 1 && places <= 20) {
        general.waitingRoomPlaces = places;
    } else {
        reader.Report("waitingRoomPlaces: one to twenty places");
    }
    // waitingRoomPlaces must be settled before this, because each level's guest count is checked
    // against it while the lists load.
    general.arrLevels = ReadLevelList(reader, "arrLevels", levelFolder, general.waitingRoomPlaces);
    general.dataLevelRotate =
        ReadLevelList(reader, "dataLevelRotate", levelFolder, general.waitingRoomPlaces);
    return general;
}

D_ToiletGeneral LoadToiletGeneral(const std::string& relativePath) {
    std::optional<std::string> text = engine::LoadText(relativePath);
    // Level files are looked up beside the general file:
    // "games/toilet_picking/toilet_general.json" gives the folder "games/toilet_picking".
    const std::string folder = relativePath.substr(0, relativePath.find_last_of('/'));
    return text ? ParseToiletGeneral(*text, relativePath, folder) : D_ToiletGeneral{};
}

const D_ToiletGeneral& ToiletGeneralData() {
    // Loaded once, on the first call, and kept until the program ends, so level pointers taken
    // from it stay valid; later changes to the files are not picked up.
    static const std::unique_ptr<const D_ToiletGeneral> data =
        std::make_unique<const D_ToiletGeneral>(LoadToiletGeneral(kToiletGeneralFile));
    return *data;
}
