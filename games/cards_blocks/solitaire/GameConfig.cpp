#include "games/cards_blocks/solitaire/GameConfig.h"

#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

GameConfig GameConfig::Load(const std::string& relativePath) {
    GameConfig config;
    const std::optional<nlohmann::json> json = engine::LoadJson(relativePath);
    if (!json) {
        engine::Log::Error("{}: the scoring table could not be read; the defaults are used", relativePath);
        return config;
    }
    engine::JsonReader reader(*json, relativePath);
    config.PointsWasteToTableau = reader.Int("PointsWasteToTableau", config.PointsWasteToTableau);
    config.PointsWasteToFoundation = reader.Int("PointsWasteToFoundation", config.PointsWasteToFoundation);
    config.PointsTableauToFoundation =
        reader.Int("PointsTableauToFoundation", config.PointsTableauToFoundation);
    config.PointsTurnOverTableauCard =
        reader.Int("PointsTurnOverTableauCard", config.PointsTurnOverTableauCard);
    config.PointsFoundationToTableau =
        reader.Int("PointsFoundationToTableau", config.PointsFoundationToTableau);
    config.PointsRecycleWaste = reader.Int("PointsRecycleWaste", config.PointsRecycleWaste);
    return config;
}
