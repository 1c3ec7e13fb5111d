#pragma once
// The block puzzle's rules: the move (press a tray shape, drag it over the board with its highlight
// and line preview, drop or return it), the outcome of a move (combo, placing score, line clears from
// the middle outward, the line score), the fit tests the trays are checked with, the goals of the
// level mode, the win, the rescue offer and the game over, and the bomb variant no flow starts.
// It receives the pointer events of the play area.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"
#include "core/sound/SoundData.h"
#include "engine/input/PointerEvents.h"
#include "games/cards_blocks/block_puzzle/Block.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"

class BlockShapeSpawner;
class GameBoardGenerator;
class ShapeInfo;
class SliderCombo;

class GamePlay : public Singleton<GamePlay>,
                 public engine::IPointerDownHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    // The goal of a level: gems (or colours) to collect, or a score to reach.
    struct TargetLevel {
        std::vector<int> numberTargetBlocks;  // still to collect, per goal id
        std::vector<int> targetBlocks;        // the goal ids
        int targetScore = -1;                 // -1: the goal is the gems
        bool operator==(const TargetLevel&) const = default;
    };
    // A found empty anchor: its fit score and the cells the shape would land on.
    struct Fit {
        int score = 999;
        std::vector<Block*> cells;
    };

    std::vector<engine::Ref<Block>> blockGrid;  // row-major
    int spaceCombo = 3;
    engine::Ref<SliderCombo> sliderCombo;
    engine::Ref<ShapeInfo> currentShape;
    engine::Ref<engine::Transform> hittingBlock;
    std::vector<engine::Ref<Block>> highlightingBlocks;
    std::string blockPlaceSound = "block_place", blockSelectSound = "block_select",
                blockNotPlacedSound = "block_return";
    std::array<std::string, 5> lineClearSounds{"line_clear_1", "line_clear_2", "line_clear_3", "line_clear_4",
                                               "line_clear_5"};
    engine::Ref<GameBoardGenerator> boardGen;
    int MoveCount = 0;
    int combo = 0;
    int lastMoveCombo = -10;
    engine::Color color = engine::Color::white();
    engine::Vector3 lastPosition;
    bool isHelpOnScreen = false;

    // Goals, rescue and the bomb.
    bool hasWon = false;
    int MaxAllowedRescuePerGame = -1;
    int MaxAllowedVideoWatchRescue = 1;
    int TotalFreeRescueDone = 0;
    int TotalRescueDone = 0;
    SpriteRef BombSprite;
    AudioClipRef slotGemSFX;  // none: the panel refreshes silently

    // Tutorial boards (level-file texts), in order.
    std::vector<std::string> dataTutorial;
    int indexTutorial = 0;

    const std::optional<TargetLevel>& targetLevel() const { return _targetLevel; }
    std::optional<TargetLevel>& targetLevelForCounting() { return _targetLevel; }
    // A different goal starts unwon.
    void SetTargetLevel(std::optional<TargetLevel> goal);

    void Start() override;

    // The move.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    bool CanPlaceShape(engine::Transform* currentHittingBlock);
    void SetHighLightImage();
    void CheckBoardStatusOnHightLight();
    void StopHighlighting();
    void SetImageToPlacingBlocks();
    void ResetCurrentShape();
    void CheckBoardStatus();
    engine::Routine BreakAllCompletedLines(std::vector<std::vector<Block*>> breakingRows,
                                           std::vector<std::vector<Block*>> breakingColumns,
                                           int placingShapeBlockCount);
    // Clears with the colour of the move that completed the line.
    engine::Routine BreakThisLine(std::vector<Block*> breakingLine, engine::Color lineColor);
    void Reset();
    // The line score of n lines cleared at once at a combo.
    static int LineScore(int lines, int combo);
    // The positions a line of n cells clears at each step, 0.05 s apart.
    static std::vector<std::vector<int>> ClearingOrder(int cells);
    static constexpr float kClearStepSeconds = 0.05f;
    static constexpr float kReturnSeconds = 0.5f;

    // Line queries.
    Block* GetBlock(int row, int column) const;
    std::vector<Block*> GetEntireRow(int rowID) const;
    std::vector<Block*> GetEntireColumn(int columnID) const;
    std::vector<Block*> GetEntireRowOnHightLight(int rowID) const;
    std::vector<Block*> GetEntireColumnOnHightLight(int columnID) const;
    std::vector<Block*> GetEntireRowForRescue(int rowID) const;
    std::vector<Block*> GetEntireColumnForRescue(int columnID) const;

    // Fit tests. A missing shape, or one without blocks, fits nowhere.
    bool CheckShapeCanPlace(const Block* placingBlock, const ShapeInfo* placingBlockShape) const;
    bool CheckShapeCanPlace(const ShapeInfo* placingBlockShape) const;
    bool CheckShapeCanPlace(const Block* placingBlock, const ShapeInfo* placingBlockShape,
                            const std::vector<Block*>& emptyBlocks) const;
    Fit GetEmptyAroundBlock(const Block* placingBlock, const ShapeInfo* placingBlockShape,
                            const std::vector<Block*>& emptyBlocks) const;
    Fit GetOptimizeLocation(const ShapeInfo* shapeInfo, const std::vector<Block*>& emptyBlocks) const;
    bool CanExistingBlocksPlaced(const std::vector<ShapeInfo*>& OnBoardBlockShapes) const;
    void DrawExistingBlocksPlaced(const std::vector<ShapeInfo*>& OnBoardBlockShapes) const;

    // Boosters.
    void RotateShape();
    void GenerationNewShape();

    // Goals, win, rescue and game over.
    bool BreakTargetBlock(int blockID);
    void UpdateTargetLevel();
    bool CheckWin();
    void ShowWin(float delayTime);
    engine::Routine ShowWinScreen(float time);
    void OnUnableToPlaceShape();
    bool isFreeRescueAvailable() const;
    bool RescueMayBeOffered() const;
    void OnRescueDone(bool isFreeRescue);
    void ExecuteRescue();
    void OnRescueDiscarded();
    void OnGameOver();
    // The bomb variant.
    void UpdateBlockCount();
    static bool PlacesBombAtMove(int moveCount);
    void PlaceAtRandomPlace();
    bool CheckRowForBombPlace(int rowIndex) const;
    void PlaceBombAtRow(int rowIndex);
    void OnBombCounterOver();

    bool InTutorial() const;
    // The tutorial.
    bool CheckForHelp();
    void ShowBasicHelp();
    void SetupTutorial();
    engine::Routine WaitShowNextTutorial();
    static constexpr float kNextTutorialSeconds = 0.75f;

private:
    std::optional<TargetLevel> _targetLevel;
    engine::Vector3 PointerWorld(const engine::PointerEventData& eventData) const;
    Block* CellAcrossGap(engine::Vector3 probe) const;
    int TotalRows() const;
    int TotalColumns() const;
    void PlaySound(const std::string& clip) const;
    void CountMoveForCombo(bool cleared);
};
