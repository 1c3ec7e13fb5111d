/*
 * Fills the trays with shapes and, after a pause, has the board checked for a win or for no moves
 * left. SetupLevel empties the trays and starts a delayed FillShapeContainer, which takes shapes
 * that fit the board's holes or draws from a weighted pool, then schedules
 * CheckOnBoardShapeStatus. A shape list has to be chosen first, as nothing spawns without one. The
 * trays' children are the truth about what is on offer; shapeInfors is a copy that must be
 * refreshed when they change.
 */
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"

#include <algorithm>

#include "core/helpers/TalmorExtensions.h"
#include "core/helpers/Yielders.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"

namespace {

using engine::Vector3;

// The local position in a tray where shapes settle after spawning, reordering or being sent back.
const Vector3 kRest{0, 0, -0.1f};
constexpr int kFittedRefills = 2;  // of every kRefillCycle
constexpr int kRefillCycle = 5;
constexpr float kWinScreenDelaySeconds = 1.5f;

std::vector<Block*> EmptyCells(const GamePlay& rules) {
    std::vector<Block*> cells;
    for (const auto& cell : rules.blockGrid)
        if (cell && !cell->isFilled) cells.push_back(cell.get());
    return cells;
}

}  // namespace

// Sorts by rising emptyAroundBlocks, tightest fit first: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
// Shapes with equal values may change places. Writing i + 1 < size keeps an empty list from
// wrapping below zero.
void Extentions::SortShape(std::vector<BlockShapeSpawner::SuitableShape>& shapes) {
    for (size_t i = 0; i + 1 < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            if (shapes[j].emptyAroundBlocks < shapes[i].emptyAroundBlocks) std::swap(shapes[i], shapes[j]);
}

void BlockShapeSpawner::Start() {
    ChooseList(CurrentGameMode());
    shapeInfors.clear();
}

void BlockShapeSpawner::ChooseList(GameMode mode) {
    ActiveShapeBlockModule = mode == GameMode::ADVANCE ? shapeBlockList_Plus : shapeBlockList;
}

ShapeInfo* BlockShapeSpawner::ShapeIn(const engine::Transform* shapeContainer) {
    if (!shapeContainer) return nullptr;
    for (engine::Transform* child : shapeContainer->children()) {
        engine::GameObject* go = child->gameObject();
        // A destroyed shape can still hang on its tray until the engine removes it. Skipping it
        // lets a refill right after ClearShapeContainers see the tray as empty; otherwise
        // FillNewShapeContainer would find the old shapes and add none.
        if (go->IsDestroyPending()) continue;
        if (auto* shape = go->GetComponent<ShapeInfo>()) return shape;
    }
    return nullptr;
}

void BlockShapeSpawner::SetupLevel() {
    // The list follows the game being set up, not the mode the scene happened to start with.
    ChooseList(CurrentGameMode());
    // Starting the count again makes the first two refills of a level fitted ones.
    seasion = 0;
    ClearShapeContainers();
    // A check left over from the previous game would otherwise judge the trays just emptied.
    checking_.Stop();
    StartRoutine(FillAfter(kCheckDelaySeconds));
}

engine::Routine BlockShapeSpawner::FillAfter(float seconds) {
    auto& wait = Yielders::Get(seconds);
    co_await wait;
    FillShapeContainer();
}

void BlockShapeSpawner::ClearShapeContainers() {
    for (const auto& tray : ShapeContainers)
        if (ShapeInfo* shape = ShapeIn(tray.get())) engine::Destroy(shape->gameObject());
}

// With keepFilledAlways each empty tray is filled at once; otherwise nothing spawns until the last
// tray is empty. The board check is scheduled either way, so calling this after a placed shape is
// useful even when no refill is due.
void BlockShapeSpawner::FillShapeContainer() {
    if (keepFilledAlways) {
        for (const auto& tray : ShapeContainers)
            if (tray && !ShapeIn(tray.get())) AddSuitableShapeToContainer(tray.get());
    } else if (std::none_of(ShapeContainers.begin(), ShapeContainers.end(),
                            [](const auto& tray) { return ShapeIn(tray.get()) != nullptr; })) {
        // Refills 1 and 2 of every five fit the board's holes; a pool attempt where nothing fits
        // anywhere moves on to the next count, so a fitted refill comes within three attempts.
        while (true) {
            // The count goes up on failed attempts too, which is what ends the loop: if 2, 3 and 4
            // spawn nothing, 5 % 5 = 0 takes the fitted branch, and that one always breaks.
            const int taken = seasion++;
            if (taken % kRefillCycle < kFittedRefills) {
                CreateShapeWithAI();
                break;
            }
            bool anySpawned = false;
            for (const auto& tray : ShapeContainers)
                if (tray && AddSuitableShapeToContainer(tray.get())) anySpawned = true;
            if (anySpawned) break;
        }
    }
    UpdateShapeInfor();
    // Stopping the pending check first leaves one check, timed from the latest fill.
    checking_.Stop();
    checking_ = StartRoutine(CheckAfter(kCheckDelaySeconds));
}

engine::Routine BlockShapeSpawner::CheckAfter(float seconds) {
    auto& wait = Yielders::Get(seconds);
    co_await wait;
    CheckOnBoardShapeStatus();
}

void BlockShapeSpawner::FillNewShapeContainer() {
    ClearShapeContainers();
    FillShapeContainer();
}

// Reads the text GetAllOnBoardShapeNames writes: "12,-1,3" fills the first and third tray and
// leaves the second empty. Ids beyond the number of trays are ignored. It neither clears the trays
// nor schedules a check.
void BlockShapeSpawner::SetupPreviousSessionShapes(const std::string& trayText) {
    if (trayText.empty()) return;
    const std::vector<int> ids = GameBoardGenerator::ReadStoredList(trayText);
    for (size_t i = 0; i < ids.size() && i < ShapeContainers.size(); ++i)
        if (ids[i] >= 0) CreateShapeWithID(ShapeContainers[i].get(), ids[i]);
    UpdateShapeInfor();
}

ShapeInfo* BlockShapeSpawner::CreateShapeWithID(engine::Transform* shapeContainer, int shapeID) {
    if (!ActiveShapeBlockModule) return nullptr;
    const ShapeBlockSpawn* entry = ActiveShapeBlockModule->FindById(shapeID);
    return entry ? SpawnShape(entry->shapeBlock.get(), shapeContainer) : nullptr;
}

void BlockShapeSpawner::CreateShapeBlockProbabilityList() {
    shapeBlockProbabilityPool.clear();
    if (ActiveShapeBlockModule)
        for (const auto& entry : ActiveShapeBlockModule->ShapeBlocks)
            if (entry.shapeBlock)
                AddShapeInProbabilityPool(entry.shapeBlock->ShapeID, entry.spawnProbability);
    TalmorExtensions::Shuffle(shapeBlockProbabilityPool);
}

// An id's weight is how often it stands in the pool: probability 3 with a pool count of 2 adds it
// 6 times. Draws remove entries, so the pool works like a bag that is refilled once empty.
void BlockShapeSpawner::AddShapeInProbabilityPool(int blockID, int probability) {
    for (int i = 0; i < probability * shapeBlockPoolCount; ++i) shapeBlockProbabilityPool.push_back(blockID);
}

bool BlockShapeSpawner::AddSuitableShapeToContainer(engine::Transform* shapeContainer) {
    if (shapeBlockProbabilityPool.empty()) CreateShapeBlockProbabilityList();
    GamePlay* rules = GamePlay::Instance();
    if (!rules || !ActiveShapeBlockModule) return false;
    for (size_t i = 0; i < shapeBlockProbabilityPool.size(); ++i) {
        const ShapeBlockSpawn* entry = ActiveShapeBlockModule->FindById(shapeBlockProbabilityPool[i]);
        // Ids the active list does not know and shapes with no place on the board are passed over
        // but stay in the pool for later draws.
        if (!entry || !rules->CheckShapeCanPlace(entry->shapeBlock.get())) continue;
        // Erasing is fine before the spawn because entry does not point into the pool, which holds
        // plain ids.
        shapeBlockProbabilityPool.erase(shapeBlockProbabilityPool.begin() + static_cast<std::ptrdiff_t>(i));
        SpawnShape(entry->shapeBlock.get(), shapeContainer);
        return true;
    }
    return false;
}

// Takes the next id without asking whether it fits. The id is used up even if the active list does
// not know it, and the tray then stays empty.
void BlockShapeSpawner::AddRandomShapeToContainer(engine::Transform* shapeContainer) {
    if (shapeBlockProbabilityPool.empty()) CreateShapeBlockProbabilityList();
    if (shapeBlockProbabilityPool.empty() || !ActiveShapeBlockModule) return;
    const int id = shapeBlockProbabilityPool.front();
    shapeBlockProbabilityPool.erase(shapeBlockProbabilityPool.begin());
    if (const ShapeBlockSpawn* entry = ActiveShapeBlockModule->FindById(id))
        SpawnShape(entry->shapeBlock.get(), shapeContainer);
}

// Looks for shapes that fill the board's holes closely. The first pass accepts only score 0, the
// second also score 1, and the same shape is tried again until it no longer fits well enough.
void BlockShapeSpawner::CreateShapeWithAI() {
    GamePlay* rules = GamePlay::Instance();
    if (!rules || !ActiveShapeBlockModule) return;
    emptyBlocks = EmptyCells(*rules);
    std::vector<SuitableShape> picks;
    for (int pass = 0; pass <= 1; ++pass) {
        for (ShapeInfo* shape : ActiveShapeBlockModule->GetAllShapeObjects()) {
            const int n = static_cast<int>(shape->ShapeBlocks.size());
            while (true) {
                GamePlay::Fit fit = rules->GetOptimizeLocation(shape, emptyBlocks);
                const int s = fit.score;
                // Small shapes must fit perfectly: with one or two cells a score of 1 is refused
                // in both passes. With three cells, score 1 fails the first pass (1 > 0) but is
                // accepted in the second, being below n - 1 = 2.
                if ((n == 1 && s >= 1) || (n > 1 && s >= n - 1) || s > pass || fit.cells.empty()) break;
                // Accepted cells leave the working list, so later picks are matched against the
                // holes that remain, and the repeat loop runs out of cells in the end. The board's
                // own cells are not filled.
                for (Block* cell : fit.cells) std::erase(emptyBlocks, cell);
                picks.push_back({shape, s});
                if (showSuggestAI) {
                    const int colour = engine::Random::Range(1, block_ids::kShapeColours + 1);
                    for (Block* cell : fit.cells) cell->SetHighlightImage(colour);
                }
            }
        }
    }
    Extentions::SortShape(picks);
    lastSuitableShapes = picks;
    ClearShapeContainers();
    // The best picks go in first; picks beyond the number of trays are not spawned, and trays left
    // over draw from the pool.
    for (size_t i = 0; i < ShapeContainers.size(); ++i) {
        if (i < picks.size())
            SpawnShape(picks[i].shapeInfo, ShapeContainers[i].get());
        else
            AddSuitableShapeToContainer(ShapeContainers[i].get());
    }
}

// Works on a copy, so the list's template keeps its own scale and position. The copy starts to the
// side at tray size and slides to its rest; a null template or tray gives null.
ShapeInfo* BlockShapeSpawner::SpawnShape(const ShapeInfo* shapeTemplate, engine::Transform* shapeContainer) {
    if (!shapeTemplate || !shapeContainer) return nullptr;
    ShapeInfo* shape = ShapeInfo::Copy(*shapeTemplate, shapeContainer);
    engine::Transform* t = shape->transform();
    t->SetLocalScale({scaleBegin, scaleBegin, scaleBegin});
    t->SetLocalPosition({kSlideFrom, 0, kRest.z});
    engine::DOLocalMove(t, kRest, kSlideSeconds).SetEase(engine::Ease::Linear);
    return shape;
}

// Empty trays are skipped, so an index here is not a tray number: with only trays 0 and 2 filled,
// tray 2's shape is at index 1.
void BlockShapeSpawner::UpdateShapeInfor() {
    shapeInfors.clear();
    for (const auto& tray : ShapeContainers)
        if (ShapeInfo* shape = ShapeIn(tray.get())) shapeInfors.emplace_back(shape);
}

void BlockShapeSpawner::CheckOnBoardShapeStatus() {
    GamePlay* rules = GamePlay::Instance();
    if (!rules) return;
    std::vector<ShapeInfo*> shapes;
    for (const auto& tray : ShapeContainers)
        if (ShapeInfo* shape = ShapeIn(tray.get())) shapes.push_back(shape);
    const bool anyFits = rules->CanExistingBlocksPlaced(shapes);
    rules->DrawExistingBlocksPlaced(shapes);
    // The win is tested before the lack of moves, so a move that reaches the goal and also leaves
    // nothing placeable wins the level. The hasWon test keeps the win screen from being asked for
    // twice.
    if (CurrentGameMode() == GameMode::ADVANCE && !rules->hasWon && rules->CheckWin()) {
        rules->ShowWin(kWinScreenDelaySeconds);
        return;
    }
    if (!anyFits) rules->OnUnableToPlaceShape();
}

void BlockShapeSpawner::RotateShapes() {
    for (const auto& shape : shapeInfors)
        if (shape) shape->RotateShape();
}

// Writes one id per tray with -1 for an empty one, so the position in the text tells the tray.
std::string BlockShapeSpawner::GetAllOnBoardShapeNames() const {
    std::string text;
    for (size_t i = 0; i < ShapeContainers.size(); ++i) {
        if (i > 0) text += ",";
        ShapeInfo* shape = ShapeIn(ShapeContainers[i].get());
        text += std::to_string(shape ? shape->ShapeID : -1);
    }
    return text;
}

// Closes gaps while keeping the shapes' order. With trays empty, A, B: A moves to tray 0 and frees
// tray 1, then B moves to tray 1, giving A, B, empty.
void BlockShapeSpawner::ReorderShapes() {
    std::vector<engine::Transform*> emptyTrays;
    for (const auto& tray : ShapeContainers) {
        if (!tray) continue;
        ShapeInfo* shape = ShapeIn(tray.get());
        if (!shape) {
            emptyTrays.push_back(tray.get());
            continue;
        }
        if (emptyTrays.empty()) continue;
        engine::Transform* target = emptyTrays.front();
        emptyTrays.erase(emptyTrays.begin());
        // Keeping the world position leaves the shape where it is seen, so the tween slides it
        // across instead of starting from a jump.
        shape->transform()->SetParent(target, true);
        engine::DOLocalMove(shape->transform(), kRest, kSlideSeconds);
        emptyTrays.push_back(tray.get());
    }
    UpdateShapeInfor();
}

engine::Color BlockShapeSpawner::GetColorByID(int id) const {
    return shapeThemeData ? shapeThemeData->GetColor(id) : engine::Color::white();
}

void BlockShapeSpawner::ShowIcon(int index, bool isShow) {
    if (index >= 0 && index < static_cast<int>(iconsX.size()) && iconsX[static_cast<size_t>(index)])
        iconsX[static_cast<size_t>(index)]->SetActive(isShow);
}

// Mark i stands on tray i: it shows while that tray holds a shape that fits nowhere. (Counting the
// shapes instead would put the mark of a locked shape on an empty tray left of it.)
void BlockShapeSpawner::UpdateIcons() {
    for (int i = 0; i < static_cast<int>(iconsX.size()); ++i) {
        const ShapeInfo* shape = i < static_cast<int>(ShapeContainers.size())
                                     ? ShapeIn(ShapeContainers[static_cast<size_t>(i)].get())
                                     : nullptr;
        ShowIcon(i, shape && shape->isLock);
    }
}

// Returns a shape to its tray: position and scale run for the same time, so it is back at tray
// size as it arrives.
void BlockShapeSpawner::ResetPosition(ShapeInfo* currentShape) {
    if (!currentShape) return;
    engine::Transform* t = currentShape->transform();
    engine::DOLocalMove(t, kRest, GamePlay::kReturnSeconds).SetEase(engine::Ease::OutQuad);
    engine::DOScale(t, scaleBegin, GamePlay::kReturnSeconds);
}

void BlockShapeSpawner::UpdateEmptyAreaBlocks() {
    emptyAreaBlocks.clear();
    GamePlay* rules = GamePlay::Instance();
    if (!rules) return;
    // A missing cell counts as not empty.
    auto isEmpty = [rules](int row, int column) {
        const Block* cell = rules->GetBlock(row, column);
        return cell && !cell->isFilled;
    };
    auto beside = [&](const Block* a, const Block* b) {
        const int dr = b->rowID - a->rowID, dc = b->columnID - a->columnID;
        if (std::abs(dr) + std::abs(dc) == 1) return true;
        // Diagonal cells count as neighbours only if one of the two cells between them is empty:
        // (0,0) and (1,1) need (0,1) or (1,0).
        if (std::abs(dr) == 1 && std::abs(dc) == 1)
            return isEmpty(a->rowID, b->columnID) || isEmpty(b->rowID, a->columnID);
        return false;
    };
    for (Block* cell : EmptyCells(*rules)) {
        bool joined = false;
        for (auto& group : emptyAreaBlocks) {
            if (std::any_of(group.begin(), group.end(),
                            [&](const Block* member) { return beside(member, cell); })) {
                group.push_back(cell);
                joined = true;
                break;
            }
        }
        if (!joined) emptyAreaBlocks.push_back({cell});
    }
}
