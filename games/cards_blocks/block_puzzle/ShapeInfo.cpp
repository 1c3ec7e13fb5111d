/*
 * Builds a shape as a parent object with one child per block, and keeps beside the children a list
 * of grid cells that is rewritten as the shape turns. Build and Copy make the children from names;
 * Start then rereads the blocks, draws a colour and, in the ADVANCE mode, may put gems on some of
 * them. A turn changes both the angles of the objects and the cells in ShapeBlocks, while the
 * child names keep the unturned cells. Lock and Unlock swap sprites and leave the block ids as
 * they are.
 */
#include "games/cards_blocks/block_puzzle/ShapeInfo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"

namespace {

constexpr float kGemChance = 0.7f;
const engine::Vector3 kGemRest{0, 0, -0.1f};

// "7", "-2" or "x": a whole number, else 0 (as a part that is not a number reads).
int NumberOr0(const std::string& part) {
    if (part.empty()) return 0;
    char* end = nullptr;
    long value = std::strtol(part.c_str(), &end, 10);
    // Anything left after the digits, as in "2a", makes the whole part 0 rather than 2. The range
    // test has to come before the cast because long can be wider than int.
    if (*end != '\0' || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

}  // namespace

// Needs exactly two dashes and ignores what stands before the first. "b-2-1" has them at 1 and 3,
// which gives row 2 and column 1; "Gem" has none and "b-0-1-2" has three, so both fail and leave
// row and column untouched.
bool ShapeInfo::ReadBlockName(const std::string& name, int& row, int& column) {
    const size_t first = name.find('-');
    if (first == std::string::npos) return false;
    const size_t second = name.find('-', first + 1);
    if (second == std::string::npos || name.find('-', second + 1) != std::string::npos) return false;
    row = NumberOr0(name.substr(first + 1, second - first - 1));
    column = NumberOr0(name.substr(second + 1));
    return true;
}

// Null without a spawner or without its theme data. Callers handle that by passing on an empty
// sprite or by leaving the sprites alone.
const ShapeThemeData* ShapeInfo::Theme() const {
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    return spawner ? spawner->shapeThemeData.get() : nullptr;
}

void ShapeInfo::ShowOnBlock(ShapeBlock& block, const SpriteRef& sprite) {
    if (block.renderer) block.renderer->SetSprite(sprite);
}

// Rebuilds the list in child order, so the first child with a readable name becomes the block that
// turns go around. Cells come from the names and block ids go back to 0 until a colour is drawn.
void ShapeInfo::ReadBlocks() {
    ShapeBlocks.clear();
    for (engine::Transform* child : transform()->children()) {
        ShapeBlock block;
        if (!ReadBlockName(child->gameObject()->name, block.rowID, block.columnID)) continue;
        block.transform = child;
        block.renderer = child->gameObject()->GetComponent<SpriteLayer>();
        ShapeBlocks.push_back(block);
    }
}

void ShapeInfo::Start() {
    CreateBlockList();
    if (const ShapeBlock* first = firstBlock()) {
        // X takes the row and Y the column, the same pairing as in Build. A turn does not move the
        // first block's cell, so the offsets hold for every orientation.
        startOffsetX = first->rowID;
        startOffsetY = first->columnID;
    }
    RandomColor();  // the second draw is the colour the shape keeps
    // Gems must come after the last colour draw, since RandomColor writes the colour id over every
    // block's id.
    if (CurrentGameMode() == GameMode::ADVANCE) RandomAddBlockTarget();
}

void ShapeInfo::CreateBlockList() {
    ReadBlocks();
    RandomColor();
}

void ShapeInfo::RandomColor() {
    // The upper bound is exclusive, so the + 1 lets the last colour come up too.
    shapeBlockID = engine::Random::Range(1, block_ids::kShapeColours + 1);
    const ShapeThemeData* theme = Theme();
    const SpriteRef sprite = theme ? theme->GetSpriteCurrentTheme(shapeBlockID) : nullptr;
    for (auto& block : ShapeBlocks) {
        block.blockID = shapeBlockID;
        ShowOnBlock(block, sprite);
    }
}

// Places gems of a single kind on the first blocks of the shape, only for a level that has a
// target without a score goal. Only gem ids with a count still above 0 can be chosen.
void ShapeInfo::RandomAddBlockTarget() {
    GamePlay* rules = GamePlay::Instance();
    if (!rules || !rules->targetLevel()) return;
    const GamePlay::TargetLevel& goal = *rules->targetLevel();
    if (goal.targetScore >= 0) return;
    std::vector<int> candidates;
    for (size_t i = 0; i < goal.targetBlocks.size() && i < goal.numberTargetBlocks.size(); ++i)
        if (goal.targetBlocks[i] >= block_ids::kFirstGem && goal.numberTargetBlocks[i] > 0)
            candidates.push_back(goal.targetBlocks[i]);
    // A draw of 0.7 or more leaves the shape without gems. The draw comes first, so it is used up
    // even when there is no candidate.
    if (engine::Random::Value() >= kGemChance || candidates.empty()) return;
    const int id =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const int half = static_cast<int>(ShapeBlocks.size()) / 2;
    // Fewer than half the blocks get a gem. Five blocks give a half of 2 and so 0 or 1 gems; nine
    // give 4 and so 0 to 3. A single block gives a half of 0, and the test avoids asking for a
    // number from an empty range.
    const int gems = half - 1 >= 0 ? engine::Random::Range(0, half) : 0;
    const ShapeThemeData* theme = Theme();
    for (int i = 0; i < gems && i < static_cast<int>(ShapeBlocks.size()); ++i) {
        ShapeBlock& block = ShapeBlocks[static_cast<size_t>(i)];
        // Unlock looks the child up by the name "Gem", so the two must stay the same.
        engine::GameObject* gemObject = engine::ui::CreateUIObject("Gem", block.transform.get());
        engine::ui::GetRectTransform(gemObject)->SetSizeDelta({kBlockSize, kBlockSize});
        gemObject->transform()->SetLocalPosition(kGemRest);
        gemObject->transform()->SetLocalScale({1, 1, 1});
        gemObject->AddComponent<SpriteLayer>()->SetSprite(theme ? theme->GetSpriteCurrentTheme(id) : nullptr);
        // The block now counts as the gem, while shapeBlockID still holds the shape's colour. The
        // block's own layer turns plain beneath the gem's layer.
        block.blockID = id;
        ShowOnBlock(block, theme ? theme->GetSpriteCurrentTheme(block_ids::kPlain) : nullptr);
    }
}

// Only the blocks' own layers change; a gem child keeps its sprite. Since the ids stay too, Unlock
// can work out the earlier look without a saved copy.
void ShapeInfo::Lock() {
    isLock = true;
    const ShapeThemeData* theme = Theme();
    const SpriteRef locked = theme ? theme->GetSpriteCurrentTheme(block_ids::kLockedSprite) : nullptr;
    for (auto& block : ShapeBlocks) ShowOnBlock(block, locked);
}

void ShapeInfo::Unlock() {
    if (!isLock) return;
    isLock = false;
    const ShapeThemeData* theme = Theme();
    if (!theme) return;
    for (auto& block : ShapeBlocks) {
        // A block with a gem goes back to the plain sprite, not the shape's colour, as
        // RandomAddBlockTarget left it.
        const bool hasGem = block.transform && block.transform->Find("Gem");
        ShowOnBlock(block, theme->GetSpriteCurrentTheme(hasGem ? block_ids::kPlain : shapeBlockID));
    }
}

void ShapeInfo::RotateShape() {
    // A turn still running ends first, offsets and all, so two quick turns make a half turn.
    if (turning_.IsActive()) turning_.Complete();
    // Measured from the present angle, which is why a running turn has to end first: started
    // midway at 30, the new turn would aim at -60 and leave the shape askew. The blocks get the
    // opposite angle so that their pictures stay upright: the shape at -90 has its blocks at 90.
    const float target = transform()->localEulerAngles().z - 90;
    turning_ = engine::Tweens::NewSequence();
    turning_.Append(engine::DOLocalRotate(transform(), {0, 0, target}, kTurnSeconds));
    for (auto& block : ShapeBlocks)
        if (block.transform)
            turning_.Join(engine::DOLocalRotate(block.transform.get(), {0, 0, -target}, kTurnSeconds));
    // The cells change only when the turn completes, so during the animation they still describe
    // the old orientation. The spawner's check comes after the update and so sees the new cells.
    turning_.SetTarget(this).OnComplete([this] {
        UpdateWhenRotate90();
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->CheckOnBoardShapeStatus();
    });
    // IsTurning reads rotation_, so it needs a handle to the same turn.
    rotation_ = turning_;
}

// The same quarter turn without animation. It does not call the spawner, so RandomRotateShape can
// make several turns and ask for one check at the end.
void ShapeInfo::RotateShapeNow() {
    const float target = transform()->localEulerAngles().z - 90;
    transform()->SetLocalEulerAngles({0, 0, target});
    for (auto& block : ShapeBlocks)
        if (block.transform) block.transform->SetLocalEulerAngles({0, 0, -target});
    UpdateWhenRotate90();
}

void ShapeInfo::RandomRotateShape() {
    // Gives 0 to 3 quarter turns; a fourth would bring the shape back to where it began.
    const int turns = engine::Random::Range(0, 4);
    for (int i = 0; i < turns; ++i) RotateShapeNow();
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->CheckOnBoardShapeStatus();
}

// Turns the cells clockwise around the first block, which stays put. An offset of (rows, columns)
// becomes (columns, -rows): around (0, 0), the cell (0, 1) on the right goes to (1, 0) below, and
// (1, 0) goes to (0, -1). Cells can therefore be negative after a turn.
void ShapeInfo::UpdateWhenRotate90() {
    if (ShapeBlocks.empty()) return;
    const int r0 = ShapeBlocks.front().rowID, c0 = ShapeBlocks.front().columnID;
    for (size_t i = 1; i < ShapeBlocks.size(); ++i) {
        ShapeBlock& block = ShapeBlocks[i];
        // Both old values are copied first because the new column needs the old row, which the
        // next assignment overwrites.
        const int r = block.rowID, c = block.columnID;
        block.rowID = r0 + (c - c0);
        block.columnID = c0 - (r - r0);
    }
}

void ShapeInfo::AddSoftBody() {
    for (auto& block : ShapeBlocks) {
        if (!block.transform) continue;
        auto* wobble = block.transform->gameObject()->AddComponent<SoftBodyWobble>();
        wobble->stabilisation = 5;
        wobble->speed = 1;
    }
}

ShapeInfo* ShapeInfo::Build(const std::string& name, int shapeID, const std::vector<std::string>& childNames,
                            engine::Transform* parent) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    // Laid out around the middle of the blocks, so a shape rests in the middle of its tray.
    int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
    // The first readable name sets all four bounds, so a shape that starts at row 2 is not
    // measured from row 0.
    bool any = false;
    for (const auto& child : childNames) {
        int row = 0, column = 0;
        if (!ReadBlockName(child, row, column)) continue;
        minRow = any ? std::min(minRow, row) : row;
        maxRow = any ? std::max(maxRow, row) : row;
        minColumn = any ? std::min(minColumn, column) : column;
        maxColumn = any ? std::max(maxColumn, column) : column;
        any = true;
    }
    // Columns 0 to 2 have their middle at 1, which puts blocks at -61, 0 and 61; columns 0 and 1
    // have it at 0.5, which gives -30.5 and 30.5. Rows count downwards while y grows upwards,
    // hence the minus sign on the row below.
    const float midRow = (minRow + maxRow) * 0.5f, midColumn = (minColumn + maxColumn) * 0.5f;
    for (const auto& child : childNames) {
        engine::GameObject* blockObject = engine::ui::CreateUIObject(child, go->transform());
        engine::ui::GetRectTransform(blockObject)->SetSizeDelta({kBlockSize, kBlockSize});
        int row = 0, column = 0;
        if (!ReadBlockName(child, row, column)) continue;
        engine::ui::GetRectTransform(blockObject)
            ->SetAnchoredPosition({(column - midColumn) * kBlockStep, -(row - midRow) * kBlockStep});
        blockObject->AddComponent<SpriteLayer>();
    }
    engine::ui::GetRectTransform(go)->SetSizeDelta(
        {(maxColumn - minColumn + 1) * kBlockStep, (maxRow - minRow + 1) * kBlockStep});
    auto* shape = go->AddComponent<ShapeInfo>();
    shape->ShapeID = shapeID;
    // Must follow the loop that adds the sprite layers, because ReadBlocks stores a reference to
    // each child's layer.
    shape->ReadBlocks();
    if (const ShapeBlock* first = shape->firstBlock()) {
        shape->startOffsetX = first->rowID;
        shape->startOffsetY = first->columnID;
    }
    return shape;
}

// Takes over only the id and the names. A colour, gems, a lock or a turn on the source is not
// carried over, and the copy begins with the cells its names give.
ShapeInfo* ShapeInfo::Copy(const ShapeInfo& shapeTemplate, engine::Transform* parent) {
    std::vector<std::string> names;
    for (engine::Transform* child : shapeTemplate.transform()->children())
        names.push_back(child->gameObject()->name);
    return Build(shapeTemplate.gameObject()->name, shapeTemplate.ShapeID, names, parent);
}
