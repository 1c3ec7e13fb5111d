// The play field drawn offscreen: the board with a stored game on it, a shape lifted over it with its
// highlight and line preview, and the trays. SEROLIN_KEEP_SHOTS=DIR keeps the pictures for a look.
#include <cstdlib>
#include <filesystem>

#include "BlockPuzzleFixture.h"
#include "engine/render/OffscreenPainter.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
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

// The play field's pieces a player reads at a glance, at the smallest and the largest screens: the
// goal gem on its own cell, the combo banner with its words on it, the best score without a coin-like
// disc and the coin balance with its coin.
class HudShotTest : public BoardScreenshotTest, public ::testing::WithParamInterface<engine::Vector2> {
protected:
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        const int width = static_cast<int>(GetParam().x), height = static_cast<int>(GetParam().y);
        engine::Screen::SetSize(width, height);
        engine::UISystem::SetScreenSize(width, height);
        ASSERT_TRUE(engine::Renderer::InitOffscreen(width, height));
        engine::Renderer::AddScreenLayer(0,
                                         [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
    }
    static void ScreenBox(engine::GameObject* object, float& left, float& bottom, float& right, float& top) {
        engine::Vector2 corners[4];
        engine::ui::GetRectTransform(object)->GetScreenCorners(corners);
        left = std::min(corners[0].x, corners[2].x);
        right = std::max(corners[0].x, corners[2].x);
        bottom = std::min(corners[0].y, corners[2].y);
        top = std::max(corners[0].y, corners[2].y);
    }
    static int Discs(engine::GameObject* under) {
        int discs = 0;
        for (auto* image : under->GetComponentsInChildren<engine::Image>(true))
            discs += image->shape == engine::Image::Shape::Circle ? 1 : 0;
        return discs;
    }
};

TEST_P(HudShotTest, TheGemStaysOnItsCellTheComboWordsOnTheirBannerAndOnlyTheCoinsCarryACoin) {
    Build(GameMode::ADVANCE);
    Play(GameMode::ADVANCE, Level({"-1,-1,-1", "-1,11,-1", "-1,-1,-1"}, "11", "1"));
    scene.fxCombo->Show(Cell(4, 4)->transform()->position(), 3);
    Seconds(0.4);
    const std::string size = std::to_string(static_cast<int>(GetParam().x));
    auto& shot = Shoot("block_puzzle_hud_" + size);

    // The gem: its cell's middle shows it; the neighbours' middles and the gaps towards them do not.
    const engine::Color32 gem = PixelOf(shot, 1, 1);
    EXPECT_EQ(gem, engine::Color32::From(scene.spawner->shapeThemeData->GetSpriteCurrentTheme(11)->color));
    const engine::Vector2 middle = ScreenOfWorld(Cell(1, 1)->transform()->position());
    const engine::Vector2 right = ScreenOfWorld(Cell(1, 2)->transform()->position());
    const engine::Vector2 gap = middle + (right - middle) * 0.5f;
    EXPECT_NE(shot.GetPixel(static_cast<int>(gap.x), static_cast<int>(gap.y)), gem);
    for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 0}, {1, 2}})
        EXPECT_NE(PixelOf(shot, r, c), gem) << r << "," << c;

    // The banner's words lie inside it.
    engine::GameObject* banner = scene.fxCombo->effectRect->gameObject();
    float bl, bb, br, bt;
    ScreenBox(banner, bl, bb, br, bt);
    for (const char* part : {"Title", "comboCountDisplay"}) {
        float l, b, r, t;
        ScreenBox(banner->transform()->Find(part)->gameObject(), l, b, r, t);
        EXPECT_GE(l, bl) << part;
        EXPECT_LE(r, br) << part;
        EXPECT_GE(b, bb) << part;
        EXPECT_LE(t, bt) << part;
    }

    engine::GameObject* best = scene.hud->bestScore.get();
    engine::GameObject* coins = scene.coins->CoinBalance->gameObject();
    EXPECT_EQ(Discs(best), 0) << "a disc beside the best score reads as a coin";
    EXPECT_EQ(Discs(coins), 2) << "the coin: its rim and its face";
    // The endless header, with its best score.
    StartBlockPuzzleGame(scene, GameMode::CLASSIC, Stored({"1,2,3"}, 40));
    scene.hud->ShowUIClassic();
    Seconds(0.5);
    Shoot("block_puzzle_hud_endless_" + size);
    EXPECT_TRUE(best->activeInHierarchy());
    EXPECT_TRUE(coins->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, HudShotTest,
                         ::testing::Values(engine::Vector2{540, 960}, engine::Vector2{1080, 1920}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.x)); });

}  // namespace
