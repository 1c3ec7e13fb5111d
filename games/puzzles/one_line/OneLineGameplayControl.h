#pragma once
// The One Line board: the cells built from a level text, centred on the origin one unit apart, the
// camera fitted to them, and the play on it: the stroke drawn from the start cell by presses and drags,
// stepped back and cut, the solved board's win and the next level, the hints and the tutorial hand.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/helpers/InputHandler.h"
#include "engine/core/GameObject.h"
#include "games/puzzles/one_line/OneLineTypes.h"

namespace engine {
class Collider2D;
}  // namespace engine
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

    static constexpr int kHitBufferSize = 10;
    static constexpr int kPulseMilliseconds = 40;  // the haptic pulse after each change of the stroke
    static constexpr float kIdleBeforePulse = 5;   // seconds without a press before the hint button pulses
    engine::Ref<InputHandler> inputHandler;        // the press relay over the board's area
    std::array<engine::Collider2D*, kHitBufferSize> hitResult{};
    bool isDraging = false;
    engine::Ref<engine::GameObject> finger;  // the tutorial hand
    int hintCount = 0;                       // hints used in this level
    int hintStep = 3;                        // path steps each hint reveals
    float timeShowHints = 0;
    bool isPlayingHints = false;
    bool isPauseHints = false;
    int step = 0;    // completed steps of the hint button's pulse
    int numWin = 0;  // wins toward the next star in the Beginner and Medium packs, for this visit

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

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

    void HandlePointerDown(const PointerEventData& pointerEventData);
    void HandleDrag(const PointerEventData& pointerEventData);
    void HandlePointerUp(const PointerEventData& pointerEventData);
    // Whether a cell is under the pointer; `chosen` is the index in hitResult of the cell taken.
    bool RaycastBlock(const PointerEventData& pointerEventData, int& chosen);
    // Among the first `count` hits, the cell whose centre is nearest the head's (a tie to the later hit);
    // -1 when none is a cell.
    int ChooseHit(std::span<engine::Collider2D* const> hits) const;
    // The solved board: the win, its sequence and, 2 s on, the next level. `actWin` may be empty.
    void CheckWin(const std::function<void()>& actWin);
    // Reveals the solution from the start, hintStep more cells at each hint of the level.
    void Hint();
    void ShowFinger();
    void HideFinger();
    void OnStepCompleteScaleHints();
    // The next level after a win: stars, the ad, the counter stored and the level started.
    void ShowWinPopup();
    // True from the win until the next level starts.
    bool IsWinPending() const { return winPending_; }
    // The due advance run now (the win overlay's Next), the delayed one cancelled.
    void ShowWinPopupNow();
    int OpenCellsLeft() const;

private:
    void SpawnCells(int width, int height);
    // Cases of a press on `hit`: false when nothing changes.
    bool StepBack(OneLineBlock* hit);
    bool Cut(OneLineBlock* hit);
    bool Extend(OneLineBlock* hit);
    void BecomeHead(OneLineBlock* hit);
    OneLineBlock* CellAt(int chosen) const;
    engine::Routine WinSequence();
    void UpdateHintPulse();
    void MoveFinger();

    engine::Ref<engine::GameObject> holder_;
    engine::RoutineHandle winPopupDue_;
    bool winPending_ = false;
    float fingerTime_ = 0;
};
