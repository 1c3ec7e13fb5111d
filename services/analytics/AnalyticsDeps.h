#pragma once
// Stand-ins until merged: the least of the player data store, the player level store, the day
// counting, the mini-game ids and the later games' enums that the analytics code needs. Each is
// replaced by the real one at merge; the keys they read are the real stores' keys.
#include <string>

// The mini-game id. Only NONE is named here; the catalogue brings the rest.
enum LEVEL_NAME : int { NONE = -1 };
// The member name of a mini-game id (stub: the few names known here, otherwise the number in decimal).
std::string LevelNameToString(int level);

class PlayerDataManager {
public:
    static int GetUserType();  // int "uertype", default 0 (USER_TYPE: FREE 0, WATCH_VIDEO 2, ...)
};

class PlayerLevelDataManager {
public:
    static int GetLevel();  // int "_PLAYER_LEVEL_CURRENT_LEVEL", default 0 (0-based)
};

class Helper {
public:
    // Days with a counted start: "DaysPlaying", raised on a new calendar day since "TimeLoginMinigame".
    static int GetDaysPlaying();
};

// The later games' enums, with the member names their analytics events carry.
enum class TypeLevelDoReMi : int { SING_NORMAL = 0, TAP_HOLD = 1, KARAOKE = 2 };
enum class SC_TypeLevel : int { VOICE = 0, TAP = 1 };
enum class PackType : int { Beginner = 0, Medium = 1, Expert = 2, Master = 3 };
enum class TypeInstrument : int { PIANO = 0, GUITAR = 1, BASS = 2, FLUTE = 3, HARP = 4 };
enum class TypeSkin : int {
    ORIGINAL,
    ROOSTER,
    DUCK,
    PENGUIN,
    OWL,
    PARROT_1,
    PARROT_2,
    DINO,
    CAT,
    DOG,
    HIPPO,
    CAPYBARA,
    TURKEY,
    TALMOR,
    FLAMINGO,
    SWAN,
    TOUCAN,
    SHARK,
    WOODMAN,
    ORANGE,
    FROG,
    BALLERINA
};
// The mediation back end's ad formats (flags).
enum class TypeAdsMax : int { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };

// Member names; a value outside the enum gives its number in decimal.
std::string ToString(PackType value);
std::string ToString(TypeInstrument value);
std::string ToString(TypeSkin value);
std::string ToString(TypeAdsMax value);
