/*
 * Converts the platformer's themes and boosters to and from their text names. Each enum has one
 * table that serves both directions, so a name written by ToString is the one its Parse function
 * looks up.
 */
#include "core/helpers/EnumNames.h"
#include "games/voice/veroza_ruvuvov/TypeBuff.h"
#include "games/voice/veroza_ruvuvov/TypeTheme.h"

namespace {
constexpr EnumNameTable<TypeTheme, 8> kThemes = {
    {TypeTheme::NORMAL, "NORMAL"}, {TypeTheme::HALLOWEEN, "HALLOWEEN"},
    {TypeTheme::RIVER, "RIVER"},   {TypeTheme::MOUNTAINS, "MOUNTAINS"},
    {TypeTheme::XMAS, "XMAS"},     {TypeTheme::VOLCANO, "VOLCANO"},
    {TypeTheme::WINTER, "WINTER"}, {TypeTheme::SUMMER_ISLAND, "SUMMER_ISLAND"}};
// A new member needs a row here and a larger table size. LIFE_BOAY is the exact text that is
// matched, spelling included.
constexpr EnumNameTable<TypeBuff, 2> kBuffs = {{TypeBuff::BUBBLE_SHIELD, "BUBBLE_SHIELD"},
                                               {TypeBuff::LIFE_BOAY, "LIFE_BOAY"}};
}  // namespace

std::string ToString(TypeTheme theme) {
    return EnumName(kThemes, theme);
}
std::optional<TypeTheme> ParseTypeTheme(std::string_view name) {
    return EnumParse(kThemes, name);
}
std::string ToString(TypeBuff buff) {
    return EnumName(kBuffs, buff);
}
std::optional<TypeBuff> ParseTypeBuff(std::string_view name) {
    return EnumParse(kBuffs, name);
}
