#pragma once
// One Line's authored data (data/games/one_line/config.json): the game types with their packs, the
// colour modes, the level buttons' colour sets and the clips by sound type. Each bad field is reported with
// the file and left out or at its default.
#include <memory>
#include <string>

#include "games/puzzles/one_line/OneLineAudioManager.h"
#include "games/puzzles/one_line/OneLineTypes.h"

struct OneLineConfig {
    static inline const std::string kFile = "games/one_line/config.json";

    GameTypeConfig gameTypeConfig;
    std::vector<GameElementColorModeDefine> listColorModeDefine;
    int colorModeID = 0;  // the mode the scene starts in
    GameColorDefine gameColorDefine;
    std::vector<OnelineGame::AudioStruct> listAudioStruct;  // the clips by AudioClipType

    static OneLineConfig Load(const std::string& file = kFile);
    static OneLineConfig Read(const nlohmann::json& json, const std::string& source);
};

const char* ToString(GameElementColorType type);
