#pragma once
// The One Line board: the cells built from a level text, centred on the origin one unit apart, and the
// camera fitted to them. The play rules on it come with the stroke input.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/puzzles/one_line/OneLineTypes.h"

class OneLineBlock;

class OneLineGameplayControl : public engine::Behaviour {
public:
    static inline engine::Ref<OneLineGameplayControl> instance;
    static constexpr int kPreloadedCells = 100;

    std::string blockPrefap = "OneLineBlock";                  // the cell template
    std::vector<engine::Ref<OneLineBlock>> listBlocks;         // every cell, in id order
    std::vector<engine::Ref<OneLineBlock>> hintList;           // open cells in solution order
    std::vector<engine::Ref<OneLineBlock>> listCurrentBlocks;  // the drawn stroke, start to head
    engine::Ref<OneLineBlock> currentBlock;                    // the head of the stroke
    std::vector<GameElementColorType> listBlockColorType{
        GameElementColorType::BEGINNER_COLOR, GameElementColorType::MEDIUM_COLOR,
        GameElementColorType::EXPERT_COLOR,   GameElementColorType::MASTER_COLOR,
        GameElementColorType::COLOR_1,        GameElementColorType::COLOR_2,
        GameElementColorType::COLOR_3,        GameElementColorType::COLOR_4};
    GameElementColorType currentBlockColorType = GameElementColorType::BEGINNER_COLOR;
    // The level editor's empty board, built instead of a level when the switch is set.
    bool isLevelEditor = false;
    int boardW = 5, boardH = 5;
    // A level with no readable text: no board; the play window goes back to the packs after its pause.
    std::function<void()> onLevelMissing;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts OnelineGame::GameManager::currentLevel of the current pack: colour, board and camera.
    void StartNewGame();
    // The board of a level text; false (reported, no board) for a text that cannot make one.
    bool BuildBoard(const std::string& text, const std::string& source = "level text");
    void BuildEmptyBoard(int width, int height);
    void CalcCamera(int col, int row);
    void ClearBoard();
    void DrawLevelColor();
    // The level number the board loads for the counter: past the pack's end, a random earlier level.
    static int LevelToLoad(int currentLevel, int levelsCount);

private:
    void SpawnCells(int width, int height);
    engine::Ref<engine::GameObject> holder_;
};
