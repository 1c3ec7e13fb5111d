#pragma once
// The star table: how many stars one win of each mini-game pays. Authored in data/lobby/D_Currency.json.
#include <map>
#include <memory>

#include "core/LevelName.h"

struct InfoMinigame {
    bool isStarLevelBased = false;  // authored; nothing reads it
    int starEachLevel = 0;
};

class D_Currency {
public:
    std::map<LEVEL_NAME, InfoMinigame> dictInfo;
};

// Reads data/lobby/D_Currency.json; a bad entry is reported with the file's name and skipped (that
// mini-game then pays no stars), a missing file gives an empty table.
std::shared_ptr<D_Currency> LoadDCurrency();
