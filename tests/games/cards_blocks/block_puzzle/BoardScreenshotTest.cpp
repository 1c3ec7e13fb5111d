// The play field drawn offscreen: the board with a stored game on it, a shape lifted over it with its
// highlight and line preview, and the trays. SEROLIN_KEEP_SHOTS=DIR keeps the pictures for a look.
#include <cstdlib>
#include <filesystem>

#include "BlockPuzzleFixture.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "support/Sandbox.h"
#include "support/Shots.h"

namespace {

class BoardScreenshotTest : public BlockPuzzleTest {
protected:
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(kScreenWidth, kScreenHeight));
        // The canvases above the world, as the app draws them.
        engine::Renderer::AddScreenLayer(0,
                                         [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
    }
    engine::OffscreenPainter& Shoot(const std::string& name) {
        engine::Renderer::Render();
        test_support::SaveShot(dir.Path(), name);
        return *engine::Renderer::offscreen();
    }
    // The pixel at a cell's middle (screen pixels, from the bottom left).
    engine::Color32 PixelOf(engine::OffscreenPainter& painter, int row, int column) {
        const engine::Vector2 at = ScreenOfWorld(Cell(row, column)->transform()->position());
        return painter.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    test_support::TempDir dir{"block-puzzle-shots"};
};

TEST_F(BoardScreenshotTest, TheBoardTraysAndALiftedShapeWithItsHighlightAndLinePreview) {
    Build(GameMode::CLASSIC);
    std::vector<std::string> rows{
        "1,2,3,4,5,6,-1,-1", "-1,-1,7,7,-1,-1,-1,-1", "", "", "", "-1,-1,-1,-1,-1,-1,-1,4",
        "5,5,5,5,5,5,-1,-1", "3,3,3,3,3,3,-1,-1"};
    auto stored = Stored(rows, 120, 9);
    stored->shapeInfo = "10,-1,3";
    StartBlockPuzzleGame(scene, GameMode::CLASSIC, stored);
    Seconds(0.5);
    Put(shape_ids::kT, 1);
    auto& board = Shoot("block_puzzle_board");
    const ShapeThemeData& theme = *scene.spawner->shapeThemeData;
    EXPECT_EQ(PixelOf(board, 0, 0), engine::Color32::From(theme.GetSpriteCurrentTheme(1)->color));
    EXPECT_EQ(PixelOf(board, 5, 7), engine::Color32::From(theme.GetSpriteCurrentTheme(4)->color));
    EXPECT_NE(PixelOf(board, 3, 3), PixelOf(board, 0, 0)) << "an empty cell shows the board";

    // The square lifted over (6, 6): it would complete rows 6 and 7, whose cells preview its colour.
    DragToCell(0, 6, 6, /*release=*/false);
    auto& lifted = Shoot("block_puzzle_drag");
    const ShapeInfo* square = scene.gamePlay->currentShape.get();
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(Cell(6, 0)->isTry);
    EXPECT_EQ(PixelOf(lifted, 6, 0),
              engine::Color32::From(theme.GetSpriteCurrentTheme(square->shapeBlockID)->color));
    PointerAt(TrayPoint(0), false);
}

}  // namespace
