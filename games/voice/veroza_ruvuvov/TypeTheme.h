#pragma once
// The platformer's background themes; the live event and the themed collectables name one too. Member
// names are the texts of the authored data.
#include <optional>
#include <string>
#include <string_view>

enum class TypeTheme : int {
    NORMAL = 0,
    HALLOWEEN = 1,
    RIVER = 2,
    MOUNTAINS = 3,
    XMAS = 4,
    VOLCANO = 5,
    WINTER = 6,
    SUMMER_ISLAND = 7,
};

std::string ToString(TypeTheme theme);
std::optional<TypeTheme> ParseTypeTheme(std::string_view name);
