#pragma once
// The platformer's booster kinds. Member names are part of the boosters' rewarded-video placements and
// the texts of the authored data: they must never change.
#include <optional>
#include <string>
#include <string_view>

enum class TypeBuff : int { BUBBLE_SHIELD = 0, LIFE_BOAY = 1 };

std::string ToString(TypeBuff buff);
std::optional<TypeBuff> ParseTypeBuff(std::string_view name);
