/*
 * Turns reward kinds into names and names into kinds through one table, so both directions work
 * from the same four pairs.
 */
#include "games/voice/live_event/InfoRewardLiveOps.h"

#include "core/helpers/EnumNames.h"

namespace LiveOps {
namespace {
// The row count is part of the type: a fifth kind needs its own row and a 5 here.
constexpr EnumNameTable<TypeReward, 4> kTypes = {{TypeReward::SKIN, "SKIN"},
                                                 {TypeReward::AVATAR, "AVATAR"},
                                                 {TypeReward::AVATAR_BORDER, "AVATAR_BORDER"},
                                                 {TypeReward::BOOSTER, "BOOSTER"}};
}  // namespace

std::string ToString(TypeReward type) {
    return EnumName(kTypes, type);
}
std::optional<TypeReward> ParseTypeReward(std::string_view name) {
    return EnumParse(kTypes, name);
}
}  // namespace LiveOps
