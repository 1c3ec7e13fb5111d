#pragma once
// The mini-game catalogue's lists as the player data store holds them. The authored catalogue, its
// loading and the lobby order come with the catalogue itself; these records carry only its fields.
#include <vector>

#include "core/LevelName.h"

struct VideoLevel {
    LEVEL_NAME levelName = LEVEL_NAME::NONE;
    int numVideo = 0;        // rewarded videos needed to unlock
    int numLevelUnlock = 0;  // shown by the unlock popup
};

struct DataLevel {
    std::vector<LEVEL_NAME> ListLevelChoose;  // lobby list order; replaced in memory by the chosen order
    std::vector<LEVEL_NAME> ListLevelCore;    // the campaign's fixed order
    std::vector<LEVEL_NAME> ListLevelNew;
    std::vector<LEVEL_NAME> ListLevelHot;
    std::vector<VideoLevel> ListLevelLock;
};

// One candidate order of the lobby list.
struct DataUiChooseLevel {
    std::vector<LEVEL_NAME> ListLevelChoose;
};
