#pragma once
// The reward kinds shared by the decoration chapters and the blind bag; a member's name is the text the
// authored tables use.
#include <optional>
#include <string>
#include <string_view>

#include "core/LevelName.h"

namespace LobbyDecoration {

enum class TypeReward : int {
    AVATAR = 0,
    STAR = 1,
    FRAME = 2,
    ANIMAL_SOUND_MODE = 3,
    CHICKEN_BOOSTER_1 = 4,
    CHICKEN_BOOSTER_2 = 5,
    CHICKEN_SKIN = 6,
    DOREMI_THEME = 7,
    DOREMI_MODE_KARA = 8,
    BREAK_CANDY_THEME = 9,
    MUSIC_BOX_SKIN = 10,
    KLONDLIKE_BG = 11,
    KLONDLIKE_CARD_BACK = 12,
    KLONDLIKE_CARD_FACE = 13,
    KLONDLIKE_HINT = 14,
};

std::optional<TypeReward> ParseTypeReward(std::string_view name);
std::string ToString(TypeReward reward);
// The mini-game a reward belongs to; NONE for the lobby's own (avatars, stars, frames).
LEVEL_NAME GameOfReward(TypeReward reward);

}  // namespace LobbyDecoration
