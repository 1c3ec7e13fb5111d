#include "games/cards_blocks/block_puzzle/BlockPuzzleData.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"

namespace {

// The value when it lies within [minimum, maximum]; else the fallback, reported with the range.
int Within(engine::JsonReader& reader, const std::string& field, int minimum, int maximum, int fallback) {
    const int value = reader.Int(field, fallback);
    if (value >= minimum && value <= maximum) return value;
    reader.Report(field + ": must be from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                  "; keeps " + std::to_string(fallback));
    return fallback;
}

float Within(engine::JsonReader& reader, const std::string& field, float maximum, float fallback) {
    const float value = reader.Float(field, fallback);
    if (value > 0 && value <= maximum) return value;
    reader.Report(field + ": must be above 0 and at most " + fmt::format("{}", maximum) + "; keeps " +
                  fmt::format("{}", fallback));
    return fallback;
}

// A board of more cells than this a side would not fit the screen; counts beyond kMostCount mean
// nothing a game could use and would overflow the sums they take part in.
constexpr int kLargestBoard = 16;
constexpr int kMostCount = 1000;
constexpr float kLargestScale = 4;

}  // namespace

BlockPuzzleRules BlockPuzzleRules::Read(const nlohmann::json& json, const std::string& source) {
    BlockPuzzleRules rules;
    engine::JsonReader reader(json, source);
    // The rescue clears three middle rows and columns: the board is at least 3 x 3.
    rules.TotalRows = Within(reader, "TotalRows", 3, kLargestBoard, rules.TotalRows);
    rules.TotalColumns = Within(reader, "TotalColumns", 3, kLargestBoard, rules.TotalColumns);
    rules.BlockSize = Within(reader, "BlockSize", kLargestScale, rules.BlockSize);
    rules.spaceCombo = Within(reader, "spaceCombo", 1, kMostCount, rules.spaceCombo);
    rules.MaxAllowedRescuePerGame =
        Within(reader, "MaxAllowedRescuePerGame", -1, kMostCount, rules.MaxAllowedRescuePerGame);
    rules.MaxAllowedVideoWatchRescue =
        Within(reader, "MaxAllowedVideoWatchRescue", 0, kMostCount, rules.MaxAllowedVideoWatchRescue);
    rules.scaleBegin = Within(reader, "scaleBegin", kLargestScale, rules.scaleBegin);
    rules.keepFilledAlways = reader.Bool("keepFilledAlways", rules.keepFilledAlways);
    rules.shapeBlockPoolCount =
        Within(reader, "shapeBlockPoolCount", 1, kMostCount, rules.shapeBlockPoolCount);
    return rules;
}

BlockPuzzleRules BlockPuzzleRules::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    return {};
}
