#pragma once
// The scoring table (Game::Config).
#include <string>

namespace engine {
class JsonReader;
}

struct GameConfig {
    int PointsWasteToTableau = 5;
    int PointsWasteToFoundation = 10;
    int PointsTableauToFoundation = 10;
    int PointsTurnOverTableauCard = 5;
    int PointsFoundationToTableau = -15;
    int PointsRecycleWaste = -100;

    // A missing or mistyped field keeps its default and is reported with the file and the field.
    static GameConfig Read(engine::JsonReader& reader);
};
