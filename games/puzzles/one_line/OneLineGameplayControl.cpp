#include "games/puzzles/one_line/OneLineGameplayControl.h"

#include "core/helpers/TalmorExtensions.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/one_line/OneLineBlock.h"
#include "games/puzzles/one_line/OneLineLevelText.h"
#include "games/puzzles/one_line/OneLinePool.h"
#include "games/puzzles/one_line/OnelineGameManager.h"

using OneLine = OnelineGame::GameManager;

void OneLineGameplayControl::Awake() {
    instance = this;
    OneLineBlock::RegisterTemplate();
    holder_ = engine::GameObject::Create("Cells", transform());
    OnelineGame::SimplePool::Preload(blockPrefap, kPreloadedCells, holder_->transform());
}

void OneLineGameplayControl::OnEnable() {
    if (!isLevelEditor) {
        StartNewGame();
        return;
    }
    BuildEmptyBoard(boardW, boardH);
    OneLine::gameState = OnelineGame::GameState::PLAYING;
}

void OneLineGameplayControl::OnDisable() {
    ClearBoard();
    StopAllRoutines();
}

void OneLineGameplayControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

int OneLineGameplayControl::LevelToLoad(int currentLevel, int levelsCount) {
    if (currentLevel <= levelsCount) return currentLevel;
    // Past the authored levels the counter goes on while the board repeats one of the later levels.
    const int first = levelsCount > 20 ? 20 : 1;
    return engine::Random::Range(first, levelsCount > 20 ? levelsCount : levelsCount + 1);
}

void OneLineGameplayControl::DrawLevelColor() {
    TalmorExtensions::Shuffle(listBlockColorType);
    if (!listBlockColorType.empty()) currentBlockColorType = listBlockColorType[0];
}

void OneLineGameplayControl::StartNewGame() {
    listCurrentBlocks.clear();
    DrawLevelColor();
    hintList.clear();
    ClearBoard();
    int number = OneLine::currentLevel;
    const GameTypeModule* firstType = OneLine::gameTypeConfig && !OneLine::gameTypeConfig->listGames.empty()
                                          ? &OneLine::gameTypeConfig->listGames[0]
                                          : nullptr;
    const int pack = static_cast<int>(OneLine::currentPackType);
    if (firstType && pack < static_cast<int>(firstType->levelPacks.size()))
        number = LevelToLoad(number, firstType->levelPacks[pack].LevelsCount);
    const std::string text = OneLine::LoadLevel(OneLine::currentPackName, number);
    if (text.empty()) {
        if (onLevelMissing) onLevelMissing();
        return;
    }
    BuildBoard(text, OneLine::LevelPath(OneLine::currentGameName, OneLine::currentPackName, number));
}

void OneLineGameplayControl::ClearBoard() {
    for (const engine::Ref<OneLineBlock>& cell : listBlocks)
        if (cell) OnelineGame::SimplePool::Despawn(cell->gameObject());
    listBlocks.clear();
}

void OneLineGameplayControl::SpawnCells(int width, int height) {
    ClearBoard();
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const engine::Vector3 position{j - width / 2.f + 0.5f, height / 2.f - 0.5f - i, 0};
            engine::GameObject* object =
                OnelineGame::SimplePool::Spawn(blockPrefap, position, engine::Quaternion::identity());
            OneLineBlock* cell = object ? object->GetComponent<OneLineBlock>() : nullptr;
            if (!cell) continue;
            cell->id = i * width + j;
            object->name = "block_" + std::to_string(i) + "_" + std::to_string(j);
            listBlocks.emplace_back(cell);
            cell->SetIsWall(true);
            cell->SetIsFilled(false);
            cell->SetNextBlock(nullptr);
            cell->Reset();
        }
    }
}

bool OneLineGameplayControl::BuildBoard(const std::string& text, const std::string& source) {
    const std::optional<OneLineLevelText> level = OneLineLevelText::Read(text, source);
    if (!level) {
        ClearBoard();
        return false;
    }
    SpawnCells(level->width, level->height);
    if (static_cast<int>(listBlocks.size()) != level->width * level->height) return false;
    for (size_t k = 0; k < level->path.size(); ++k) {
        OneLineBlock* cell = listBlocks[level->path[k]].get();
        cell->SetIsWall(false);
        hintList.emplace_back(cell);
        if (k > 0) continue;
        cell->SetIsFilled(true);
        currentBlock = cell;
        cell->startBlockDot->SetActive(true);
        listCurrentBlocks.emplace_back(cell);
    }
    CalcCamera(level->width, level->height);
    return true;
}

void OneLineGameplayControl::BuildEmptyBoard(int width, int height) {
    SpawnCells(width, height);
    for (const engine::Ref<OneLineBlock>& cell : listBlocks) cell->SetIsWall(false);
    CalcCamera(width, height);
}

void OneLineGameplayControl::CalcCamera(int col, int row) {
    engine::Camera* camera = minigame::MainCamera();
    if (!camera) return;
    if (col < row) {
        camera->orthographicSize = static_cast<float>(row);
        return;
    }
    const int width = std::max(1, engine::Screen::width());
    camera->orthographicSize = static_cast<float>(col * engine::Screen::height() / (2 * width) + 1);
}
