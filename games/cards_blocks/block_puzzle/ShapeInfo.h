#pragma once
// A tray shape: its blocks (one child per block named "b-row-column"), its colour, its gems in the
// level mode, its lock state and its quarter turns. Templates are built once from the authored lists
// and left inactive; a spawned shape is a fresh copy of a template's children.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

class ShapeThemeData;

struct ShapeBlock {
    engine::Ref<engine::Transform> transform;
    engine::Ref<SpriteLayer> renderer;
    int rowID = 0;
    int columnID = 0;
    int blockID = 0;
};

class ShapeInfo : public engine::Behaviour {
public:
    int ShapeID = 0;
    int startOffsetX = 0, startOffsetY = 0;
    int shapeBlockID = 1;
    std::vector<ShapeBlock> ShapeBlocks;
    bool isLock = false;
    // Block spacing and size in UI units (the board's cell and gap).
    static constexpr float kBlockStep = 61;
    static constexpr float kBlockSize = 56;
    static constexpr float kTurnSeconds = 0.5f;

    // The first block of ShapeBlocks (rotations turn around it); null without blocks.
    const ShapeBlock* firstBlock() const { return ShapeBlocks.empty() ? nullptr : &ShapeBlocks.front(); }

    void Start() override;

    void CreateBlockList();
    void RandomColor();
    void RandomAddBlockTarget();
    void Lock();
    void Unlock();
    void RotateShape();
    void RotateShapeNow();
    void RandomRotateShape();
    void UpdateWhenRotate90();
    void AddSoftBody();
    bool IsTurning() const { return rotation_.IsActive(); }

    // A shape object named `name` with one block child per child name, laid out around its middle;
    // its blocks are read from the names (no colour drawn: that happens when it starts).
    static ShapeInfo* Build(const std::string& name, int shapeID, const std::vector<std::string>& childNames,
                            engine::Transform* parent);
    // A copy of a template under `parent`.
    static ShapeInfo* Copy(const ShapeInfo& shapeTemplate, engine::Transform* parent);
    // Row and column of a child named "x-row-column" (a part that is not a number reads as 0).
    static bool ReadBlockName(const std::string& name, int& row, int& column);

private:
    void ReadBlocks();
    const ShapeThemeData* Theme() const;
    void ShowOnBlock(ShapeBlock& block, const SpriteRef& sprite);
    engine::Tween rotation_;
    engine::Sequence turning_;
};

// The wobble a block gets from AddSoftBody; no flow uses it.
class SoftBodyWobble : public engine::Behaviour {
public:
    float stabilisation = 5;
    float speed = 1;
};
