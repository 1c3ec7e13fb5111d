#pragma once
// Enumerations of the player data. Member names of TypeEquipment and TypeModeUnlock are written into
// stored keys ("DataEquipSkinHat"), so they must never change.
#include <optional>
#include <string>
#include <string_view>

enum class TypeEquipment : int { Mask = 0, Hat = 1, DO_RE_MI = 2, CHICKEN_SCREAM = 3, ANIMAL_SOUND = 4 };
enum class TypeItem : int { Coin = 0, Key = 1 };
enum class TypeModeUnlock : int { Challenge_Candy = 0 };
enum class USER_TYPE : int { FREE = 0, WATCH_VIDEO = 2, WATCH_10_INTER = 3, SUPER_ADS = 4 };

// The character skins dealt to other players; only the ids are ever stored.
enum class Skin : int {
    SKIN_ROB = 0,
    SKIN_NINJA = 1,
    SKIN_PIRATE = 2,
    SKIN_ASTRONAUT = 3,
    SKIN_CHEF = 4,
    SKIN_KNIGHT = 5,
    SKIN_ROBOT = 6,
    SKIN_ZOMBIE = 7,
    SKIN_CLOWN = 8,
    SKIN_BIG1 = 9,
    SKIN_BIG2 = 10,
    SKIN_BIG3 = 11,
    SKIN_BIG4 = 12,
    SKIN_BIG5 = 13,
    SKIN_BIG6 = 14,
};
constexpr int kSkinCount = 15;

std::string ToString(TypeEquipment type);
std::optional<TypeEquipment> ParseTypeEquipment(std::string_view name);
std::string ToString(TypeItem type);
std::string ToString(TypeModeUnlock type);
std::string ToString(USER_TYPE type);
std::string ToString(Skin skin);
