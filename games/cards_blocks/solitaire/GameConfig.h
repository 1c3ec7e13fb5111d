#pragma once
// The scoring table (Game::Config), authored in data/games/solitaire/scoring.json.
#include <string>

struct GameConfig {
    int PointsWasteToTableau = 5;
    int PointsWasteToFoundation = 10;
    int PointsTableauToFoundation = 10;
    int PointsTurnOverTableauCard = 5;
    int PointsFoundationToTableau = -15;
    int PointsRecycleWaste = -100;

    // The table in `relativePath` under data/; a missing or mistyped field keeps its default and is
    // reported with the file and the field.
    static GameConfig Load(const std::string& relativePath = "games/solitaire/scoring.json");
};
