#include "games/cards_blocks/block_puzzle/BlockPuzzleData.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"

namespace {

int AtLeast(engine::JsonReader& reader, const std::string& field, int minimum, int fallback) {
    const int value = reader.Int(field, fallback);
    if (value >= minimum) return value;
    reader.Report(field + ": must be " + std::to_string(minimum) + " or more; keeps " +
                  std::to_string(fallback));
    return fallback;
}

float Positive(engine::JsonReader& reader, const std::string& field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (value > 0) return value;
    reader.Report(field + ": must be above 0");
    return fallback;
}

}  // namespace

BlockPuzzleRules BlockPuzzleRules::Read(const nlohmann::json& json, const std::string& source) {
    BlockPuzzleRules rules;
    engine::JsonReader reader(json, source);
    // The rescue clears three middle rows and columns: the board is at least 3 x 3.
    rules.TotalRows = AtLeast(reader, "TotalRows", 3, rules.TotalRows);
    rules.TotalColumns = AtLeast(reader, "TotalColumns", 3, rules.TotalColumns);
    rules.BlockSize = Positive(reader, "BlockSize", rules.BlockSize);
    rules.spaceCombo = AtLeast(reader, "spaceCombo", 1, rules.spaceCombo);
    rules.MaxAllowedRescuePerGame = reader.Int("MaxAllowedRescuePerGame", rules.MaxAllowedRescuePerGame);
    rules.MaxAllowedVideoWatchRescue =
        reader.Int("MaxAllowedVideoWatchRescue", rules.MaxAllowedVideoWatchRescue);
    rules.scaleBegin = Positive(reader, "scaleBegin", rules.scaleBegin);
    rules.keepFilledAlways = reader.Bool("keepFilledAlways", rules.keepFilledAlways);
    rules.shapeBlockPoolCount = AtLeast(reader, "shapeBlockPoolCount", 1, rules.shapeBlockPoolCount);
    return rules;
}

BlockPuzzleRules BlockPuzzleRules::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    return {};
}
