/*
 * Derives scene keys from enum member names, so a key changes whenever its name in the table does.
 */
#include "core/catalogue/ListLevels.h"

std::string SceneKeyOf(LEVEL_NAME level) {
    return ToString(level);
}

std::vector<std::string> BuildListLevels() {
    std::vector<std::string> keys;
    keys.reserve(kLevelNameCount);
    for (int id = kLevelNameFirst; id <= kLevelNameLast; ++id)
        keys.push_back(SceneKeyOf(static_cast<LEVEL_NAME>(id)));
    return keys;
}
