/*
 * Fills the scoring table from JSON, handing each field's present value to the reader as the
 * fallback, so the defaults are written only in the struct. Without PointsRecycleWaste in the
 * file, for example, the result keeps -100.
 */
#include "games/cards_blocks/solitaire/GameConfig.h"

#include "engine/data/JsonReader.h"

GameConfig GameConfig::Read(engine::JsonReader& reader) {
    GameConfig config;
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
