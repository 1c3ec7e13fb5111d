/*
 * Maps reward kinds to and from their table names, and each kind to the mini-game it belongs to.
 * Both name conversions read the one table, so the two directions can't drift apart. GameOfReward
 * keeps its own switch, so a new kind has to be added in both places.
 */
#include "lobby/decoration/TypeReward.h"

#include "core/helpers/EnumNames.h"

namespace LobbyDecoration {

namespace {
// The size is written out, so a new kind needs its row and a size raised to match, here from 15 to
// 16. The texts must stay equal to those in the authored tables, or their rewards no longer parse.
constexpr EnumNameTable<TypeReward, 15> kRewards = {{TypeReward::AVATAR, "AVATAR"},
                                                    {TypeReward::STAR, "STAR"},
                                                    {TypeReward::FRAME, "FRAME"},
                                                    {TypeReward::ANIMAL_SOUND_MODE, "ANIMAL_SOUND_MODE"},
                                                    {TypeReward::CHICKEN_BOOSTER_1, "CHICKEN_BOOSTER_1"},
                                                    {TypeReward::CHICKEN_BOOSTER_2, "CHICKEN_BOOSTER_2"},
                                                    {TypeReward::CHICKEN_SKIN, "CHICKEN_SKIN"},
                                                    {TypeReward::DOREMI_THEME, "DOREMI_THEME"},
                                                    {TypeReward::DOREMI_MODE_KARA, "DOREMI_MODE_KARA"},
                                                    {TypeReward::BREAK_CANDY_THEME, "BREAK_CANDY_THEME"},
                                                    {TypeReward::MUSIC_BOX_SKIN, "MUSIC_BOX_SKIN"},
                                                    {TypeReward::KLONDLIKE_BG, "KLONDLIKE_BG"},
                                                    {TypeReward::KLONDLIKE_CARD_BACK, "KLONDLIKE_CARD_BACK"},
                                                    {TypeReward::KLONDLIKE_CARD_FACE, "KLONDLIKE_CARD_FACE"},
                                                    {TypeReward::KLONDLIKE_HINT, "KLONDLIKE_HINT"}};
}  // namespace

// The result is optional because the text comes from authored data; a caller has to check it
// before use.
std::optional<TypeReward> ParseTypeReward(std::string_view name) {
    return EnumParse(kRewards, name);
}

std::string ToString(TypeReward reward) {
    return EnumName(kRewards, reward);
}

LEVEL_NAME GameOfReward(TypeReward reward) {
    // There is no default case, so a compiler that warns on unhandled enum values can point at a
    // kind left out here.
    switch (reward) {
        case TypeReward::AVATAR:
        case TypeReward::STAR:
        case TypeReward::FRAME:
            return LEVEL_NAME::NONE;
        case TypeReward::ANIMAL_SOUND_MODE:
            return LEVEL_NAME::LVL_ANIMALSOUND;
        case TypeReward::CHICKEN_BOOSTER_1:
        case TypeReward::CHICKEN_BOOSTER_2:
        case TypeReward::CHICKEN_SKIN:
            return LEVEL_NAME::LVL_VEROZARUVUVOV;
        case TypeReward::DOREMI_THEME:
        case TypeReward::DOREMI_MODE_KARA:
            return LEVEL_NAME::LVL_DOREMI;
        case TypeReward::BREAK_CANDY_THEME:
            return LEVEL_NAME::LVL_CANDY_SQUID;
        case TypeReward::MUSIC_BOX_SKIN:
            return LEVEL_NAME::LVL_MUSIC_BOX;
        case TypeReward::KLONDLIKE_BG:
        case TypeReward::KLONDLIKE_CARD_BACK:
        case TypeReward::KLONDLIKE_CARD_FACE:
        case TypeReward::KLONDLIKE_HINT:
            return LEVEL_NAME::LVL_KLONDLIKE_SOLI;
    }
    // Reached only by a value that is none of the listed kinds, such as 15 cast from an integer.
    return LEVEL_NAME::NONE;
}

}  // namespace LobbyDecoration
