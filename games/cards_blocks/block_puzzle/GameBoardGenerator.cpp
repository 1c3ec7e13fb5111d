/*
 * Lays out the puzzle's cells under BoardContent, registers them with GamePlay and fills them from
 * a saved game, a level or a preset. BuildCells makes the grid and LoadDataLevel picks the data.
 * previousSessionData joins the two: SetupSessionBoard, GetTargetLevel and the tray set-up read
 * it. The cells have to exist before a game is loaded, because filling goes through
 * GamePlay::GetBlock. Stored text is read leniently: a broken number becomes 0, which on the board
 * is an empty cell.
 */
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/game_manager/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleRenderer.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "ui/UiController.h"

namespace {

using engine::Vector2;

constexpr float kParticleSeconds = 0.6f;

void SizeRect(engine::GameObject* go, int width, int height) {
    engine::ui::GetRectTransform(go)->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
}

// Keeps empty items, so the item count is the number of separators plus one: "3,,5" gives three
// items and an empty text gives one empty item. BuildCells counts a row's columns this way, and an
// item's index is its column.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

int GameBoardGenerator::ReadStoredNumber(const std::string& item) {
    const std::string text = Trim(item);
    if (text.empty()) return 0;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would read as a failure here.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The number must reach the end of the trimmed text: "12" gives 12, "-1" gives -1, "12a" and
    // "a" give 0. Where long is wider than int, 3000000000 passes strtol without ERANGE and is
    // stopped by the INT_MAX test.
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

std::vector<int> GameBoardGenerator::ReadStoredList(const std::string& text) {
    std::vector<int> values;
    // Blank text is an empty list, not the list with one 0 that Split would lead to.
    if (Trim(text).empty()) return values;
    // A bad item becomes 0 in its place instead of being dropped, so lists read side by side, such
    // as the goal's blocks and their numbers, keep matching indices.
    for (const auto& item : Split(text, ',')) values.push_back(ReadStoredNumber(item));
    return values;
}

engine::GameObject* GameBoardGenerator::BuildCell(engine::Transform* parent) {
    // Everything is set before the parts wake: the burst must not play as its object comes on.
    engine::BuildScope scope;
    engine::GameObject* cell = engine::ui::CreateUIObject("Block", parent);
    auto* block = cell->AddComponent<Block>();
    cell->AddComponent<engine::BoxCollider2D>();
    // The image has to be the first child: GenerateNewBlock sizes GetChild(0) as the cell's image.
    // It starts with alpha 0, so a new cell shows no block.
    engine::GameObject* image = engine::ui::CreateUIObject("Image", cell->transform());
    block->blockImage = image->AddComponent<SpriteLayer>();
    block->blockImage->color = {1, 1, 1, 0};
    engine::GameObject* gem = engine::ui::CreateUIObject("Gem", cell->transform());
    gem->transform()->SetLocalPosition({0, 0, -0.1f});
    block->gem = gem->AddComponent<SpriteLayer>();
    engine::GameObject* glow = engine::ui::CreateUIObject("Glow", cell->transform());
    block->glowSprite = glow->AddComponent<SpriteLayer>();
    block->glowSprite->SetSprite(std::make_shared<const ThemeSprite>(
        ThemeSprite{"glow", engine::Image::Shape::RoundedRectangle, engine::Color::white()}));
    block->glowSprite->color = {1, 1, 1, 0};
    engine::GameObject* particles = engine::ui::CreateUIObject("BreakParticles", cell->transform());
    engine::ParticleSystem* burst = engine::AddUIParticles(particles);
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = kParticleSeconds;
    burst->rateOverTime = 0;
    burst->bursts = {{0, 8}};
    burst->startLifetime = {0.3f, kParticleSeconds};
    burst->startSpeed = {80, 240};
    burst->startSize = {10, 22};
    burst->gravityModifier = 40;
    burst->shape = engine::ParticleShape::Circle;
    burst->radius = 20;
    burst->randomDirection = true;
    block->breakParticle = burst;
    block->particleRenderer = burst;
    engine::GameObject* counter = engine::ui::CreateUIObject("Counter", cell->transform());
    block->txtCounter = counter->AddComponent<engine::Text>();
    counter->SetActive(false);
    return cell;
}

void GameBoardGenerator::Start() {
    gameProgressManager = gameObject()->GetComponent<GameProgressManager>();
}

void GameBoardGenerator::GenerateBoard() {
    BuildCells();
    LoadDataLevel();
}

// Meant to run once: it appends to GamePlay's blockGrid without clearing it, and blockWidth and
// blockHeight are both input and result of the scaling. A second run would register a second set
// of cells and, with a BlockSize other than 1, scale the size twice.
void GameBoardGenerator::BuildCells() {
    // A stored board that is already there decides the grid's size. The column count comes from
    // its first row; items of a longer row fall outside the grid and are passed over in
    // SetupSessionBoard.
    if (previousSessionData && !previousSessionData->blockGridInfo.empty()) {
        TotalRows = static_cast<int>(previousSessionData->blockGridInfo.size());
        TotalColumns = static_cast<int>(Split(previousSessionData->blockGridInfo.front(), ',').size());
    }
    blockWidth = static_cast<int>(BlockSize * static_cast<float>(blockWidth));
    blockHeight = static_cast<int>(BlockSize * static_cast<float>(blockHeight));
    // Integer arithmetic, division truncating toward zero: an 8 x 8 board starts at (-213, 213).
    startPosx = -((TotalColumns - 1) * (blockWidth + blockSpace)) / 2;
    // Rows run downward from here: with 8 rows, a height of 56 and a gap of 5 the pitch is 61, so
    // row 0 sits at 427 / 2 = 213 and row 7 at 213 - 7 * 61 = -214.
    startPosy = ((TotalRows - 1) * (blockHeight + blockSpace)) / 2;
    GamePlay* rules = GamePlay::Instance();
    int y = startPosy;
    for (int row = 0; row < TotalRows; ++row) {
        int x = startPosx;
        for (int column = 0; column < TotalColumns; ++column) {
            engine::GameObject* cell = GenerateNewBlock(row, column);
            engine::ui::GetRectTransform(cell)->SetAnchoredPosition(
                {static_cast<float>(x), static_cast<float>(y)});
            cell->GetComponent<engine::BoxCollider2D>()->SetSize(
                {static_cast<float>(blockWidth), static_cast<float>(blockHeight)});
            Block* block = cell->GetComponent<Block>();
            block->rowID = row;
            block->columnID = column;
            ++cellIndex;
            // GamePlay::GetBlock first looks for a cell at row * columns + column, and this row by
            // row order makes that guess hit. Without a GamePlay the cells are still built but not
            // registered.
            if (rules) rules->blockGrid.emplace_back(block);
            x += blockWidth + blockSpace;
        }
        y -= blockHeight + blockSpace;
    }
}

// The template can be replaced, so a cell without children, without a Block or without a gem is
// accepted here and the matching sizing skipped. BuildCells, though, needs both a BoxCollider2D
// and a Block on it.
engine::GameObject* GameBoardGenerator::GenerateNewBlock(int rowIndex, int columnIndex) {
    engine::GameObject* cell = emptyBlockTemplate(BoardContent.get());
    SizeRect(cell, blockWidth, blockHeight);
    if (engine::Transform* image =
            cell->transform()->childCount() > 0 ? cell->transform()->GetChild(0) : nullptr)
        SizeRect(image->gameObject(), blockWidth, blockHeight);
    // The gem is drawn over its own cell only, the size a gem on a tray shape's block has.
    if (const Block* block = cell->GetComponent<Block>(); block && block->gem)
        SizeRect(block->gem->gameObject(), blockWidth, blockHeight);
    cell->transform()->SetLocalScale({1, 1, 1});
    cell->transform()->SetAsLastSibling();
    cell->name = "Block-" + std::to_string(rowIndex) + "-" + std::to_string(columnIndex);
    return cell;
}

// Writes previousSessionData into the built grid: an item of 1 or more is a block's id, anything
// lower an empty cell. Without a session the cells are emptied, and the score and move count are
// left alone.
void GameBoardGenerator::SetupSessionBoard() {
    GamePlay* rules = GamePlay::Instance();
    if (!rules) return;
    if (!previousSessionData) {
        for (auto& cell : rules->blockGrid)
            if (cell) cell->EmptyForStoredBoard();
        return;
    }
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    const ShapeThemeData* theme = spawner ? spawner->shapeThemeData.get() : nullptr;
    int unknown = 0;
    for (size_t row = 0; row < previousSessionData->blockGridInfo.size(); ++row) {
        const auto items = Split(previousSessionData->blockGridInfo[row], ',');
        for (size_t column = 0; column < items.size(); ++column) {
            Block* cell = rules->GetBlock(static_cast<int>(row), static_cast<int>(column));
            if (!cell) continue;  // beyond the grid
            int id = ReadStoredNumber(items[column]);
            // A block the theme has no picture for would be a filled cell that shows nothing.
            if (id >= 1 && theme && !theme->GetSpriteCurrentTheme(id)) {
                if (unknown++ == 0)
                    engine::Log::Error(
                        "stored board: row {} column {} holds block {}, which no block is; read as empty",
                        row, column, id);
                id = 0;
            }
            if (id >= 1)
                cell->ConvertToFilledBlock(id);
            else
                cell->EmptyForStoredBoard();
        }
    }
    if (unknown > 1) engine::Log::Error("stored board: and {} more cells of unknown blocks", unknown - 1);
    // The stored score is added to the current one, so LoadDataLevel resets the rules before it
    // comes here. The move count is overwritten.
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(previousSessionData->score, 0, false);
    rules->MoveCount = previousSessionData->movesCount;
}

GamePlay::TargetLevel GameBoardGenerator::GetTargetLevel() const {
    GamePlay::TargetLevel goal;
    // A goal comes with a level's data alone; a null session or one of another type fails the cast
    // and yields the default goal.
    const auto* level = dynamic_cast<const AdvantureSessionData*>(previousSessionData.get());
    if (!level) return goal;
    goal.numberTargetBlocks = ReadStoredList(level->numberTargetBlock);
    goal.targetBlocks = ReadStoredList(level->targetBlock);
    goal.targetScore = ReadStoredNumber(level->targetScore);
    return goal;
}

namespace {

constexpr float kBannerSeconds = 2;  // the level-start goal banner's time on screen
constexpr int kPresetChancePercent =
    50;  // a draw of 0 to 99 at most 49 takes the endless mode's stored board

// A level that cannot be read: the player is told, the chooser opens again, no saved game is touched.
void ReportUnreadableLevel(const std::string& failure) {
    engine::Log::Error("the level cannot be read: {}", failure);
    if (GameManager* core = GameManager::Instance.get(); core && core->uiController)
        core->uiController->PopupText("This level cannot be loaded.");
    if (GameController* controller = GameController::Instance.get()) controller->ShowChooseMode();
}

}  // namespace

engine::GameObject* GameBoardGenerator::SpawnTargetBanner() {
    StackManager* stack = StackManager::Instance();
    engine::GameObject* banner = stack ? stack->SpawnUIScreen(kTargetBannerName) : nullptr;
    if (banner) banner->transform()->SetParent(transform(), false);
    return banner;
}

void GameBoardGenerator::LoadDataLevel() {
    GameController* controller = GameController::Instance.get();
    GameProgressManager* progress =
        gameProgressManager ? gameProgressManager.get() : GameProgressManager::Instance();
    GamePlay* rules = GamePlay::Instance();
    GamePlayUI* hud = GamePlayUI::Instance();
    if (!controller || !progress || !rules) return;
    // While the tutorial is open the saved game is not read and the spawner is not set up;
    // GameController then has GamePlay put a tutorial board on the grid.
    if (!GameController::FirstOpen()) {
        previousSessionData = progress->GetPreviousSessionData();
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->SetupLevel();
    }
    rules->Reset();
    if (controller->gameMode == GameMode::ADVANCE) {
        engine::Prefs::SetInt(GameController::kFirstAdvantureKey, 1);
        auto level = progress->GetAdvantureSessionData();
        // Leaving here keeps previousSessionData and the cells as they were, though the move count
        // and score have already been reset.
        if (!level) {
            ReportUnreadableLevel(progress->lastReadFailure);
            return;
        }
        // GetTargetLevel reads the goal from previousSessionData, so the level has to be stored
        // first.
        previousSessionData = level;
        engine::GameObject* banner = SpawnTargetBanner();
        const GamePlay::TargetLevel goal = GetTargetLevel();
        if (hud) hud->ShowUIAdvanture(goal);
        if (TargetPopup* shown = banner ? banner->GetComponent<TargetPopup>() : nullptr)
            shown->SetTarget(goal, false);
        rules->SetTargetLevel(goal);
        if (banner) engine::Destroy(banner, kBannerSeconds);
    } else {
        if (hud) hud->ShowUIClassic();
        // A draw of 49 takes the preset in place of the session read above; a draw of 50 keeps
        // that session, and if there is none SetupSessionBoard empties the board.
        if (engine::Random::Range(0, 100) < kPresetChancePercent)
            previousSessionData = progress->GetClassicSessionData();
    }
    SetupSessionBoard();
    // A resumed game gets back the shapes it had in its trays; only an empty save is refilled.
    const std::string trayText = previousSessionData ? previousSessionData->shapeInfo : "";
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance(); spawner && !trayText.empty()) {
        spawner->ClearShapeContainers();
        spawner->SetupPreviousSessionShapes(trayText);
    }
}
