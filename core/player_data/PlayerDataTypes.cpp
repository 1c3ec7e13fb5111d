/*
 * Pairs the player data enumerators with their text. Each enum has one constexpr table, and the
 * functions below only hand that table to the shared EnumName and EnumParse helpers, so the
 * spelling of a name lives in one place. The tables are fixed at compile time and nothing here
 * keeps state.
 */
#include "core/player_data/PlayerDataTypes.h"

#include "core/helpers/EnumNames.h"

namespace {
// These strings end up in stored keys, so editing one has the same effect as renaming the
// enumerator: values saved under the old key are no longer found.
constexpr EnumNameTable<TypeEquipment, 5> kEquipment = {{TypeEquipment::Mask, "Mask"},
                                                        {TypeEquipment::Hat, "Hat"},
                                                        {TypeEquipment::DO_RE_MI, "DO_RE_MI"},
                                                        {TypeEquipment::CHICKEN_SCREAM, "CHICKEN_SCREAM"},
                                                        {TypeEquipment::ANIMAL_SOUND, "ANIMAL_SOUND"}};
constexpr EnumNameTable<TypeItem, 2> kItems = {{TypeItem::Coin, "Coin"}, {TypeItem::Key, "Key"}};
constexpr EnumNameTable<TypeModeUnlock, 1> kModes = {{TypeModeUnlock::Challenge_Candy, "Challenge_Candy"}};
// The values run 0, 2, 3, 4 with no 1, so a name is paired with its enumerator and cannot be
// looked up by position.
constexpr EnumNameTable<USER_TYPE, 4> kUserTypes = {{USER_TYPE::FREE, "FREE"},
                                                    {USER_TYPE::WATCH_VIDEO, "WATCH_VIDEO"},
                                                    {USER_TYPE::WATCH_10_INTER, "WATCH_10_INTER"},
                                                    {USER_TYPE::SUPER_ADS, "SUPER_ADS"}};
constexpr EnumNameTable<Skin, kSkinCount> kSkins = {
    {Skin::SKIN_ROB, "SKIN_ROB"},       {Skin::SKIN_NINJA, "SKIN_NINJA"},
    {Skin::SKIN_PIRATE, "SKIN_PIRATE"}, {Skin::SKIN_ASTRONAUT, "SKIN_ASTRONAUT"},
    {Skin::SKIN_CHEF, "SKIN_CHEF"},     {Skin::SKIN_KNIGHT, "SKIN_KNIGHT"},
    {Skin::SKIN_ROBOT, "SKIN_ROBOT"},   {Skin::SKIN_ZOMBIE, "SKIN_ZOMBIE"},
    {Skin::SKIN_CLOWN, "SKIN_CLOWN"},   {Skin::SKIN_BIG1, "SKIN_BIG1"},
    {Skin::SKIN_BIG2, "SKIN_BIG2"},     {Skin::SKIN_BIG3, "SKIN_BIG3"},
    {Skin::SKIN_BIG4, "SKIN_BIG4"},     {Skin::SKIN_BIG5, "SKIN_BIG5"},
    {Skin::SKIN_BIG6, "SKIN_BIG6"}};
}  // namespace

std::string ToString(TypeEquipment type) {
    return EnumName(kEquipment, type);
}
// TypeEquipment alone can be read back from text; the other enums here are only written out.
std::optional<TypeEquipment> ParseTypeEquipment(std::string_view name) {
    return EnumParse(kEquipment, name);
}
std::string ToString(TypeItem type) {
    return EnumName(kItems, type);
}
std::string ToString(TypeModeUnlock type) {
    return EnumName(kModes, type);
}
std::string ToString(USER_TYPE type) {
    return EnumName(kUserTypes, type);
}
std::string ToString(Skin skin) {
    return EnumName(kSkins, skin);
}
