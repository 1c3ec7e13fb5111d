#pragma once
// One Line's enumerations and authored records: the game types with their packs, the level-text cache,
// the colour modes that tint cells and screens, and the saved progress record of a game type.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "services/analytics/AnalyticsDeps.h"

namespace OnelineGame {
// The state of the One Line screens; input on the board acts only in PLAYING.
enum class GameState : int {
    SELECT_GAME = 0,
    SELECT_PACK = 1,
    SELECT_LEVEL = 2,
    PLAYING = 3,
    WIN = 4,
    PAUSING = 5
};
inline const char* ToString(GameState state) {
    constexpr const char* kNames[] = {"SELECT_GAME", "SELECT_PACK", "SELECT_LEVEL",
                                      "PLAYING",     "WIN",         "PAUSING"};
    const int index = static_cast<int>(state);
    return index >= 0 && index < 6 ? kNames[index] : "?";
}
}  // namespace OnelineGame

enum class GameElementColorType : int {
    TOP_BAR,
    BOTTOM_BAR,
    BACKGROUND,
    MENU_USER_LEVEL_BG,
    MENU_USER_LEVEL_VALUE,
    TITLE_TEXT,
    SELECT_PACK_GAME_NAME,
    BEGINNER_COLOR,
    MEDIUM_COLOR,
    EXPERT_COLOR,
    MASTER_COLOR,
    LEVEL_BUTTON,
    GP_USER_LEVEL_BG,
    GP_USER_LEVEL_VALUE,
    GP_BACK_BUTTON,
    GP_GAME_NAME,
    GP_GAME_PACK_LEVEL,
    GP_CELL,
    GP_BOTTOM_BUTTON_1,
    GP_BOTTOM_BUTTON_2,
    COLOR_1,
    COLOR_2,
    COLOR_3,
    COLOR_4,
    COLOR_5,
};
inline constexpr int kGameElementColorTypeCount = 25;

enum class WindowName : int {
    GW_GAME_SELECT = 0,
    GW_LEVEL_PACK = 1,
    GW_LEVEL_SELECT = 2,
    GW_GAME_PLAY = 3,
    GW_NEXT_PUZZLE = 4
};

inline constexpr int kPackCount = 4;  // one per PackType, in its order

struct LevelPackModule {
    PackType packType = PackType::Beginner;
    int LevelsCount = 1;  // authored levels in the pack
};

struct GameTypeModule {
    std::string gameLogo;                     // picture (a named shape of the window art)
    std::string gameName;                     // key of the saved record and folder of the level files
    std::string gameNameShow;                 // display name
    std::vector<LevelPackModule> levelPacks;  // one per pack, in PackType order
};

struct GameTypeConfig {
    std::vector<GameTypeModule> listGames;
};

struct PackInfoModule {
    std::vector<LevelPackModule> Packs;  // kept for the record's shape; nothing fills or reads it
};

struct GameDataModule {
    std::string gameName;
    PackInfoModule packInfo;
    std::map<std::string, std::map<int, std::string>> Data;  // pack name -> level number -> level text
};

struct GameElementColorModule {
    GameElementColorType type = GameElementColorType::BACKGROUND;
    engine::Color color;
};

struct GameElementColorModeDefine {
    std::string colorModeName;
    std::vector<GameElementColorModule> listColorModule;
};

// The level buttons' colour sets; only levelButtonNormal and levelButtonPassed are read.
struct GameColorModule {
    std::string name;
    int id = 0;
    engine::Color backgroundColor, topBarColor, bottomBarColor, adsAreaColor, levelButtonNormal,
        levelButtonPassed, userLevelBgColor, userLevelValueColor, backButtonColor, gameNameColor,
        gameLevelPackColor, cellColor;
    std::vector<engine::Color> listBlockColor;
    engine::Color gameplayMenuButtonColor, gameplayMenuButtonColor2;
};

struct GameColorDefine {
    std::vector<GameColorModule> ListGameColors;
};

// The levels completed in each pack, each number once, in the order of completion.
struct DataSaveModule {
    std::vector<int> beginner, medium, expert, master;

    std::vector<int>& Pack(PackType pack);
    const std::vector<int>& Pack(PackType pack) const;
    bool operator==(const DataSaveModule&) const = default;
};
