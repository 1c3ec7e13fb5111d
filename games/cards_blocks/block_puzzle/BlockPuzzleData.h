#pragma once
// The block puzzle's authored rule values (data/games/block_puzzle/rules.json).
#include <nlohmann/json_fwd.hpp>
#include <string>

struct BlockPuzzleRules {
    static inline const std::string kFile = "games/block_puzzle/rules.json";

    int TotalRows = 8;
    int TotalColumns = 8;
    float BlockSize = 1;
    int spaceCombo = 3;
    int MaxAllowedRescuePerGame = -1;    // negative: no limit
    int MaxAllowedVideoWatchRescue = 1;  // one video rescue a game
    float scaleBegin = 0.5f;
    bool keepFilledAlways = false;
    int shapeBlockPoolCount = 1;

    static BlockPuzzleRules Load(const std::string& file = kFile);
    static BlockPuzzleRules Read(const nlohmann::json& json, const std::string& source);
};
