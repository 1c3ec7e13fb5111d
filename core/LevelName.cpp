/*
 * Converts LEVEL_NAME values to their member names and back, and checks raw integers before they
 * become enum values. Both text directions share one table, shifted by one because the enum starts
 * at -1 while array indexes start at 0. Printing adds 1 to the value and parsing takes 1 off the
 * index, so table order must follow enum order exactly.
 */
#include "core/LevelName.h"

#include <array>

namespace {
// Index i holds the member of value i - 1 (NONE first).
constexpr std::array<std::string_view, kLevelNameCount + 1> kNames = {
    "NONE",                    // -1
    "LVL_CUT_NGANG_1",         // 0
    "LVL_CUT_DOC",             // 1
    "LVL_CUT50_RADISH",        // 2
    "LVL_CUT50_MEAT",          // 3
    "LVL_EGG",                 // 4
    "LVL_TOOTH",               // 5
    "LVL_RED_LIGHT",           // 6
    "LVL_HYDRALIC",            // 7
    "LVL_GLASS_BRIDGE",        // 8
    "LVL_BOMB",                // 9
    "LVL_SPINNER",             // 10
    "LVL_FLOWER",              // 11
    "LVL_X_RAY",               // 12
    "LVL_PUSH",                // 13
    "LVL_TAP_BOBA",            // 14
    "LVL_GUESS_COLOR",         // 15
    "LVL_TAP_BOMB",            // 16
    "LVL_CHOP_WOOD",           // 17
    "LVL_TAP_DRILl",           // 18
    "LVL_CHARGE_PHONE",        // 19
    "LVL_GUESS_ICON",          // 20
    "LVL_TAP_NEEDLE",          // 21
    "LVL_CAT_VS_ZB",           // 22
    "LVL_TAP_PENCIL",          // 23
    "LVL_CATCH_CANDY",         // 24
    "LVL_CHOP_SCREW",          // 25
    "LVL_KNEADING",            // 26
    "LVL_TAP_COOKIE",          // 27
    "LVL_CATCH_CUBE",          // 28
    "LVL_TAP_RING",            // 29
    "LVL_STRIKING_TIGER",      // 30
    "LVL_MINECRAFT",           // 31
    "LVL_GUN",                 // 32
    "LVL_CANDY_SQUID",         // 33
    "LVL_DRAW_1_LINE",         // 34
    "LVL_TAP_ALL",             // 35
    "LVL_STICKS_FRUIT",        // 36
    "LVL_RHYTHM_BOX",          // 37
    "LVL_DROP_TOY",            // 38
    "LVL_PIN_WOOD",            // 39
    "LVL_KEYBOARD",            // 40
    "LVL_CONNECT_DOT",         // 41
    "LVL_DOREMI",              // 42
    "LVL_ONELINE",             // 43
    "LVL_VEROZARUVUVOV",       // 44
    "LVL_ANIMALSOUND",         // 45
    "LVL_STICKBRIDGES",        // 46
    "LVL_BLOCK_BLAST",         // 47
    "LVL_FACE_PUZZLE",         // 48
    "LVL_FRUIT_MAKER",         // 49
    "LVL_MUSIC_BOX",           // 50
    "LVL_CHICKEN_FLY",         // 51
    "LVL_ELASTIC_VOICE",       // 52
    "LVL_TOILET_PICKING",      // 53
    "LVL_CRAZY_TOILET",        // 54
    "LVL_ELASTIC_ANIMAL",      // 55
    "LVL_KLONDLIKE_SOLI",      // 56
    "LVL_BRAINROT",            // 57
    "LVL_BRAINROT_MERGE",      // 58
    "LVL_BRAINROT_MINIGAMES",  // 59
    "LVL_BRAINROT_BATTLE",     // 60
};
}  // namespace

// LVL_DOREMI has value 42, so its name is read from index 43.
std::string ToString(LEVEL_NAME level) {
    int index = ToInt(level) + 1;
    // A value outside the table comes back as its decimal text: 61 gives index 62, one past the
    // end, so the result is "61". Parsing does not turn such text back into a value.
    if (index < 0 || index >= static_cast<int>(kNames.size())) return std::to_string(ToInt(level));
    return std::string(kNames[index]);
}

// Matching is exact, including case. "NONE" is a successful parse, so a caller that needs a real
// game must reject LEVEL_NAME::NONE as well as an empty optional.
std::optional<LEVEL_NAME> ParseLevelName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<LEVEL_NAME>(static_cast<int>(i) - 1);
    return std::nullopt;
}

std::optional<LEVEL_NAME> LevelNameFromValue(int value) {
    // -1 is accepted and gives NONE.
    if (value < -1 || value > kLevelNameLast) return std::nullopt;
    return static_cast<LEVEL_NAME>(value);
}
