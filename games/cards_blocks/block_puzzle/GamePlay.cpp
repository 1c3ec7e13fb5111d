/*
 * Runs a move of the block puzzle from press to outcome and answers questions about the grid. A
 * press picks up a tray shape, dragging finds the cell under its first block and lights the cells
 * it would fill, and the release turns those lit cells into blocks, counts the move and settles
 * lines, combo and score. highlightingBlocks carries the placement between these steps; when it is
 * empty there is no valid drop. Line breaking, the delayed line score and the next tutorial board
 * run as routines beside the player's next move.
 */
#include "games/cards_blocks/block_puzzle/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/Yielders.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "games/cards_blocks/block_puzzle/InGameHelp.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/ShapeInfo.h"

namespace {

using engine::Vector3;

constexpr float kLineScoreDelaySeconds = 0.1f;
constexpr float kDragLift = 1;      // world units above the finger
constexpr float kPickUpDepth = -1;  // world depth of a picked-up shape
constexpr float kDropDepth = 90;    // depth of the score pop-up's position
constexpr int kComboGaugeFull = 3;  // the gauge's target while a combo runs, whatever the window

template <class T>
void AddOnce(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool Contains(const std::vector<Block*>& cells, const Block* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

void GamePlay::Start() {
    if (CurrencyManager* coins = CurrencyManager::Instance.get()) coins->ShowCoinTop(true);
    highlightingBlocks.clear();
    // What a player sees of the board, for scripts: the blocks on it, the cells drawn otherwise than
    // they are (a block drawn empty, or an empty cell drawn with a block), and the moves made.
    engine::Probes::Publish(*this, "puzzle_filled", [this] {
        int filled = 0;
        for (const auto& cell : blockGrid) filled += cell && cell->isFilled ? 1 : 0;
        return engine::ProbeValue{static_cast<double>(filled)};
    });
    engine::Probes::Publish(*this, "puzzle_misdrawn", [this] {
        int wrong = 0;
        for (const auto& cell : blockGrid) {
            if (!cell || !cell->blockImage || cell->isTry) continue;
            // A picture counts as drawn when it has a sprite, is more than half opaque and does
            // not carry the highlight colour, so a cell merely lit by a drag still reads as empty.
            const bool drawn = cell->blockImage->HasSprite() && cell->blockImage->color.a > 0.5f &&
                               cell->blockImage->color != cell->hightLightColor;
            wrong += drawn != cell->isFilled ? 1 : 0;
        }
        return engine::ProbeValue{static_cast<double>(wrong)};
    });
    engine::Probes::Publish(*this, "puzzle_tray_shapes", [] {
        int shapes = 0;
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance())
            for (const auto& tray : spawner->ShapeContainers)
                shapes += BlockShapeSpawner::ShapeIn(tray.get()) ? 1 : 0;
        return engine::ProbeValue{static_cast<double>(shapes)};
    });
    engine::Probes::Publish(*this, "puzzle_moves",
                            [this] { return engine::ProbeValue{static_cast<double>(MoveCount)}; });
}

void GamePlay::SetTargetLevel(std::optional<TargetLevel> goal) {
    // A new goal can be won again; setting an equal goal leaves hasWon as it is.
    if (goal != _targetLevel) hasWon = false;
    _targetLevel = std::move(goal);
}

bool GamePlay::InTutorial() const {
    return GameController::FirstOpen();
}

int GamePlay::TotalRows() const {
    const GameBoardGenerator* board = boardGen ? boardGen.get() : GameBoardGenerator::Instance();
    return board ? board->TotalRows : 0;
}

int GamePlay::TotalColumns() const {
    const GameBoardGenerator* board = boardGen ? boardGen.get() : GameBoardGenerator::Instance();
    return board ? board->TotalColumns : 0;
}

void GamePlay::PlaySound(const std::string& clip) const {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(clip);
}

engine::Vector3 GamePlay::PointerWorld(const engine::PointerEventData& eventData) const {
    const engine::Vector2 canvasPoint = engine::UISystem::ScreenToCanvas(eventData.position);
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    return canvas ? canvas->CanvasToWorld(canvasPoint) : Vector3{canvasPoint.x, canvasPoint.y, 0};
}

// ---------------- the move ----------------

void GamePlay::OnPointerDown(engine::PointerEventData& eventData) {
    engine::GameObject* hit = eventData.pointerCurrentRaycast.get();
    if (!hit) hit = eventData.pointerPressRaycast.get();
    if (!hit || hit->transform()->childCount() == 0) return;
    ShapeInfo* shape = BlockShapeSpawner::ShapeIn(hit->transform());
    if (!shape) return;
    currentShape = shape;
    // A locked shape is let go again, so the drag and release handlers, which start by testing
    // currentShape, ignore the rest of this gesture.
    if (shape->isLock) {
        currentShape = nullptr;
        return;
    }
    if (isHelpOnScreen)
        if (auto* help = gameObject()->GetComponent<InGameHelp>()) help->Show(false);
    // Tweens may be registered under the shape or under its transform; one still running would go
    // on changing what is set below.
    engine::Tweens::Kill(shape, true);
    engine::Tweens::Kill(shape->transform(), true);
    const GameBoardGenerator* board = boardGen ? boardGen.get() : GameBoardGenerator::Instance();
    const float size = board ? board->BlockSize : 1;
    shape->transform()->SetLocalScale({size, size, size});
    Vector3 at = PointerWorld(eventData);
    at.z = kPickUpDepth;
    shape->transform()->SetPosition(at);
    PlaySound(blockSelectSound);
}

void GamePlay::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!currentShape) return;
    const Vector3 at = PointerWorld(eventData);
    const Vector3 was = currentShape->transform()->position();
    currentShape->transform()->SetPosition({at.x, at.y, was.z});
    if (GamePlayUI* hud = GamePlayUI::Instance()) hud->ClosePopup();
}

void GamePlay::OnDrag(engine::PointerEventData& eventData) {
    if (!currentShape) return;
    const Vector3 at = PointerWorld(eventData);
    // The lift of 1 world unit keeps the shape in view above the finger. The probe below is read
    // after this move, so the cell is chosen by where the shape is drawn, not by the pointer.
    currentShape->transform()->SetPosition({at.x, at.y + kDragLift, 0});
    const ShapeBlock* first = currentShape->firstBlock();
    if (!first || !first->transform) return;
    const Vector3 probe = first->transform->position();
    Block* cell = nullptr;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({probe.x, probe.y}))
        if ((cell = collider->GetComponent<Block>())) break;
    if (!cell) cell = CellAcrossGap(probe);
    if (!cell) {
        StopHighlighting();
        return;
    }
    // Still over the same cell, so the lights and previews stand. A placement that failed is not
    // tried again either until the first block reaches another cell.
    if (hittingBlock.get() == cell->transform()) return;
    hittingBlock = cell->transform();
    CanPlaceShape(cell->transform());
}

// The cells' colliders leave the gaps between them uncovered: a block over a gap takes the nearest
// cell, as long as it lies within half a cell's pitch of that cell's centre in both directions (so
// the board's outer edge stays where the last cells' colliders end, plus half a gap).
Block* GamePlay::CellAcrossGap(engine::Vector3 probe) const {
    const GameBoardGenerator* board = boardGen ? boardGen.get() : GameBoardGenerator::Instance();
    const Block* origin = GetBlock(0, 0);
    const Block* right = GetBlock(0, 1);
    const Block* below = GetBlock(1, 0);
    if (!board || !origin || !right || !below) return nullptr;
    const float pitchX = std::fabs(right->transform()->position().x - origin->transform()->position().x);
    const float pitchY = std::fabs(below->transform()->position().y - origin->transform()->position().y);
    Block* nearest = nullptr;
    float best = 0;
    for (const auto& cell : blockGrid) {
        if (!cell) continue;
        const Vector3 at = cell->transform()->position();
        const float dx = std::fabs(probe.x - at.x), dy = std::fabs(probe.y - at.y);
        // In board units the pitch is 61, its half 30.5, and a cell reaches 28 from its centre. A
        // probe 29 to the right of one cell's centre is in the gap and 32 from the next centre, so
        // the first cell takes it.
        if (dx > pitchX / 2 || dy > pitchY / 2) continue;
        const float distance = dx * dx + dy * dy;
        if (!nearest || distance < best) {
            nearest = cell.get();
            best = distance;
        }
    }
    return nearest;
}

// Tests the held shape with its anchor on the given cell and lights the target cells if the whole
// shape fits. The result stays in highlightingBlocks for OnPointerUp, which places the shape
// without testing again.
bool GamePlay::CanPlaceShape(engine::Transform* currentHittingBlock) {
    const Block* anchor =
        currentHittingBlock ? currentHittingBlock->gameObject()->GetComponent<Block>() : nullptr;
    if (!anchor || !currentShape) return false;
    const int row = anchor->rowID, column = anchor->columnID;
    StopHighlighting();
    hittingBlock = currentHittingBlock;
    for (const ShapeBlock& block : currentShape->ShapeBlocks) {
        // startOffsetX shifts rows and is added, startOffsetY shifts columns and is subtracted:
        // anchor (3, 4), offsets 0 and 1 and a block at (1, 2) give cell (4, 5). The fit tests
        // further down use the same rule and must change together with it.
        Block* cell = GetBlock(row + block.rowID + currentShape->startOffsetX,
                               column + block.columnID - currentShape->startOffsetY);
        if (!cell || cell->isFilled) {
            // One block that does not fit voids the placement. No cell has been lit yet, since the
            // pictures are set after the loop, so emptying the list is enough.
            highlightingBlocks.clear();
            return false;
        }
        AddOnce(highlightingBlocks, engine::Ref<Block>(cell));
    }
    SetHighLightImage();
    return true;
}

void GamePlay::SetHighLightImage() {
    if (!currentShape) return;
    // Entry i of the list belongs to block i of the shape, because CanPlaceShape filled the list
    // in the shape's own order.
    for (size_t i = 0; i < highlightingBlocks.size() && i < currentShape->ShapeBlocks.size(); ++i)
        if (highlightingBlocks[i])
            highlightingBlocks[i]->SetHighlightImage(currentShape->ShapeBlocks[i].blockID);
    CheckBoardStatusOnHightLight();
}

// Previews the clear: a touched line that the drop would complete has its filled cells redrawn in
// the shape's block. It also stores the shape's colour in color, which BreakAllCompletedLines uses
// after the drop.
void GamePlay::CheckBoardStatusOnHightLight() {
    if (!currentShape) return;
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance())
        color = spawner->GetColorByID(currentShape->shapeBlockID);
    std::vector<int> rows, columns;
    for (const auto& cell : highlightingBlocks) {
        if (!cell) continue;
        AddOnce(rows, cell->rowID);
        AddOnce(columns, cell->columnID);
    }
    auto highlightedIn = [this](auto onLine) {
        int count = 0;
        for (const auto& cell : highlightingBlocks)
            if (cell && onLine(*cell)) ++count;
        return count;
    };
    for (int row : rows) {
        const auto filled = GetEntireRowOnHightLight(row);
        const int highlighted = highlightedIn([row](const Block& b) { return b.rowID == row; });
        // The lit cells are not filled yet, so the two counts do not overlap: 5 filled and 3 lit
        // make a full row of 8.
        if (static_cast<int>(filled.size()) + highlighted == TotalColumns())
            for (Block* cell : filled) cell->TryBlockImage(currentShape->shapeBlockID);
    }
    for (int column : columns) {
        const auto filled = GetEntireColumnOnHightLight(column);
        const int highlighted = highlightedIn([column](const Block& b) { return b.columnID == column; });
        if (static_cast<int>(filled.size()) + highlighted == TotalRows())
            for (Block* cell : filled) cell->TryBlockImage(currentShape->shapeBlockID);
    }
}

// Undoes both kinds of preview: the lit cells, and the cells of lines that would clear, which are
// spread over the board and found by isTry. With hittingBlock empty the next drag step tests its
// cell afresh.
void GamePlay::StopHighlighting() {
    for (const auto& cell : highlightingBlocks)
        if (cell) cell->StopHighlighting();
    highlightingBlocks.clear();
    hittingBlock = nullptr;
    for (const auto& cell : blockGrid)
        if (cell && cell->isTry) cell->Reset();
}

void GamePlay::SetImageToPlacingBlocks() {
    if (!currentShape) return;
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    const engine::Color glow = spawner && spawner->shapeThemeData
                                   ? spawner->shapeThemeData->GetGlowColor(currentShape->shapeBlockID)
                                   : engine::Color::white();
    for (size_t i = 0; i < highlightingBlocks.size() && i < currentShape->ShapeBlocks.size(); ++i) {
        if (!highlightingBlocks[i]) continue;
        highlightingBlocks[i]->SetBlockImage(currentShape->ShapeBlocks[i].blockID);
        highlightingBlocks[i]->ShowPlaceEffect(glow);
    }
    PlaySound(blockPlaceSound);
}

void GamePlay::ResetCurrentShape() {
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance())
        spawner->ResetPosition(currentShape.get());
    PlaySound(blockNotPlacedSound);
    currentShape = nullptr;
}

void GamePlay::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!currentShape) return;
    if (highlightingBlocks.empty()) {
        ResetCurrentShape();
        return;
    }
    if (InTutorial()) {
        // A tutorial drop must clear the whole board: the lines it completes hold every filled cell.
        int filled = 0, previewed = 0;
        // With 12 filled cells the drop needs 12 cells in the preview; with 8 the other 4 would
        // stay, and the shape goes back to its tray.
        for (const auto& cell : blockGrid) {
            if (!cell) continue;
            if (cell->blockID > 0) ++filled;
            if (cell->isTry) ++previewed;
        }
        if (filled != previewed) {
            StopHighlighting();
            ResetCurrentShape();
            return;
        }
    }
    Vector3 sum;
    for (const auto& cell : highlightingBlocks)
        if (cell) sum = sum + cell->transform()->position();
    // Not 0, since an empty list returned above. The middle of the placed cells is taken now
    // because CheckBoardStatus empties the list.
    const float count = static_cast<float>(highlightingBlocks.size());
    lastPosition = {sum.x / count, sum.y / count, kDropDepth};
    // Needs both the lit cells and the held shape, so it runs before either is let go.
    SetImageToPlacingBlocks();
    // The preview the drop leaves is what the cleared cells now hold: a later drag's highlight must
    // not put their old colours back while they are still being cleared.
    for (const auto& cell : blockGrid)
        if (cell) cell->isTry = false;
    engine::Destroy(currentShape->gameObject());
    currentShape = nullptr;
    hittingBlock = nullptr;  // the next drag lights its own cells, wherever it starts
    // Counted before CheckBoardStatus, whose combo window is measured from the move of the last
    // clear to MoveCount.
    ++MoveCount;
    // The outcome is settled now, on the cells just filled: the next press may come at once, and its
    // highlight must never be taken for this drop's cells.
    CheckBoardStatus();
}

// ---------------- the outcome of a move ----------------

void GamePlay::CountMoveForCombo(bool cleared) {
    // d is the number of moves since the last clear, w the window. With w = 3 and a clear at move
    // 5, a clear at move 8 still raises the combo, but one at move 9 starts again at 1. In a combo
    // of 2 or more, moves 6 and 7 without a clear lower the gauge to 2 and 1, and a miss at move 8
    // ends the combo.
    const int d = MoveCount - lastMoveCombo, w = spaceCombo;
    if (cleared) {
        if (d <= w) {
            ++combo;
            if (combo >= 2 && sliderCombo) sliderCombo->SetTarget(kComboGaugeFull);
        } else {
            combo = 1;
        }
        lastMoveCombo = MoveCount;
    } else if (d == w) {
        if (combo >= 2 && sliderCombo) sliderCombo->SetTarget(0);
        combo = 0;
    } else if (d < w) {
        if (combo >= 2 && sliderCombo) sliderCombo->SetTarget(std::clamp(w - d, 0, w));
    }
}

// Settles a drop from the cells it filled. A line becomes full by a cell placed in it, so the rows
// and columns of those cells are all that need testing.
void GamePlay::CheckBoardStatus() {
    const int placed = static_cast<int>(highlightingBlocks.size());
    std::vector<int> rows, columns;
    for (const auto& cell : highlightingBlocks) {
        if (!cell) continue;
        AddOnce(rows, cell->rowID);
        AddOnce(columns, cell->columnID);
    }
    highlightingBlocks.clear();
    std::vector<std::vector<Block*>> breakingRows, breakingColumns;
    // Full lines are collected before any cell is cleared, so a cell where a row and a column
    // cross counts for both.
    for (int row : rows)
        if (auto line = GetEntireRow(row); !line.empty()) breakingRows.push_back(std::move(line));
    for (int column : columns)
        if (auto line = GetEntireColumn(column); !line.empty()) breakingColumns.push_back(std::move(line));
    const bool cleared = !breakingRows.empty() || !breakingColumns.empty();
    // Comes before the break starts, since BreakAllCompletedLines copies combo for its score.
    CountMoveForCombo(cleared);
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(placed, 0, false);
    if (cleared) {
        // After a clear the trays are left to the end of that routine; without one they are filled
        // at once.
        StartRoutine(BreakAllCompletedLines(std::move(breakingRows), std::move(breakingColumns), placed));
    } else if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) {
        spawner->FillShapeContainer();
    }
}

// A first clear pays from a fixed table, a running combo pays a rate for the line count times c:
// two lines give 30 at combo 1 and 20 * 3 = 60 at combo 3. Beyond the tables, five lines give 125
// at combo 1 and 150 at combo 3. A count of 0 pays nothing, which also keeps the table index from
// going negative.
int GamePlay::LineScore(int lines, int c) {
    if (c <= 0 || lines <= 0) return 0;
    static constexpr int kFirstClear[] = {10, 30, 60, 100};
    static constexpr int kPerCombo[] = {10, 20, 30, 40};
    if (lines > 4) return c == 1 ? 25 * lines : 10 * lines * c;
    return c == 1 ? kFirstClear[lines - 1] : kPerCombo[lines - 1] * c;
}

// Positions to clear together, step by step, from the middle outward: 8 gives {3, 4}, {2, 5}, {1,
// 6}, {0, 7}, and 7 gives {3}, {2, 4}, {1, 5}, {0, 6}. Each position comes up once; 0 or less
// gives no steps.
std::vector<std::vector<int>> GamePlay::ClearingOrder(int n) {
    std::vector<std::vector<int>> steps;
    if (n <= 0) return steps;
    if (n % 2 == 0) {
        const int m = n / 2 - 1;
        for (int k = 0; k <= m; ++k) steps.push_back({m - k, n - 1 - (m - k)});
    } else {
        steps.push_back({n / 2});
        for (int k = 1; k <= n / 2; ++k) steps.push_back({n / 2 - k, n / 2 + k});
    }
    return steps;
}

// Takes the lines by value, because the routine goes on after CheckBoardStatus has returned and
// its own vectors are gone.
engine::Routine GamePlay::BreakAllCompletedLines(std::vector<std::vector<Block*>> breakingRows,
                                                 std::vector<std::vector<Block*>> breakingColumns,
                                                 int /*placingShapeBlockCount*/) {
    // This move's combo and colour: the next move may start before the score below comes in.
    const int moveCombo = combo;
    const engine::Color moveColor = color;
    for (auto& line : breakingRows) StartRoutine(BreakThisLine(line, moveColor));
    for (auto& line : breakingColumns) StartRoutine(BreakThisLine(line, moveColor));
    const int lines = static_cast<int>(breakingRows.size() + breakingColumns.size());
    // One to four lines use entries 0 to 3, five or more use entry 4.
    if (lines > 0) PlaySound(lineClearSounds[static_cast<size_t>(std::min(lines, 5) - 1)]);
    auto& beforeScore = Yielders::Get(kLineScoreDelaySeconds);
    co_await beforeScore;
    if (ScoreManager* score = ScoreManager::Instance())
        score->AddScore(LineScore(lines, moveCombo), moveCombo, true);
    auto frame = engine::NextFrame();
    co_await frame;
    // indexTutorial already counts the board in play, so with three boards it is 1 during the
    // first. While boards are left the next one brings its own shapes, and the trays are not
    // filled here.
    if (InTutorial() && indexTutorial < static_cast<int>(dataTutorial.size())) {
        StartRoutine(WaitShowNextTutorial());
        co_return;
    }
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->FillShapeContainer();
}

engine::Routine GamePlay::BreakThisLine(std::vector<Block*> breakingLine, engine::Color lineColor) {
    // The line is held in Refs across the pauses and tested at each step, since a cell may be gone
    // by then.
    std::vector<engine::Ref<Block>> line(breakingLine.begin(), breakingLine.end());
    for (const auto& step : ClearingOrder(static_cast<int>(line.size()))) {
        for (int position : step)
            if (Block* cell = line[static_cast<size_t>(position)].get()) cell->ClearBlock(lineColor);
        auto& pause = Yielders::Get(kClearStepSeconds);
        co_await pause;
    }
}

void GamePlay::Reset() {
    // Far enough back that a new game's first clear, if it comes at move 1, is 11 moves on and
    // starts a combo at 1 for a window below 11.
    lastMoveCombo = -10;
    MoveCount = 0;
    combo = 0;
    if (sliderCombo) sliderCombo->SetTarget(0);
    if (ScoreManager* score = ScoreManager::Instance()) score->Reset();
}

// ---------------- line queries ----------------

Block* GamePlay::GetBlock(int row, int column) const {
    const int rows = TotalRows(), columns = TotalColumns();
    if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
    // The place a cell has when the grid was filled row by row: (2, 3) with 8 columns is 19. The
    // ids are checked, and a grid in another order or with gaps falls back to the search below.
    const size_t index = static_cast<size_t>(row * columns + column);
    if (index < blockGrid.size()) {
        Block* cell = blockGrid[index].get();
        if (cell && cell->rowID == row && cell->columnID == column) return cell;
    }
    for (const auto& cell : blockGrid)
        if (cell && cell->rowID == row && cell->columnID == column) return cell.get();
    return nullptr;
}

// Left to right, which lets BreakThisLine clear from the middle outward. An empty result means the
// row is not full; one missing or unfilled cell is enough.
std::vector<Block*> GamePlay::GetEntireRow(int rowID) const {
    std::vector<Block*> line;
    for (int column = 0; column < TotalColumns(); ++column) {
        Block* cell = GetBlock(rowID, column);
        if (!cell || !cell->isFilled) return {};
        line.push_back(cell);
    }
    return line;
}

std::vector<Block*> GamePlay::GetEntireColumn(int columnID) const {
    std::vector<Block*> line;
    for (int row = 0; row < TotalRows(); ++row) {
        Block* cell = GetBlock(row, columnID);
        if (!cell || !cell->isFilled) return {};
        line.push_back(cell);
    }
    return line;
}

// The filled part of the row, full or not; the caller adds the lit cells and compares the sum with
// the width.
std::vector<Block*> GamePlay::GetEntireRowOnHightLight(int rowID) const {
    std::vector<Block*> line;
    for (int column = 0; column < TotalColumns(); ++column)
        if (Block* cell = GetBlock(rowID, column); cell && cell->isFilled) line.push_back(cell);
    return line;
}

std::vector<Block*> GamePlay::GetEntireColumnOnHightLight(int columnID) const {
    std::vector<Block*> line;
    for (int row = 0; row < TotalRows(); ++row)
        if (Block* cell = GetBlock(row, columnID); cell && cell->isFilled) line.push_back(cell);
    return line;
}

std::vector<Block*> GamePlay::GetEntireRowForRescue(int rowID) const {
    std::vector<Block*> line;
    for (int column = 0; column < TotalColumns(); ++column)
        if (Block* cell = GetBlock(rowID, column)) line.push_back(cell);
    return line;
}

std::vector<Block*> GamePlay::GetEntireColumnForRescue(int columnID) const {
    std::vector<Block*> line;
    for (int row = 0; row < TotalRows(); ++row)
        if (Block* cell = GetBlock(row, columnID)) line.push_back(cell);
    return line;
}

// ---------------- fit tests ----------------

bool GamePlay::CheckShapeCanPlace(const Block* placingBlock, const ShapeInfo* shape) const {
    // A shape without blocks fits nowhere; the loop alone would let it fit everywhere.
    if (!placingBlock || !shape || shape->ShapeBlocks.empty()) return false;
    for (const ShapeBlock& block : shape->ShapeBlocks) {
        const Block* cell = GetBlock(placingBlock->rowID + block.rowID + shape->startOffsetX,
                                     placingBlock->columnID + block.columnID - shape->startOffsetY);
        if (!cell || cell->isFilled) return false;
    }
    return true;
}

bool GamePlay::CheckShapeCanPlace(const ShapeInfo* shape) const {
    if (!shape || shape->ShapeBlocks.empty()) return false;
    for (const auto& cell : blockGrid)
        if (CheckShapeCanPlace(cell.get(), shape)) return true;
    return false;
}

// The target cells must also be in emptyBlocks, so a caller can rule out cells that are still free
// on the board.
bool GamePlay::CheckShapeCanPlace(const Block* placingBlock, const ShapeInfo* shape,
                                  const std::vector<Block*>& emptyBlocks) const {
    if (!placingBlock || !shape || shape->ShapeBlocks.empty()) return false;
    for (const ShapeBlock& block : shape->ShapeBlocks) {
        const Block* cell = GetBlock(placingBlock->rowID + block.rowID + shape->startOffsetX,
                                     placingBlock->columnID + block.columnID - shape->startOffsetY);
        if (!cell || cell->isFilled || !Contains(emptyBlocks, cell)) return false;
    }
    return true;
}

// Rates how snugly a shape sits: the score counts free neighbour sides, so lower is tighter. With
// every free cell in emptyBlocks, a single block in the open scores 4 and one in a corner with
// free neighbours 2. An empty cell touching two blocks of the shape counts twice.
GamePlay::Fit GamePlay::GetEmptyAroundBlock(const Block* placingBlock, const ShapeInfo* shape,
                                            const std::vector<Block*>& emptyBlocks) const {
    Fit fit;
    if (!placingBlock || !shape) return fit;
    for (const ShapeBlock& block : shape->ShapeBlocks) {
        Block* cell = GetBlock(placingBlock->rowID + block.rowID + shape->startOffsetX,
                               placingBlock->columnID + block.columnID - shape->startOffsetY);
        if (!cell || cell->isFilled) return fit;
        fit.cells.push_back(cell);
    }
    int around = 0;
    static constexpr int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // right, left, below, above
    for (const Block* cell : fit.cells)
        for (const auto& step : kSteps) {
            const Block* next = GetBlock(cell->rowID + step[0], cell->columnID + step[1]);
            if (next && !Contains(fit.cells, next) && !next->isFilled && Contains(emptyBlocks, next))
                ++around;
        }
    fit.score = around;
    return fit;
}

GamePlay::Fit GamePlay::GetOptimizeLocation(const ShapeInfo* shapeInfo,
                                            const std::vector<Block*>& emptyBlocks) const {
    Fit best;
    for (const auto& cell : blockGrid) {
        if (!CheckShapeCanPlace(cell.get(), shapeInfo, emptyBlocks)) continue;
        Fit fit = GetEmptyAroundBlock(cell.get(), shapeInfo, emptyBlocks);
        // Strictly lower, so among equal fits the first in grid order stays. If nothing fits, the
        // default Fit is returned.
        if (fit.score < best.score) best = std::move(fit);
    }
    return best;
}

bool GamePlay::CanExistingBlocksPlaced(const std::vector<ShapeInfo*>& shapes) const {
    for (const auto& cell : blockGrid) {
        if (!cell || cell->isFilled) continue;
        for (const ShapeInfo* shape : shapes)
            if (CheckShapeCanPlace(cell.get(), shape)) return true;
    }
    return false;
}

// Locks the shapes that fit nowhere on the present board; OnPointerDown then refuses to pick them
// up.
void GamePlay::DrawExistingBlocksPlaced(const std::vector<ShapeInfo*>& shapes) const {
    for (ShapeInfo* shape : shapes) {
        if (!shape) continue;
        if (CheckShapeCanPlace(shape))
            shape->Unlock();
        else
            shape->Lock();
    }
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->UpdateIcons();
}

// ---------------- boosters ----------------

void GamePlay::RotateShape() {
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->RotateShapes();
}

void GamePlay::GenerationNewShape() {
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) {
        spawner->ClearShapeContainers();
        spawner->FillShapeContainer();
    }
}

// ---------------- tutorial ----------------

bool GamePlay::CheckForHelp() {
    const bool firstOpen = GameController::FirstOpen();
    if (!firstOpen) return false;
    if (GamePlayUI* hud = GamePlayUI::Instance()) hud->ShowUiTutorial(false);
    ShowBasicHelp();
    SetupTutorial();
    // True tells GameController that the tutorial is in charge, so it does not load a level over
    // it.
    return true;
}

void GamePlay::ShowBasicHelp() {
    auto* help = gameObject()->GetComponent<InGameHelp>();
    if (!help) help = gameObject()->AddComponent<InGameHelp>();
    help->ShowBasicHelp();
}

// Puts the next playable tutorial board on the grid and its shapes in the trays. If none is left
// the grid stays as it is and indexTutorial equals the number of boards.
void GamePlay::SetupTutorial() {
    GameBoardGenerator* board = boardGen ? boardGen.get() : GameBoardGenerator::Instance();
    GameProgressManager* progress = GameProgressManager::Instance();
    if (!board || !progress) return;
    // A tutorial board that cannot be read is skipped.
    while (indexTutorial < static_cast<int>(dataTutorial.size())) {
        auto stored =
            progress->GetAdvantureSessionData(dataTutorial[static_cast<size_t>(indexTutorial)],
                                              "tutorial board " + std::to_string(indexTutorial + 1));
        // Moved on before the checks, so a bad board is passed over instead of being tried
        // forever, and the log below gives its number counted from 1.
        ++indexTutorial;
        if (!stored) continue;
        // A tutorial shows the hand on a shape in the tray: a board without one cannot be played.
        const std::vector<int> tray = GameBoardGenerator::ReadStoredList(stored->shapeInfo);
        if (stored->blockGridInfo.empty() ||
            std::none_of(tray.begin(), tray.end(), [](int id) { return id >= 0; })) {
            engine::Log::Error("tutorial board {}: {}; skipped", indexTutorial,
                               stored->blockGridInfo.empty() ? "it has no rows" : "its tray holds no shape");
            continue;
        }
        board->previousSessionData = stored;
        board->SetupSessionBoard();
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance())
            spawner->SetupPreviousSessionShapes(stored->shapeInfo);
        return;
    }
}

engine::Routine GamePlay::WaitShowNextTutorial() {
    auto& step = Yielders::Get(kNextTutorialSeconds);
    co_await step;
    // This moves indexTutorial on, and the test below relies on the new value.
    SetupTutorial();
    auto* help = gameObject()->GetComponent<InGameHelp>();
    if (indexTutorial >= static_cast<int>(dataTutorial.size())) {
        // The last board: the tutorial is over and the game goes on as an endless game on it.
        if (help) help->Show(false);
        isHelpOnScreen = false;
        // From this write on InTutorial is false, so a drop no longer has to clear the whole
        // board.
        engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 1);
        if (GamePlayUI* hud = GamePlayUI::Instance()) hud->ShowUiTutorial(true);
    } else {
        ShowBasicHelp();
    }
}
