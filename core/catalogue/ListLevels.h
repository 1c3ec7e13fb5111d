#pragma once
// The list of mini-game scene references: element n is the key of the scene of the game whose
// LEVEL_NAME value is n. A game's folder registers its scene under its member name ("LVL_DOREMI");
// until it does, the id is absent: the scene manager has no builder for it.
#include <string>
#include <vector>

#include "core/LevelName.h"

std::string SceneKeyOf(LEVEL_NAME level);
// The 61 keys, in id order.
std::vector<std::string> BuildListLevels();
