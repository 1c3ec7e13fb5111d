#pragma once
// What the analytics code takes from the rest of the game, and the enums of games not built yet
// (their member names go into legacy event names).
#include <string>

#include "core/LevelName.h"
#include "core/helpers/Helper.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/player_data/ItemTypes.h"

// The member name of a mini-game id; the number in decimal outside the table.
std::string LevelNameToString(int level);

// The later games' enums, with the member names their analytics events carry.
enum class TypeLevelDoReMi : int { SING_NORMAL = 0, TAP_HOLD = 1, KARAOKE = 2 };
enum class SC_TypeLevel : int { VOICE = 0, TAP = 1 };
enum class PackType : int { Beginner = 0, Medium = 1, Expert = 2, Master = 3 };
// The mediation back end's ad formats (flags).
enum class TypeAdsMax : int { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };

std::string ToString(PackType value);
std::string ToString(TypeAdsMax value);
