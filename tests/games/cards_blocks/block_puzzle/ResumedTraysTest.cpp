// A resumed endless game gets back the shapes its trays held when it was saved.
#include "BlockPuzzleFixture.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

namespace {

class ResumedTraysTest : public BlockPuzzleTest {};

TEST_F(ResumedTraysTest, TheSavedShapesComeBackInTheirTraysAndStayThere) {
    scene = BuildBlockPuzzleBoard({.mode = GameMode::CLASSIC, .rules = {}, .startUp = true});
    Seconds(0.5);
    scene.controller->gameMode = GameMode::CLASSIC;
    scene.controller->LoadLevel();
    Seconds(0.5);
    EmptyTrays();
    Put(shape_ids::kH3, 0);
    Put(shape_ids::kV3, 1);
    Put(shape_ids::kSquare2, 2);
    scene.progress->SaveGame();
    EmptyTrays();

    scene.controller->LoadLevel();
    Seconds(1);  // past the refill that a save without shapes would get
    ASSERT_NE(InTray(0), nullptr);
    ASSERT_NE(InTray(1), nullptr);
    ASSERT_NE(InTray(2), nullptr);
    EXPECT_EQ(InTray(0)->ShapeID, shape_ids::kH3);
    EXPECT_EQ(InTray(1)->ShapeID, shape_ids::kV3);
    EXPECT_EQ(InTray(2)->ShapeID, shape_ids::kSquare2);
}

}  // namespace
