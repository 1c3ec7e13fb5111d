/*
 * Loads level texts and progress records for the game named by currentGameName and keeps both in
 * memory. LoadGameData picks the entry that LoadLevel then fills, while LoadDataSave and SaveData
 * move a record between dataSaveDict and the preferences. All of it is static state, so
 * LoadDataSave has to run before SaveData, or an empty record is written over the stored one.
 */
#include "games/puzzles/one_line/OnelineGameManager.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "games/puzzles/one_line/DataSaveModule.h"
#include "games/puzzles/one_line/OneLineLevelText.h"

namespace OnelineGame {

namespace {
const engine::ResetHook kReset{engine::ResetStage::Game, "one line state", [] { GameManager::Reset(); }};

// Works on the 0-255 scale: 130/255 becomes 100/255, and 20/255 or less becomes 0.
float Darker(float channel) {
    const float v = channel * 255.f;
    return v > 20.f ? (v - 30.f) / 255.f : 0.f;
}
}  // namespace

void GameManager::Reset() {
    currentGameColorModeID = 0;
    currentGameName = "OneLine";
    GameData.clear();
    // Points into GameData, so it must not outlive the clear above.
    currentGameData = nullptr;
    currentPackName.clear();
    currentPackType = PackType::Beginner;
    currentLevel = 0;
    dataSaveDict.clear();
    currentGameType.reset();
    currentPackModule.reset();
    gameState = GameState::SELECT_GAME;
    gameTypeConfig.reset();
}

void GameManager::LoadGameData(const std::string& gameName) {
    // An existing entry keeps its cached levels, so a repeated call only switches currentGameData.
    // Map nodes do not move, so the pointer stays good when other games are added.
    auto [entry, added] = GameData.try_emplace(gameName);
    if (added) entry->second.gameName = gameName;
    currentGameData = &entry->second;
}

std::string GameManager::LevelPath(const std::string& gameName, const std::string& packName, int level) {
    return "games/one_line/Data/" + gameName + "/" + packName + "/Level_" + std::to_string(level) + ".txt";
}

std::string GameManager::LoadLevel(const std::string& packName, int level) {
    if (!currentGameData) LoadGameData(currentGameName);
    std::map<int, std::string>& pack = currentGameData->Data[packName];
    if (auto cached = pack.find(level); cached != pack.end()) return cached->second;
    const std::string path = LevelPath(currentGameData->gameName, packName, level);
    // A level past the authored ones is an ordinary question: no file, no log.
    if (!engine::DataFileExists(path)) return "";
    std::optional<std::string> text = engine::LoadText(path);
    // A failure is not cached, so the next request for this level goes to the file again.
    if (!text || !OneLineLevelText::Read(*text, path)) return "";
    pack[level] = *text;
    return *text;
}

engine::Color GameManager::GetDarkColor(engine::Color col) {
    return {Darker(col.r), Darker(col.g), Darker(col.b), col.a};
}

void GameManager::LoadDataSave() {
    const std::string stored = engine::Prefs::GetString(currentGameName, "");
    if (stored.empty()) {
        // A first run writes the empty record at once, so the key exists from then on.
        dataSaveDict.try_emplace(currentGameName);
        SaveData();
        return;
    }
    std::optional<DataSaveModule> record =
        one_line_save::FromJson(stored, "progress record \"" + currentGameName + "\"");
    if (!record) {
        // An empty record stands in so the windows and the next win have one to read; the stored
        // text stays until that win writes the record afresh.
        engine::Log::Error("progress record \"{}\" cannot be read; it counts as empty until the next save",
                           currentGameName);
        dataSaveDict.try_emplace(currentGameName);
        return;
    }
    // Does nothing if the game already has a record in memory: progress made in this run wins over
    // the stored text.
    dataSaveDict.try_emplace(currentGameName, std::move(*record));
}

void GameManager::SaveData() {
    engine::Prefs::SetString(currentGameName, one_line_save::ToJson(dataSaveDict[currentGameName]));
    engine::Prefs::Save();
}

// The result points into gameTypeConfig and is valid only while that config is held; null means no
// config or no such name.
const GameTypeModule* GameManager::GetGameConfigByName(const std::string& gameName) {
    if (!gameTypeConfig) return nullptr;
    for (const GameTypeModule& type : gameTypeConfig->listGames)
        if (type.gameName == gameName) return &type;
    return nullptr;
}

std::string GameManager::LevelEventName() {
    ::GameManager* controller = ::GameManager::Instance.get();
    const LEVEL_NAME level = controller ? controller->CurrentMinigamePlaying : LEVEL_NAME::LVL_ONELINE;
    return fmt::format("{}_{}", ToString(level), ToString(currentPackType));
}

}  // namespace OnelineGame
