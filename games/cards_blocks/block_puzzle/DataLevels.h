#pragma once
// The authored boards: the level texts in level order, the preset boards of the endless mode and the
// tutorial boards, each a file in data/games/block_puzzle/ listed in levels.json.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct BoardText {
    std::string file;  // where it came from, for reports
    std::string text;  // empty when the file could not be read
};

class DataLevels {
public:
    static inline const std::string kFile = "games/block_puzzle/levels.json";
    static inline const std::string kFolder = "games/block_puzzle/";

    std::vector<BoardText> dataLevels;
    std::vector<BoardText> dataLevelsClassic;
    std::vector<BoardText> dataTutorial;

    // Level n's text, counting from 1. Past the last authored level the levels replay in order (n plays
    // text (n - 1) mod count + 1); a level below 1 reads as 1. Empty without levels.
    const BoardText& GetTextAsset(int level) const;
    // Preset `index`, counting from 0; empty outside the list.
    const BoardText& GetLevelClassic(int index) const;

    static std::shared_ptr<const DataLevels> Load(const std::string& file = kFile);
    static std::shared_ptr<const DataLevels> Read(const nlohmann::json& json, const std::string& source);
};
