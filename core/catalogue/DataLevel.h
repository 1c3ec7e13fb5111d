#pragma once
// The mini-game catalogue: the lobby list's order, the campaign's fixed order, the "new" and "hot"
// badges and the games locked behind rewarded videos, plus the candidate lobby orders that remote
// configuration chooses from. Authored in data/catalogue/ and validated on load: an unknown game name
// or a malformed entry is reported with the file and the field and skipped, the rest still loads.
#include <memory>
#include <string>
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

    // The place of `level`'s first entry in ListLevelLock, or -1 when no video lock is authored for it.
    int IndexOfLock(LEVEL_NAME level) const;
};

// One candidate order of the lobby list.
struct DataUiChooseLevel {
    std::vector<LEVEL_NAME> ListLevelChoose;
};

inline constexpr const char* kDataLevelFile = "catalogue/DataLevel.json";
inline constexpr const char* kDataUiChooseLevelFile = "catalogue/DataUiChooseLevel.json";

// Never null: a missing or unreadable file gives empty lists (reported).
std::shared_ptr<DataLevel> LoadDataLevel(const std::string& relativePath = kDataLevelFile);
std::shared_ptr<DataLevel> ParseDataLevel(const std::string& jsonText, const std::string& sourceName);
// The candidates in file order; an unreadable candidate is skipped, so indexes shift (reported).
std::vector<std::shared_ptr<DataUiChooseLevel>> LoadDataUiChooseLevels(
    const std::string& relativePath = kDataUiChooseLevelFile);
std::vector<std::shared_ptr<DataUiChooseLevel>> ParseDataUiChooseLevels(const std::string& jsonText,
                                                                        const std::string& sourceName);
