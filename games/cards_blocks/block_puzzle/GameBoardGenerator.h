#pragma once
// Builds the grid once per scene (cells of 56 UI units, 5 apart, centred on the board's parent) and
// fills it from a stored board.
#include <functional>
#include <memory>
#include <string>

#include "core/helpers/Singleton.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

class GameBoardGenerator : public Singleton<GameBoardGenerator> {
public:
    using CellTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;

    int TotalRows = 8;
    int TotalColumns = 8;
    int blockSpace = 5;
    engine::Ref<engine::Transform> BoardContent;
    CellTemplate emptyBlockTemplate = BuildCell;
    int startPosx = 0, startPosy = 0;
    int blockWidth = 56, blockHeight = 56;
    int cellIndex = 0;
    float BlockSize = 1;
    engine::Ref<GameProgressManager> gameProgressManager;
    std::shared_ptr<PreviousSessionData> previousSessionData;

    void Start() override;

    // The cells, then LoadDataLevel.
    void GenerateBoard();
    // Only the cells, every one empty.
    void BuildCells();
    engine::GameObject* GenerateNewBlock(int rowIndex, int columnIndex);
    void SetupSessionBoard();
    GamePlay::TargetLevel GetTargetLevel() const;
    // Loads a game into the built board: the saved game of the mode, a level, a preset or nothing.
    void LoadDataLevel();
    static inline const std::string kTargetBannerName = "Target-Level";
    // The level-start goal banner from the screen stack, under the board; none when it cannot be made.
    engine::GameObject* SpawnTargetBanner();

    // The cell template: a Block on a UI rectangle with a box collider, its image the first child, then
    // the gem, the glow, the break particles and the bomb counter.
    static engine::GameObject* BuildCell(engine::Transform* parent);
    // An item of a stored row or goal list; text that is not a number reads as 0.
    static int ReadStoredNumber(const std::string& item);
    static std::vector<int> ReadStoredList(const std::string& text);
};
