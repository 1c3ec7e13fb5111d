#pragma once
// Toilet picking's authored data: the game's general values with its two level lists, and one record
// per level (how many guests wait, the rows of toilets and what each toilet starts as, and where each
// jumping guest jumps to). Levels are read from their own files and checked against the rules every
// level must keep; a level that breaks one is reported with its file and left out of its list.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class Toilet;

enum class TypeToiletSlot : int { EMPTY = 0, OCCUPIED_BY_NPC = 1, BROKEN = 2, OCCUPIED_BY_MOVING_NPC = 3 };

// A toilet's place; `toilet` is filled in once the level is built (authored records carry the indexes).
struct InfoToiletSlot {
    int columnIndex = 0;
    int rowIndex = 0;
    engine::Ref<Toilet> toilet;
};

// Per-toilet set-up; read only for jumping seated guests (their `connectToilet`).
struct InfoSetupSlot {
    TypeToiletSlot typeToiletSlot = TypeToiletSlot::EMPTY;
    int columnIndex = 0;
    int rowIndex = 0;
    std::optional<InfoToiletSlot> connectToilet;
};

struct D_ToiletLevel {
    std::string sourceName;  // the file it was read from, for reports
    bool readable = true;    // false when its file is not JSON
    int numberOfGuest = 3;
    int lvlColumn = 6;
    int lvlRow = 3;
    // [column][row]
    std::vector<std::vector<TypeToiletSlot>> matrixLvlArrange;
    // Keyed by row × lvlColumn + column.
    std::map<int, InfoSetupSlot> dictSetup;

    // EMPTY outside the matrix.
    TypeToiletSlot GetTypeToiletSlot(int columnIndex, int rowIndex) const;
    // Null when the key has no entry.
    const InfoSetupSlot* GetInfoSetupSlot(int key) const;
    int KeyOf(int columnIndex, int rowIndex) const { return rowIndex * lvlColumn + columnIndex; }

    // Authoring aids: a fresh all-EMPTY matrix of lvlColumn × lvlRow, and one set-up entry per toilet
    // carrying its type and indexes (no jump target).
    void AutoSpawnMatrix();
    void AutoConfigDictSetup();
};

struct D_ToiletGeneral {
    std::vector<D_ToiletLevel> arrLevels;
    std::vector<D_ToiletLevel> dataLevelRotate;
    float distanceBtwToilet = 2;
    float distanceBtwRow = 4;  // authored; no rule reads it
    float timeEachLevel = 120;
    float timeToAdd = 60;
    // Template names the level builder makes its objects from.
    std::string toiletPrefab = "LVL_TOILET_PICKING/Toilet";
    std::string playerGuest = "LVL_TOILET_PICKING/GuestPlayer";
    std::string npcGuest = "LVL_TOILET_PICKING/GuestNpc";
    std::string npcMovingGuest = "LVL_TOILET_PICKING/GuestMovingNpc";
    std::string wallPrefab = "LVL_TOILET_PICKING/Wall";
    // The waiting room's places (a scene value, read here because every level is checked against it).
    int waitingRoomPlaces = 10;

    // The level for a 0-based index (below 0 reads as 0): the authored one below the list's length; past it,
    // one drawn afresh from the rotation list at every call (null when both lists are empty).
    const D_ToiletLevel* GetLevelData(int level) const;
};

// The first rule the level breaks, or nothing when it keeps them all: at least one guest and no more
// than the waiting room's places, a matrix of lvlColumn × lvlRow, one to three rows, and every jumping
// guest with a jump target inside the level.
std::optional<std::string> CheckToiletLevel(const D_ToiletLevel& level, int waitingRoomPlaces);

// A level record from its JSON (its own rules are not checked here).
D_ToiletLevel ParseToiletLevel(const std::string& jsonText, const std::string& sourceName);
// The general file and every level file it names (relative to data/); levels that break a rule are
// reported with their file and left out.
D_ToiletGeneral LoadToiletGeneral(const std::string& relativePath);
D_ToiletGeneral ParseToiletGeneral(const std::string& jsonText, const std::string& sourceName,
                                   const std::string& levelFolder);

extern const char* const kToiletGeneralFile;
// The shipped data, read once.
const D_ToiletGeneral& ToiletGeneralData();
