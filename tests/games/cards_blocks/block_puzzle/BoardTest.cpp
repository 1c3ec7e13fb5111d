// The board: its layout and names, a stored board filling it, the cells' looks and their clear.
#include <nlohmann/json.hpp>

#include "BlockPuzzleFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

class BoardTest : public BlockPuzzleTest {};

// Columns run right and rows run down from the top left cell, so cell (2, 5) sits at x = -213 +
// 305 = 92 and y = 213 - 122 = 91.
TEST_F(BoardTest, AnEightByEightBoardStartsAtMinus213And213WithCells61ApartAndNamedByRowAndColumn) {
    Build();
    EXPECT_EQ(scene.board->startPosx, -213);
    EXPECT_EQ(scene.board->startPosy, 213);
    ASSERT_EQ(scene.gamePlay->blockGrid.size(), 64u);
    EXPECT_EQ(scene.board->cellIndex, 64);
    Block* cell = Cell(2, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject()->name, "Block-2-5");
    EXPECT_EQ(scene.gamePlay->blockGrid[2 * 8 + 5].get(), cell);  // row-major
    const engine::Vector2 at = engine::ui::GetRectTransform(cell->gameObject())->anchoredPosition();
    EXPECT_EQ(at.x, -213 + 5 * 61);
    EXPECT_EQ(at.y, 213 - 2 * 61);
    // One past the last row and one before the first column: both give null instead of wrapping
    // into a neighbouring row of the flat list.
    EXPECT_EQ(Cell(8, 0), nullptr);
    EXPECT_EQ(Cell(0, -1), nullptr);
}

TEST_F(BoardTest, TheCellsCollidersAnswerAWorldPointQueryWhereTheCellIsDrawn) {
    Build();
    Block* cell = Cell(2, 5);
    const engine::Vector3 centre = cell->transform()->position();
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({centre.x, centre.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetComponent<Block>(), cell);
    // The neighbour is 61 UI units away: one cell of 56 plus the gap, in world units.
    const float perPixel = scene.canvas->WorldUnitsPerReferencePixel();
    EXPECT_NEAR(Cell(2, 6)->transform()->position().x - centre.x, 61 * perPixel, 1e-4f);
    // Halfway to the neighbour. A 56-wide cell ends 28 from its centre and the next begins at 61 -
    // 28 = 33, so 30.5 falls in the gap and must hit neither collider.
    engine::Collider2D* gap = engine::Physics2D::OverlapPoint({centre.x + 30.5f * perPixel, centre.y});
    EXPECT_EQ(gap, nullptr);
}

struct StoredRowsCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> filled;  // (row, column) with id 3
    // Filled cells on the whole board, including those the test filled beforehand, not just the
    // ones listed above.
    int expectedFilled;
};

class StoredRowsTest : public BoardTest, public ::testing::WithParamInterface<StoredRowsCase> {};

TEST_P(StoredRowsTest, AStoredBoardFillsWhatItNamesAndLeavesTheRest) {
    Build();
    // Row 1 and column 7 start filled: a stored board leaves alone what it does not reach.
    FillRow(1, {}, 5);
    // With row 1 this makes nine filled cells before the stored board is applied. They have id 5,
    // so they cannot be mistaken for the stored 3s.
    Fill(7, 7, 5);
    // The fills have to come before this call, since the test is about what loading a stored board
    // does to cells already filled.
    Play(GameMode::CLASSIC, Stored(GetParam().rows, 12, 4));
    EXPECT_EQ(FilledCount(), GetParam().expectedFilled);
    for (auto [row, column] : GetParam().filled) {
        EXPECT_TRUE(Cell(row, column)->isFilled) << row << "," << column;
        EXPECT_EQ(Cell(row, column)->blockID, 3);
    }
    EXPECT_EQ(scene.score->Score, 12);
    EXPECT_EQ(scene.gamePlay->MoveCount, 4);
}

// The sums add up the stored cells, what is left of row 1 and the corner cell (7, 7). In "short"
// row 1 is emptied, giving 2 + 1 = 3; in "long" it is never reached and keeps its 8, giving 2 + 8
// + 1 = 11; in "not numbers" it loses one cell, giving 1 + 7 + 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredRowsTest,
    ::testing::Values(
        // Row 0 shorter than the grid: its first two cells only; row 1 emptied by its zeros.
        StoredRowsCase{"short", {"3,3", "0,0,0,0,0,0,0,0"}, {{0, 0}, {0, 1}}, 2 + 1},
        // A longer row ignores its extra items.
        StoredRowsCase{"long", {"3,-1,-1,-1,-1,-1,-1,3,3,3"}, {{0, 0}, {0, 7}}, 2 + 8 + 1},
        // Text that is not a number empties its cell (row 1's first cell).
        StoredRowsCase{"not numbers", {"3,x", "abc,5,5,5,5,5,5,5"}, {{0, 0}}, 1 + 7 + 1},
        // Rows beyond the grid are ignored.
        StoredRowsCase{
            "beyond", {"", "5,5,5,5,5,5,5,5", "", "", "", "", "", "3", "3,3,3", "3"}, {{7, 0}}, 8 + 1 + 1}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in a parameter name, so "not numbers" becomes
        // "not_numbers".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(BoardTest, AnIdAboveNineShowsThePlainBlockUnderItsGemAndTenKeepsItsSprite) {
    Build();
    const ShapeThemeData& theme = *scene.spawner->shapeThemeData;
    Block* cell = Cell(0, 0);
    cell->ConvertToFilledBlock(4);
    EXPECT_EQ(cell->blockImage->currentSprite(), theme.GetSpriteCurrentTheme(4));
    // Id 10 changes the cell's id but not its picture, so the sprite of 4 from the step before is
    // still there.
    cell->ConvertToFilledBlock(10);
    EXPECT_EQ(cell->blockImage->currentSprite(), theme.GetSpriteCurrentTheme(4)) << "10 keeps what it shows";
    EXPECT_EQ(cell->blockID, 10);
    // An id above 10 uses two images: the block takes sprite 10 and the gem on top takes the id's
    // own sprite.
    cell->ConvertToFilledBlock(12);
    EXPECT_EQ(cell->blockImage->currentSprite(), theme.GetSpriteCurrentTheme(10));
    EXPECT_EQ(cell->gem->currentSprite(), theme.GetSpriteCurrentTheme(12));
    // A fresh cell, so the sprite of 6 can only come from the first highlight; highlighting with
    // 10 keeps it, just as filling with 10 does.
    Block* highlighted = Cell(1, 1);
    highlighted->SetHighlightImage(6);
    highlighted->SetHighlightImage(10);
    EXPECT_EQ(highlighted->blockImage->currentSprite(), theme.GetSpriteCurrentTheme(6));
    EXPECT_FALSE(highlighted->isFilled) << "a highlight is only a look";
    EXPECT_EQ(highlighted->blockImage->color, highlighted->hightLightColor);
}

// Game rules can count on the cell being free as soon as ClearBlock returns, while the picture
// takes some frames more to go.
TEST_F(BoardTest, AClearedCellIsEmptyInTheDataAtOnceWhileItsShrinkAndFadePlay) {
    Build();
    Play(GameMode::CLASSIC);
    Block* cell = Cell(3, 3);
    cell->ConvertToFilledBlock(5);
    cell->ClearBlock(engine::Color::white());
    EXPECT_FALSE(cell->isFilled);
    EXPECT_EQ(cell->blockID, -1);
    EXPECT_TRUE(cell->blockImage->HasSprite()) << "still shrinking";
    EXPECT_TRUE(cell->breakParticle->isPlaying());
    // The particles carry the old id, 5, although blockID already reads -1, so the clear has to
    // pick their sprite from what the cell held before.
    EXPECT_EQ(cell->breakParticle->sprite, "block_puzzle/5");
    Seconds(0.3);
    EXPECT_FALSE(cell->blockImage->HasSprite());
    // The shrink ends by putting the scale back to 1; otherwise the next block placed here would
    // be drawn shrunken.
    EXPECT_FLOAT_EQ(cell->blockImage->transform()->localScale().x, 1);
    // Clearing it again does nothing: the glow does not start over from nothing.
    Seconds(1.2);
    cell->ClearBlock(engine::Color::white());
    // Read with no frame in between, so a glow that had started again would be caught at its small
    // first size.
    EXPECT_FLOAT_EQ(cell->glowSprite->transform()->localScale().x, 1);
}

TEST_F(BoardTest, InTheEndlessModeAClearedGemStaysOnItsCellAndFliesNowhere) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    Block* cell = Cell(0, 0);
    cell->ConvertToFilledBlock(11);
    cell->ClearBlock(engine::Color::white());
    EXPECT_NE(cell->gem->currentSprite(), nullptr);
    const engine::Vector3 rest = cell->gem->transform()->localPosition();
    // Longer than a gem's whole flight in the level mode, so a flight started by mistake would
    // show by now.
    Seconds(1.5);
    EXPECT_EQ(cell->gem->transform()->localPosition(), rest);
}

TEST_F(BoardTest, AGemWithNoGoalIconToFlyToSkipsToItsLastStepAndTheCountWasTakenAtOnce) {
    Build(GameMode::ADVANCE);
    Play(GameMode::ADVANCE, Level({"11"}, "11", "2"));
    // Emptied after Play, so that starting the level cannot put the icons back.
    scene.goalPanel->iconTargets.clear();  // no icon anywhere
    Block* cell = Cell(0, 0);
    cell->ClearBlock(engine::Color::white());
    // Checked before any frame runs: the goal drops from 2 to 1 inside ClearBlock and does not
    // wait for the gem's animation.
    EXPECT_EQ(scene.gamePlay->targetLevel()->numberTargetBlocks[0], 1);
    Frames(1);
    EXPECT_EQ(cell->gem->currentSprite(), nullptr);
    // The gem's resting place, just in front of its block, ready for the next gem on this cell.
    EXPECT_EQ(cell->gem->transform()->localPosition(), (engine::Vector3{0, 0, -0.1f}));
}

TEST_F(BoardTest, AGemFliesToItsGoalIconAlongItsCurveAndThePanelIsRefreshedWhenItArrives) {
    Build(GameMode::ADVANCE);
    Play(GameMode::ADVANCE, Level({"12"}, "11,12", "1,1"));
    // Compared as a difference, because starting the level may already have refreshed the panel.
    const int refreshesBefore = scene.goalPanel->setTargetCalls;
    engine::Transform* icon = scene.goalPanel->GetIconTarget("12");
    ASSERT_NE(icon, nullptr);
    Block* cell = Cell(0, 0);
    cell->ClearBlock(engine::Color::white());
    const auto& theme = *scene.spawner->shapeThemeData;
    // For the flight the gem swaps its board sprite for the goal icon's picture.
    EXPECT_EQ(cell->gem->currentSprite(), theme.GetGemIcon(theme.GetSpriteCurrentTheme(12)));
    // The waits add up from the clear: at 0.5 s the gem has grown to about 1.2, at 0.85 s it is in
    // flight, by 1.25 s it has gone, and by 1.45 s the panel has been refreshed once.
    Seconds(0.5);
    EXPECT_NEAR(cell->gem->transform()->localScale().x, 1.2f, 0.05f);
    Seconds(0.35);
    const engine::Vector3 midway = cell->gem->transform()->position();
    EXPECT_FLOAT_EQ(midway.z, -1) << "the flight is at depth -1";
    Seconds(0.4);
    EXPECT_EQ(cell->gem->currentSprite(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(scene.goalPanel->setTargetCalls, refreshesBefore + 1);
    // Counts follow the order of the ids "11,12", so clearing the 12 lowers the second from 1 to 0
    // and leaves the first alone.
    EXPECT_EQ(scene.goalPanel->shownTarget->numberTargetBlocks, (std::vector<int>{1, 0}));
}

TEST_F(BoardTest, AGemIsDrawnTheSizeOfItsOwnCell) {
    Build(GameMode::ADVANCE);
    Play(GameMode::ADVANCE, Level({"-1,-1,-1", "-1,11,-1"}, "11", "1"));
    Block* cell = Cell(1, 1);
    ASSERT_NE(cell->gem->currentSprite(), nullptr);
    const engine::Vector2 gemSize = engine::ui::GetRectTransform(cell->gem->gameObject())->sizeDelta();
    const engine::Vector2 cellSize = engine::ui::GetRectTransform(cell->gameObject())->sizeDelta();
    EXPECT_EQ(gemSize, cellSize);
    // The fixed size is checked too, since the comparison above would still hold if both sizes
    // changed together.
    EXPECT_EQ(cellSize, (engine::Vector2{56, 56}));
}

// A cell cleared a moment ago and filled again by the next drop: what is placed stays drawn, even
// a gem placed while the cleared gem is still on its way to the goal panel.
struct RefillCase {
    const char* name;
    // Block ids; one above 10 is a gem.
    int cleared, placed;
    // Seconds between the clear and the new block, chosen to land in a given stage of the old
    // animation.
    double after;
};

class RefillWhileClearingTest : public BoardTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillWhileClearingTest, ABlockPlacedOnACellStillClearingStaysDrawn) {
    const RefillCase& c = GetParam();
    Build(GameMode::ADVANCE);
    Play(GameMode::ADVANCE, Level({"-1"}, "11,12", "3,3"));
    const int refreshesBefore = scene.goalPanel->setTargetCalls;
    Block* cell = Cell(0, 0);
    cell->ConvertToFilledBlock(c.cleared);
    cell->ClearBlock(engine::Color::white());
    Seconds(c.after);
    // Placed while the old clear is still running; its remaining steps must not blank, fade or
    // shrink the new block.
    cell->SetBlockImage(c.placed);
    // Long enough for every animation of the clear to finish, including a gem's flight and the
    // panel refresh after it.
    Seconds(2);
    const auto& theme = *scene.spawner->shapeThemeData;
    EXPECT_TRUE(cell->isFilled);
    EXPECT_EQ(cell->blockID, c.placed);
    EXPECT_EQ(cell->blockImage->color.a, 1);
    EXPECT_FLOAT_EQ(cell->blockImage->transform()->localScale().x, 1);
    // A gem's block shows sprite 10, while a plain colour shows its own.
    EXPECT_EQ(cell->blockImage->currentSprite(), theme.GetSpriteCurrentTheme(c.placed > 10 ? 10 : c.placed));
    if (c.placed > 10) {
        EXPECT_EQ(cell->gem->currentSprite(), theme.GetSpriteCurrentTheme(c.placed));
        EXPECT_EQ(cell->gem->transform()->localPosition(), (engine::Vector3{0, 0, -0.1f}));
    }
    if (c.cleared > 10) {
        EXPECT_EQ(scene.goalPanel->setTargetCalls, refreshesBefore + 1)
            << "the cleared gem reached the panel";
        // Both goals start at 3 and the clear takes one, leaving 2. The id 11 is first in the
        // level's list and 12 second, and placing a new gem changes neither count.
        EXPECT_EQ(scene.goalPanel->shownTarget->numberTargetBlocks[c.cleared == 11 ? 0 : 1], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Timings, RefillWhileClearingTest,
                         ::testing::Values(RefillCase{"ColourWhileShrinking", 3, 5, 0.05},
                                           RefillCase{"ColourWhileFading", 3, 5, 0.17},
                                           RefillCase{"GemOnAColourWhileShrinking", 3, 12, 0.05},
                                           RefillCase{"ColourOnAFlyingGem", 11, 4, 0.3},
                                           RefillCase{"GemOnAFlyingGem", 11, 12, 0.3},
                                           RefillCase{"GemOnAFlyingGemLate", 12, 11, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ThemeLookupsGiveNoSpriteForAnUnknownNameAndWhiteForAColourOutsideTheList) {
    Build();
    const ShapeThemeData& theme = *scene.spawner->shapeThemeData;
    EXPECT_EQ(theme.GetSpriteCurrentTheme("nothing"), nullptr);
    EXPECT_EQ(theme.GetSpriteCurrentTheme(7)->name, "7");
    EXPECT_EQ(theme.GetColor(-1), engine::Color::white());
    // The size itself is the first index past the end, so this checks the upper edge as -1 checks
    // the lower.
    EXPECT_EQ(theme.GetColor(static_cast<int>(theme.colors.size())), engine::Color::white());
    EXPECT_EQ(theme.GetGlowColor(99), engine::Color::white());
    EXPECT_NE(theme.GetColor(3), engine::Color::white());
    // A sample of twenty draws, not a proof of the range. A sprite whose name is not a number
    // makes stoi throw, which fails the test.
    for (int i = 0; i < 20; ++i) {
        const int id = std::stoi(theme.GetRandomSprite()->name);
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 7);
    }
}

TEST_F(BoardTest, TheShippedThemeHasEveryBlockGemAndIconAndABrokenOneIsReportedWithItsFileAndField) {
    const auto shipped = ShapeThemeData::Load();
    // The message is built only when the check fails, and then logs has at least one line, so
    // front() is valid.
    EXPECT_FALSE(Logged("theme.json")) << logs.front();
    for (int id = 0; id <= 16; ++id) EXPECT_NE(shipped->GetSpriteCurrentTheme(id), nullptr) << id;
    // Only ids 11 to 16 are gems, so only they need a goal icon.
    for (int id = 11; id <= 16; ++id)
        EXPECT_NE(shipped->GetGemIcon(shipped->GetSpriteCurrentTheme(id)), nullptr);
    // Eight entries cover the indexes 0 to 7, so each plain colour id finds its own entry instead
    // of the white fallback.
    EXPECT_GE(shipped->colors.size(), 8u);
    EXPECT_GE(shipped->glowColors.size(), 8u);

    // One text with four separate faults: a colour part of 2, no sprite "0", a gem "11" without an
    // icon and an unknown shape. All four must be reported, so reading has to carry on past each
    // one and still return a theme.
    const auto broken = ShapeThemeData::Read(nlohmann::json::parse(R"({
        "colors": [[1, 0, 0], [2, 0, 0]],
        "glowColors": [],
        "gemIcons": {},
        "blockThemes": [{"sprites": [{"name": "1", "shape": "Star"}, {"name": "11"}]}]
    })"),
                                             "broken.json");
    EXPECT_TRUE(Logged("broken.json: colors[1][0]"));
    EXPECT_TRUE(Logged("no sprite \"0\""));
    EXPECT_TRUE(Logged("no icon for the gem \"11\""));
    EXPECT_TRUE(Logged("unknown value \"Star\""));
    EXPECT_EQ(broken->GetColor(1), engine::Color::white()) << "the bad colour stays white";
}

}  // namespace
