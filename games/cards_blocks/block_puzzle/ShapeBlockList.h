#pragma once
// The authored shape lists (data/games/block_puzzle/shapes_*.json): each entry a shape template with
// its id and its weight in the pool.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class ShapeInfo;

struct ShapeBlockSpawn {
    engine::Ref<ShapeInfo> shapeBlock;
    int spawnProbability = 1;
};

// One authored shape: id, weight, and its block children's names ("b-row-column").
struct ShapeDefinition {
    int id = 0;
    int weight = 1;
    std::vector<std::string> blocks;
};

class ShapeBlockList {
public:
    static inline const std::string kClassicFile = "games/block_puzzle/shapes_classic.json";
    static inline const std::string kLevelFile = "games/block_puzzle/shapes_levels.json";

    std::vector<ShapeBlockSpawn> ShapeBlocks;

    std::vector<ShapeInfo*> GetAllShapeObjects() const;
    std::vector<ShapeInfo*> GetAllShapeSize(int size) const;
    // The entry whose template has this id; null when none has.
    const ShapeBlockSpawn* FindById(int shapeID) const;

    // Builds an inactive template under `holder` for every definition.
    static std::shared_ptr<ShapeBlockList> Build(const std::vector<ShapeDefinition>& definitions,
                                                 engine::Transform* holder);
    // The definitions of a file. A shape without blocks, with a repeated id, a bad weight or its first
    // block off row 0 is left out and reported with the file.
    static std::vector<ShapeDefinition> Load(const std::string& file);
    static std::vector<ShapeDefinition> Read(const nlohmann::json& json, const std::string& source);
};
