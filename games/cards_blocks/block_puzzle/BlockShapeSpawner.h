#pragma once
// Refills the trays below the board: two refills of every five fit shapes to the board's holes, the
// others deal from a weighted, shuffled pool of shapes that fit somewhere. After every refill, turn and
// placement it checks the trays: shapes that fit nowhere are locked, and the win check, the rescue or
// the game over follows.
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"
#include "games/cards_blocks/block_puzzle/Block.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"
#include "games/cards_blocks/block_puzzle/ShapeBlockList.h"
#include "games/cards_blocks/block_puzzle/ShapeInfo.h"
#include "games/cards_blocks/block_puzzle/ShapeThemeData.h"

class BlockShapeSpawner : public Singleton<BlockShapeSpawner> {
public:
    struct SuitableShape {
        ShapeInfo* shapeInfo = nullptr;
        int emptyAroundBlocks = 999;
    };

    float scaleBegin = 0.5f;
    bool keepFilledAlways = false;
    bool showSuggestAI = false;
    std::shared_ptr<const ShapeThemeData> shapeThemeData;
    std::shared_ptr<ShapeBlockList> shapeBlockList;       // the endless mode's
    std::shared_ptr<ShapeBlockList> shapeBlockList_Plus;  // the level mode's
    std::shared_ptr<ShapeBlockList> ActiveShapeBlockModule;
    std::vector<engine::Ref<engine::Transform>> ShapeContainers;
    std::vector<engine::Ref<ShapeInfo>> shapeInfors;
    std::vector<engine::Ref<engine::GameObject>> iconsX;
    std::vector<int> shapeBlockProbabilityPool;
    int shapeBlockPoolCount = 1;
    std::vector<std::vector<Block*>> emptyAreaBlocks;
    std::vector<Block*> emptyBlocks;
    int seasion = 0;

    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideFrom = 800;
    static constexpr float kCheckDelaySeconds = 0.2f;

    void Start() override;

    // The list follows the mode of the game being set up.
    void ChooseList(GameMode mode);
    void SetupLevel();
    void ClearShapeContainers();
    void FillShapeContainer();
    void FillNewShapeContainer();
    void SetupPreviousSessionShapes(const std::string& trayText);
    ShapeInfo* CreateShapeWithID(engine::Transform* shapeContainer, int shapeID);
    void CreateShapeBlockProbabilityList();
    void AddShapeInProbabilityPool(int blockID, int probability);
    bool AddSuitableShapeToContainer(engine::Transform* shapeContainer);
    void AddRandomShapeToContainer(engine::Transform* shapeContainer);
    void CreateShapeWithAI();
    ShapeInfo* SpawnShape(const ShapeInfo* shapeTemplate, engine::Transform* shapeContainer);
    void UpdateShapeInfor();
    void CheckOnBoardShapeStatus();
    void RotateShapes();
    std::string GetAllOnBoardShapeNames() const;
    void ReorderShapes();
    engine::Color GetColorByID(int id) const;
    void ShowIcon(int index, bool isShow);
    void UpdateIcons();
    void ResetPosition(ShapeInfo* currentShape);
    void UpdateEmptyAreaBlocks();

    // The shape resting in a tray (null when it is empty).
    static ShapeInfo* ShapeIn(const engine::Transform* shapeContainer);
    // The fitted picks of the last fitted refill, in the order they went to the trays.
    std::vector<SuitableShape> lastSuitableShapes;

private:
    engine::Routine FillAfter(float seconds);
    engine::Routine CheckAfter(float seconds);
    engine::RoutineHandle checking_;
};

// Exchange sort of the fitted picks by fit score (lower first).
namespace Extentions {
void SortShape(std::vector<BlockShapeSpawner::SuitableShape>& shapes);
}
