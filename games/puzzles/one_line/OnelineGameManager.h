#pragma once
// The state every One Line screen shares. It lives for the app's run: unloading the scene keeps it, so
// the level cache and the progress records survive a reload.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "games/puzzles/one_line/OneLineTypes.h"

namespace OnelineGame {

class GameManager {
public:
    static inline int currentGameColorModeID = 0;  // nothing changes it
    static inline std::string currentGameName = "OneLine";
    static inline std::map<std::string, GameDataModule> GameData;
    static inline GameDataModule* currentGameData = nullptr;  // an entry of GameData
    static inline std::string currentPackName;
    static inline PackType currentPackType = PackType::Beginner;
    static inline int currentLevel = 0;
    static inline std::map<std::string, DataSaveModule> dataSaveDict;
    static inline std::optional<GameTypeModule> currentGameType;
    static inline std::optional<LevelPackModule> currentPackModule;
    static inline GameState gameState = GameState::SELECT_GAME;
    // The scene's game types, kept when the scene goes so that GetGameConfigByName answers between loads.
    static inline std::shared_ptr<const GameTypeConfig> gameTypeConfig;

    static void LoadGameData(const std::string& gameName);
    // The level text, or "" when the level file does not exist or cannot make a board (reported).
    static std::string LoadLevel(const std::string& packName, int level);
    // The level file's path inside data/.
    static std::string LevelPath(const std::string& gameName, const std::string& packName, int level);
    static engine::Color GetDarkColor(engine::Color col);
    static void LoadDataSave();
    static void SaveData();
    static const GameTypeModule* GetGameConfigByName(const std::string& gameName);
    // The level events' mode text: the mini-game's member name and the pack, LVL_ONELINE_Beginner.
    static std::string LevelEventName();

    static void Reset();  // back to the start values (a fresh run)
};

}  // namespace OnelineGame
