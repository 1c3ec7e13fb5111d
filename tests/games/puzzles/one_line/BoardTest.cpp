/*
 * Exercises the board alone, without the master scene: building it from a level text, fitting the
 * camera, pooling its cells, colouring them and choosing levels. The fixture supplies the camera,
 * the colour manager and the game types, and each test then makes a board that is woken once and
 * put away. A level text gives the columns, the rows and then the cell ids of the solution path,
 * beginning with the start cell. Cells come from a shared pool and go back to it when the board is
 * cleared, rebuilt or deactivated, so the tests can follow them by the pool's idle count.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "games/puzzles/one_line/GameColorManager.h"
#include "games/puzzles/one_line/OneLineBlock.h"
#include "games/puzzles/one_line/OneLineConfig.h"
#include "games/puzzles/one_line/OneLineFixture.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OneLinePool.h"

using OneLine = OnelineGame::GameManager;

namespace {

class OneLineBoardTest : public OneLineTest {
protected:
    void SetUp() override {
        OneLineTest::SetUp();
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        const OneLineConfig config = OneLineConfig::Load();
        auto* colorObject = engine::GameObject::Create("GameColorManager");
        engine::GameObject::Create("holder");
        {
            // The colour modes and the chosen mode are filled in while the build scope is open,
            // before a board or a tinted element asks for a colour.
            engine::BuildScope scope;
            colors = colorObject->AddComponent<GameColorManager>();
            colors->listColorModeDefine = config.listColorModeDefine;
            colors->colorModeID = config.colorModeID;
        }
        OneLine::gameTypeConfig = std::make_shared<GameTypeConfig>(config.gameTypeConfig);
    }
    // The board woken (its cells preloaded) and then put away, as the play window leaves it closed.
    OneLineGameplayControl* MakeBoard() {
        engine::GameObject* object = engine::GameObject::Create("OneLineGameplay");
        board = object->AddComponent<OneLineGameplayControl>();
        object->SetActive(false);
        return board;
    }
    // Ids come in board order, row by row, and not in the order of the solution path.
    std::vector<int> OpenIds() const {
        std::vector<int> ids;
        for (const auto& cell : board->listBlocks)
            if (!cell->isWall()) ids.push_back(cell->id);
        return ids;
    }

    engine::Camera* camera = nullptr;
    GameColorManager* colors = nullptr;
    OneLineGameplayControl* board = nullptr;
};

}  // namespace

TEST_F(OneLineBoardTest, ALevelTextBuildsItsCellsCentredWithTheStartFilledAndMarked) {
    MakeBoard();
    // Three columns and two rows, with the path 0, 1, 2, 5, 4, 3. An id is row times columns plus
    // column, so id 5 is row 1, column 2.
    ASSERT_TRUE(board->BuildBoard("3,2,0,1,2,5,4,3"));
    ASSERT_EQ(board->listBlocks.size(), 6u);
    const struct {
        const char* name;
        float x, y;
    } expected[] = {{"block_0_0", -1, 0.5f},  {"block_0_1", 0, 0.5f},  {"block_0_2", 1, 0.5f},
                    {"block_1_0", -1, -0.5f}, {"block_1_1", 0, -0.5f}, {"block_1_2", 1, -0.5f}};
    for (int id = 0; id < 6; ++id) {
        const OneLineBlock& cell = *board->listBlocks[id];
        SCOPED_TRACE(expected[id].name);
        EXPECT_EQ(cell.id, id);
        EXPECT_EQ(cell.gameObject()->name, expected[id].name);
        EXPECT_FLOAT_EQ(cell.transform()->position().x, expected[id].x);
        EXPECT_FLOAT_EQ(cell.transform()->position().y, expected[id].y);
        EXPECT_FALSE(cell.isWall());
        EXPECT_EQ(cell.isFilled(), id == 0);
        EXPECT_EQ(cell.startBlockDot->activeSelf(), id == 0);
        EXPECT_FALSE(cell.objBlockEnd->activeSelf());
        EXPECT_EQ(cell.nextBlock(), nullptr);
    }
    EXPECT_EQ(board->currentBlock.get(), board->listBlocks[0].get());
    // The player's stroke already holds the start cell before the first move.
    ASSERT_EQ(board->listCurrentBlocks.size(), 1u);
    ASSERT_EQ(board->hintList.size(), 6u);
    // The hint list keeps the path's order, so its fourth entry is cell 5 and not cell 3.
    EXPECT_EQ(board->hintList[3]->id, 5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);  // 3 * 1920 / 2160 = 2, plus 1
}

TEST_F(OneLineBoardTest, UnlistedCellsAreWallsAndShowTheirWall) {
    MakeBoard();
    ASSERT_TRUE(board->BuildBoard("3,3,0,1,2,5,4"));
    // Cells 3, 6, 7 and 8 are missing from the path and become walls. The path visits 5 before 4,
    // but the open ids are listed in board order.
    EXPECT_EQ(OpenIds(), (std::vector<int>{0, 1, 2, 4, 5}));
    for (const auto& cell : board->listBlocks) {
        EXPECT_EQ(cell->wallRender->gameObject()->activeSelf(), cell->isWall()) << cell->id;
        EXPECT_EQ(cell->fillObj->activeSelf(), cell->isFilled()) << cell->id;
    }
}

TEST_F(OneLineBoardTest, TheCameraSizeIsTheRowsOfATallBoardAndTheTruncatedQuotientOtherwise) {
    MakeBoard();
    // A board with more rows than columns takes its row count whatever the screen: 4 by 7 gives 7
    // on all three screens. Otherwise the size is columns times height over twice the width, cut
    // to a whole number, plus 1. For 5 by 5 on 1080 by 1920 that is 9600 / 2160, about 4.4, cut to
    // 4, so 5.
    const struct {
        int col, row, screenWidth, screenHeight;
        float size;
    } cases[] = {
        {3, 2, 1080, 1920, 3},  // 5760 / 2160 = 2
        {5, 5, 1080, 1920, 5},  // 9600 / 2160 = 4
        {7, 7, 1080, 1920, 7},  // 13440 / 2160 = 6
        {4, 7, 1080, 1920, 7}, {4, 7, 1920, 1080, 7},
        {4, 7, 100, 3000, 7},  {6, 6, 1920, 1080, 2},  // 6480 / 3840 = 1
    };
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        board->CalcCamera(c.col, c.row);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size)
            << c.col << " x " << c.row << " on " << c.screenWidth;
    }
}

TEST_F(OneLineBoardTest, ABadTextBuildsNoBoardAndLeavesNoHead) {
    MakeBoard();
    // A good board comes first, so the first bad text has cells to clear away and an empty list is
    // not just the starting state.
    ASSERT_TRUE(board->BuildBoard("3,2,0,1,2,5,4,3"));
    // In turn: a cell id beyond the six cells of a 3 by 2 board, no start cell, a column count
    // that is not a number, and a board of no size.
    for (const char* text : {"3,2,0,9", "3,2", "a,2,0", "0,0,0"}) {
        logs.clear();
        EXPECT_FALSE(board->BuildBoard(text, "Level_9.txt")) << text;
        EXPECT_TRUE(board->listBlocks.empty()) << text;
        EXPECT_TRUE(Logged("Level_9.txt: ")) << Logs();
    }
}

TEST_F(OneLineBoardTest, TheBoardPreloadsItsCellsAndReusesThemLevelAfterLevel) {
    MakeBoard();
    EXPECT_EQ(OnelineGame::SimplePool::IdleCount(OneLineBlock::kTemplate), 100);
    ASSERT_TRUE(board->BuildBoard("3,2,0,1,2,5,4,3"));
    // Six of the hundred preloaded cells are in use. Rebuilding has to return these six before
    // taking new ones, which is why the same copies come back.
    EXPECT_EQ(OnelineGame::SimplePool::IdleCount(OneLineBlock::kTemplate), 94);
    std::set<OneLineBlock*> first;
    for (const auto& cell : board->listBlocks) first.insert(cell.get());
    ASSERT_TRUE(board->BuildBoard("3,2,0,1,2,5,4,3"));
    for (const auto& cell : board->listBlocks) EXPECT_TRUE(first.contains(cell.get()));  // the same copies
    // The board needs 121 cells, so the hundred pooled ones run out and 21 more are made. The
    // extra ones stay in the pool afterwards, and clearing leaves 121 idle.
    ASSERT_TRUE(board->BuildBoard("11,11,0"));  // more than were preloaded: new copies made
    EXPECT_EQ(board->listBlocks.size(), 121u);
    EXPECT_EQ(OnelineGame::SimplePool::IdleCount(OneLineBlock::kTemplate), 0);
    board->ClearBoard();
    EXPECT_EQ(OnelineGame::SimplePool::IdleCount(OneLineBlock::kTemplate), 121);

    engine::GameObject* foreign = engine::GameObject::Create("stray");
    // An object that did not come from the pool is not kept for reuse: it is reported and marked
    // for destruction.
    OnelineGame::SimplePool::Despawn(foreign);
    EXPECT_TRUE(Logged("Object 'stray' wasn't spawned from a pool. Destroying it instead.")) << Logs();
    EXPECT_TRUE(foreign->IsDestroyPending());
}

TEST_F(OneLineBoardTest, ChangingTheColourModeWrapsAndRecoloursCellsAndTintedElements) {
    MakeBoard();
    ASSERT_TRUE(board->BuildBoard("3,2,0,1,2,5,4,3"));
    auto* tinted = engine::GameObject::Create("title");
    auto* sprite = tinted->AddComponent<engine::SpriteRenderer>();
    auto* colorUI = tinted->AddComponent<ColorUI>();
    colorUI->type = GameElementColorType::TITLE_TEXT;
    engine::Runtime::StepFrames(1);
    const int modes = static_cast<int>(colors->listColorModeDefine.size());
    ASSERT_GE(modes, 2);
    // One press for each mode, so the last one wraps round to mode 0. With two modes the ids are 1
    // and then 0.
    for (int press = 1; press <= modes; ++press) {
        colors->ChangeColor();
        EXPECT_EQ(colors->colorModeID, press % modes);
        const auto& mode = colors->listColorModeDefine[press % modes];
        // Looks the expected colour up in the mode's own list, with white for a type that is not
        // listed, so the check does not lean on the manager's lookup.
        const auto colorOf = [&mode](GameElementColorType type) {
            for (const auto& module : mode.listColorModule)
                if (module.type == type) return module.color;
            return engine::Color::white();
        };
        EXPECT_EQ(board->listBlocks[4]->cellDark->color, colorOf(GameElementColorType::GP_CELL));
        EXPECT_EQ(board->listBlocks[4]->blockShadow->color, colorOf(GameElementColorType::BACKGROUND));
        EXPECT_EQ(sprite->color, colorOf(GameElementColorType::TITLE_TEXT));
        EXPECT_EQ(camera->backgroundColor, colorOf(GameElementColorType::BACKGROUND));
    }
    // The presses ended on mode 0, so emptying its list leaves the active mode without any colour,
    // and the lookup must fall back to white.
    colors->listColorModeDefine[0].listColorModule.clear();
    EXPECT_EQ(colors->GetColor(GameElementColorType::COLOR_5), engine::Color::white());
}

TEST_F(OneLineBoardTest, ALevelTakesOneOfTheEightColoursAndItsMarkersTheDarkTone) {
    MakeBoard();
    std::set<GameElementColorType> drawn;
    // Enough draws to meet all eight colours: if they are equally likely, the chance of missing a
    // given one is 7/8 to the power of 200, far below one in a billion.
    for (int i = 0; i < 200; ++i) {
        board->DrawLevelColor();
        drawn.insert(board->currentBlockColorType);
    }
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_FALSE(drawn.contains(GameElementColorType::COLOR_5));
    ASSERT_TRUE(board->BuildBoard("3,2,0,1,2,5,4,3"));
    // Read after the board is built, so it is the colour type the cells were given.
    const engine::Color c = colors->GetColor(board->currentBlockColorType);
    const OneLineBlock& start = *board->listBlocks[0];
    EXPECT_EQ(start.blockSurface->color, c);
    EXPECT_EQ(start.startBlockDotSprite->color, OneLine::GetDarkColor(c));
    EXPECT_EQ(start.whiteLine->color, OneLine::GetDarkColor(c));
}

TEST_F(OneLineBoardTest, StartingALevelReadsThePackLevelAndAMissingOneBuildsNothing) {
    MakeBoard();
    bool missing = false;
    board->onLevelMissing = [&missing] { missing = true; };
    // The game data is loaded first, then the pack and level are named through shared static
    // state, which is where StartNewGame finds what to build.
    OneLine::LoadGameData("OneLine");
    OneLine::currentPackName = "Beginner";
    OneLine::currentLevel = 1;
    board->StartNewGame();
    EXPECT_EQ(board->listBlocks.size(), 9u);  // the first level is 3 x 3
    EXPECT_FALSE(missing);

    // The board still holds nine cells here, so this also shows that a missing level clears the
    // old board and does not leave it on screen.
    OneLine::currentPackName = "NoSuchPack";
    board->StartNewGame();
    EXPECT_TRUE(board->listBlocks.empty());
    EXPECT_TRUE(missing);

    // Past the pack's end the counter goes on and the board repeats one of the later levels.
    for (int i = 0; i < 50; ++i) {
        // For a pack of 30, levels 31 to 80 are asked for, and each must map to a level from 20 to
        // 29. Level 30 is still inside the pack and is returned unchanged.
        const int level = OneLineGameplayControl::LevelToLoad(31 + i, 30);
        EXPECT_GE(level, 20);
        EXPECT_LT(level, 30);
    }
    EXPECT_EQ(OneLineGameplayControl::LevelToLoad(30, 30), 30);
}

TEST_F(OneLineBoardTest, TheLevelEditorBuildsAnEmptyOpenBoardAndDeactivationReturnsTheCells) {
    MakeBoard();
    board->isLevelEditor = true;
    // The size and the editor flag are set while the object is inactive, because activating it is
    // what builds the board.
    board->boardW = 4;
    board->boardH = 6;
    board->gameObject()->SetActive(true);
    ASSERT_EQ(board->listBlocks.size(), 24u);
    EXPECT_EQ(OpenIds().size(), 24u);
    // The last of the 24 ids, 23, is 5 times 4 plus 3: row 5, column 3.
    EXPECT_EQ(board->listBlocks[23]->gameObject()->name, "block_5_3");
    EXPECT_EQ(OneLine::gameState, OnelineGame::GameState::PLAYING);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    board->gameObject()->SetActive(false);
    EXPECT_TRUE(board->listBlocks.empty());
    // The 24 cells are back with the 76 that stayed idle.
    EXPECT_EQ(OnelineGame::SimplePool::IdleCount(OneLineBlock::kTemplate), 100);
}
