#pragma once
// What one win of a mini-game pays by the authored tables: its stars and its experience.
#include "core/data/D_Avatars.h"
#include "lobby/currency/D_Currency.h"
#include "lobby/player_level/D_PlayerLevel.h"

struct Authored {
    int stars = 0;
    float exp = 0;
};

inline Authored AuthoredFor(LEVEL_NAME game) {
    Authored authored;
    auto stars = LoadDCurrency();
    if (stars->dictInfo.count(game)) authored.stars = stars->dictInfo.at(game).starEachLevel;
    auto avatars = LoadDAvatars();
    authored.exp = LoadDPlayerLevel(avatars.get())->ExpOf(game).value_or(0);
    return authored;
}
