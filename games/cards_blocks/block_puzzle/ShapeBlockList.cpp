/*
 * Turns authored shape records into checked definitions, and definitions into template objects
 * that can be found by id or by block count. Load hands the parsed JSON to Read, which checks each
 * record by itself in ReadDefinition and then the ids across the whole list. Build is a separate
 * step that makes one template per definition under the holder and pairs it with its weight. The
 * queries skip entries whose template reference is empty.
 */
#include "games/cards_blocks/block_puzzle/ShapeBlockList.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/data/DataAssets.h"
#include "games/cards_blocks/block_puzzle/ShapeInfo.h"

std::vector<ShapeInfo*> ShapeBlockList::GetAllShapeObjects() const {
    std::vector<ShapeInfo*> shapes;
    for (const auto& entry : ShapeBlocks)
        if (entry.shapeBlock) shapes.push_back(entry.shapeBlock.get());
    return shapes;
}

// Size is the number of blocks, not of rows or columns: a 2 by 2 square has size 4.
std::vector<ShapeInfo*> ShapeBlockList::GetAllShapeSize(int size) const {
    std::vector<ShapeInfo*> shapes;
    for (ShapeInfo* shape : GetAllShapeObjects())
        if (static_cast<int>(shape->ShapeBlocks.size()) == size) shapes.push_back(shape);
    return shapes;
}

// The result points into ShapeBlocks, so adding or removing entries can leave it dangling. With a
// repeated id the first entry wins.
const ShapeBlockSpawn* ShapeBlockList::FindById(int shapeID) const {
    for (const auto& entry : ShapeBlocks)
        if (entry.shapeBlock && entry.shapeBlock->ShapeID == shapeID) return &entry;
    return nullptr;
}

std::shared_ptr<ShapeBlockList> ShapeBlockList::Build(const std::vector<ShapeDefinition>& definitions,
                                                      engine::Transform* holder) {
    auto list = std::make_shared<ShapeBlockList>();
    for (const auto& definition : definitions) {
        ShapeInfo* shape = ShapeInfo::Build("Shape-" + std::to_string(definition.id), definition.id,
                                            definition.blocks, holder);
        list->ShapeBlocks.push_back({shape, definition.weight});
    }
    return list;
}

namespace {

std::optional<ShapeDefinition> ReadDefinition(engine::JsonReader& reader) {
    ShapeDefinition shape;
    // The fallback of -1 fails the id check below, while the weight's fallback of 1 passes its
    // own.
    shape.id = reader.Int("id", -1);
    shape.weight = reader.Int("weight", 1);
    shape.blocks = reader.Texts("blocks");
    if (shape.id < 0) reader.Report("id: a shape needs an id of 0 or more");
    if (shape.weight < 1) reader.Report("weight: must be 1 or more");
    if (shape.blocks.empty()) {
        reader.Report("blocks: a shape needs at least one block");
        return std::nullopt;
    }
    // Compares cells rather than texts, so "b-0-1" and "b-00-1" count as the same block: both read
    // as row 0, column 1.
    std::set<std::pair<int, int>> cells;
    for (const auto& name : shape.blocks) {
        int row = 0, column = 0;
        if (!ShapeInfo::ReadBlockName(name, row, column)) {
            reader.Report("blocks: \"" + name + "\" is not a block name like b-0-1");
            return std::nullopt;
        }
        if (row < 0 || column < 0 || !cells.insert({row, column}).second) {
            reader.Report("blocks: \"" + name + "\" is outside the shape or repeats a block");
            return std::nullopt;
        }
    }
    int firstRow = 0, firstColumn = 0;
    ShapeInfo::ReadBlockName(shape.blocks.front(), firstRow, firstColumn);
    // The landing rule adds the first block's row: a shape lands where it is drawn only from row 0.
    if (firstRow != 0) {
        reader.Report("blocks: the first block must be in row 0, not " + shape.blocks.front());
        return std::nullopt;
    }
    return shape;
}

}  // namespace

std::vector<ShapeDefinition> ShapeBlockList::Read(const nlohmann::json& json, const std::string& source) {
    engine::JsonReader reader(json, source);
    std::vector<ShapeDefinition> read = reader.Records<ShapeDefinition>("shapes", ReadDefinition);
    std::vector<ShapeDefinition> kept;
    std::set<int> ids;
    for (auto& shape : read) {
        // The insert fails for an id already seen, so ids 3, 5, 3 keep the first two shapes, in
        // file order.
        if (!ids.insert(shape.id).second) {
            reader.Report("shapes: the id " + std::to_string(shape.id) +
                          " is used twice; the later one is left out");
            continue;
        }
        kept.push_back(std::move(shape));
    }
    // A tray with nothing to deal cannot be played: said with the file and the field.
    if (kept.empty() && reader.Has("shapes"))
        reader.Report("shapes: no shape to deal; at least one is needed");
    return kept;
}

// When LoadJson gives nothing the list is empty, just as for a file with no usable shape, so the
// result alone does not tell the two apart.
std::vector<ShapeDefinition> ShapeBlockList::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    return {};
}
