// The move, driven by the pointer on the headless clock: pick-up, drag, highlight and preview, drop or
// return; the outcome with its combo, placing score, clears from the middle out and line score.
#include "BlockPuzzleFixture.h"

namespace {

// A running classic game is the starting point. Tests put known shapes in the trays, then move
// them through the pointer helpers or with Drop, and read the outcome from the game play, score
// and audio objects. Effects such as returns, clears and count-ups advance with the clock, so how
// long a test waits decides which stage it sees.
class MovesTest : public BlockPuzzleTest {
protected:
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        Build(GameMode::CLASSIC);
        Play(GameMode::CLASSIC);
    }
    // The tray's rest: where a returned shape ends up.
    static bool AtRest(const ShapeInfo* shape) {
        // The position is local to the tray, so zero means centred in it, and half size is the
        // tray's scale as against 1 while dragged. The small tolerance absorbs what rounding the
        // return movement leaves.
        const engine::Vector3 at = shape->transform()->localPosition();
        return std::fabs(at.x) < 1e-3f && std::fabs(at.y) < 1e-3f &&
               std::fabs(shape->transform()->localScale().x - 0.5f) < 1e-3f;
    }
    // One single-block move onto a cell, from a tray of its own.
    void SingleMove(int row, int column) {
        // The trays are emptied first, because a refill after an earlier move may have put another
        // shape in slot 0.
        EmptyTrays();
        Put(shape_ids::kSingle, 0);
        Drop(0, row, column);
    }
};

TEST_F(MovesTest, APickedShapeRidesOneUnitAboveTheFingerAndLightsTheCellsItWouldCover) {
    ShapeInfo* shape = Put(shape_ids::kH3, 0);
    // The pointer stays down, since the highlight exists only while the shape is held; a release
    // would turn it into a move.
    DragToCell(0, 4, 2, /*release=*/false);
    EXPECT_EQ(scene.gamePlay->currentShape.get(), shape);
    EXPECT_FLOAT_EQ(shape->transform()->localScale().x, 1) << "full size while dragged";
    EXPECT_EQ(scene.gamePlay->hittingBlock.get(), Cell(4, 2)->transform());
    ASSERT_EQ(scene.gamePlay->highlightingBlocks.size(), 3u);
    for (int c = 2; c <= 4; ++c) {
        // The highlighted cells follow the order of the shape's blocks, so columns 2, 3 and 4 sit
        // at indices 0, 1 and 2.
        EXPECT_EQ(scene.gamePlay->highlightingBlocks[static_cast<size_t>(c - 2)].get(), Cell(4, c));
        EXPECT_EQ(Cell(4, c)->blockImage->color, Cell(4, c)->hightLightColor);
        EXPECT_FALSE(Cell(4, c)->isFilled);
    }
    EXPECT_EQ(scene.audio->played.front(), scene.gamePlay->blockSelectSound);
    // The gesture ends over the shape's own tray, so no pointer is left held down and nothing is
    // placed.
    PointerAt(TrayPoint(0), true);
    PointerAt(TrayPoint(0), false);
}

struct ReturnCase {
    const char* name;
    bool filledTarget;
};

class ReturnTest : public MovesTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, ADropOffTheBoardOrOnAFilledCellReturnsTheShapeToItsTrayInHalfASecond) {
    ShapeInfo* shape = Put(shape_ids::kH3, 0);
    // Both refusals go through the same return. With the bar's first block at column 3 it covers
    // 3, 4 and 5 and meets the filled cell at 4; with it at column 7 it would need columns 8 and
    // 9, which do not exist.
    if (GetParam().filledTarget) {
        Fill(3, 4);
        DragToCell(0, 3, 3);  // the middle block would land on the filled cell
    } else {
        // Off the right edge: the shape's last block would be beyond column 7.
        DragToCell(0, 2, 7);
    }
    EXPECT_TRUE(scene.gamePlay->highlightingBlocks.empty());
    EXPECT_EQ(scene.gamePlay->currentShape.get(), nullptr);
    EXPECT_EQ(scene.gamePlay->MoveCount, 0);
    EXPECT_EQ(scene.audio->played.back(), scene.gamePlay->blockNotPlacedSound);
    // Just after the release the shape is still on its way, which proves that it travels back;
    // 0.55 s covers the half second that takes.
    EXPECT_FALSE(AtRest(shape));
    Seconds(0.55);
    EXPECT_TRUE(AtRest(shape));
    EXPECT_EQ(InTray(0), shape);
    EXPECT_EQ(FilledCount(), GetParam().filledTarget ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, ReturnTest,
                         ::testing::Values(ReturnCase{"OffTheBoard", false},
                                           ReturnCase{"OnAFilledCell", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, FourCellsCompletingARowAndAColumnInAFirstClearingMoveScore34) {
    // The second argument lists the gaps. Row 0 and column 0 are filled except for their first two
    // cells, so the square on (0,0) to (1,1) completes both, and only (1,1) lies outside them.
    FillRow(0, {0, 1});
    FillColumn(0, {0, 1});
    Put(shape_ids::kSquare2, 0);
    DragToCell(0, 0, 0);
    EXPECT_EQ(scene.gamePlay->MoveCount, 1);
    EXPECT_EQ(InTray(0), nullptr) << "the placed shape is gone";
    EXPECT_EQ(scene.score->Score, 4) << "one point per block, settled at the drop";
    EXPECT_EQ(scene.gamePlay->combo, 1);
    Seconds(0.15);
    // Two lines at combo 1 are worth 30, added a moment after the 4 points for the blocks: 4 + 30
    // = 34.
    EXPECT_EQ(scene.score->Score, 34);
    Seconds(0.5);
    EXPECT_FALSE(Cell(0, 5)->isFilled);
    EXPECT_FALSE(Cell(6, 0)->isFilled);
    EXPECT_TRUE(Cell(1, 1)->isFilled) << "the square's own cell outside the lines stays";
    EXPECT_EQ(scene.score->shownScore, 34);
}

TEST_F(MovesTest, ClearsAtMoves5And7And10And14GiveCombos1And2And3And1AndTheGaugeRuns2And1And0) {
    // Singles on cells that complete nothing, and on (0, 0) of a row otherwise full to clear it.
    const std::vector<std::pair<int, int>> quiet{{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4},
                                                 {7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}};
    // This advances on the quiet moves only. Fourteen moves less four clears leave ten, exactly
    // the cells listed, and five cells in each of rows 6 and 7 never complete a row of eight.
    size_t nextQuiet = 0;
    std::vector<int> combos;
    for (int move = 1; move <= 14; ++move) {
        // The gaps between clears are one, two and three quiet moves. The first two keep the combo
        // alive, while the third quiet move after move 10 ends it, so move 14 starts again at 1.
        const bool clears = move == 5 || move == 7 || move == 10 || move == 14;
        if (clears) {
            // The previous clear emptied row 0, so it is filled anew, all but (0,0), before each
            // clearing move.
            FillRow(0, {0});
            SingleMove(0, 0);
            combos.push_back(scene.gamePlay->combo);
        } else {
            auto [row, column] = quiet[nextQuiet++];
            SingleMove(row, column);
        }
        ASSERT_EQ(scene.gamePlay->MoveCount, move);
        if (move == 13) {
            EXPECT_EQ(scene.gamePlay->combo, 0) << "three moves without a clear end the combo";
        }
    }
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 1}));
    const auto& gauge = scene.sliderCombo->targetsSet;
    // Seven entries are needed before stepping back seven from the end; with fewer, the iterator
    // would leave the list.
    ASSERT_GE(gauge.size(), 7u);
    // Move 7 fills it (3), 8 and 9 run it down, move 10 fills it again, then 11, 12 and 13.
    EXPECT_EQ(std::vector<int>(gauge.end() - 7, gauge.end()), (std::vector<int>{3, 2, 1, 3, 2, 1, 0}));
}

// A first drop (a bar of four, completing row 7 or not) and the next press coming 0, 0.05 or 0.1 s
// after it: a quick drag of a square onto open cells, or a tap on the square's tray.
struct QuickCase {
    const char* name;
    bool firstClears;
    bool nextDrags;
    // Seconds of game time between the bar's release and the next press, short enough for that
    // press to come while the first move's effects are still running.
    double after;
};

class QuickMoveTest : public MovesTest, public ::testing::WithParamInterface<QuickCase> {};

// A move's result must not depend on what the finger does next. Each case therefore ends with the
// same checks on score, filled cells and trays, plus a sweep of the board for cells whose picture
// and data disagree.
TEST_P(QuickMoveTest, TheDropIsSettledAtTheDropWhateverThePressThatFollows) {
    const QuickCase& c = GetParam();
    // Columns 4 to 7 are left open, just the width of the bar, so dropping it at (7,4) completes
    // the row.
    if (c.firstClears) FillRow(7, {4, 5, 6, 7});
    Put(shape_ids::kH4, 0);
    ShapeInfo* square = Put(shape_ids::kSquare2, 1);
    const int row = c.firstClears ? 7 : 3, column = c.firstClears ? 4 : 0;
    DragToCell(0, row, column, true, 3);
    Seconds(c.after);
    if (c.nextDrags) {
        DragToCell(1, 1, 5, true, 2);
    } else {
        PointerAt(TrayPoint(1), true);
        PointerAt(TrayPoint(1), false);
    }
    Seconds(1.5);

    const int squareCells = c.nextDrags ? 4 : 0;
    EXPECT_EQ(scene.gamePlay->MoveCount, c.nextDrags ? 2 : 1);
    // A clearing bar followed by a placed square gives 4 + 10 + 4 = 18; a plain bar followed by a
    // tap gives 4. The square lies on rows 1 and 2 and completes nothing.
    EXPECT_EQ(scene.score->Score, 4 + (c.firstClears ? 10 : 0) + squareCells);
    // The cleared row takes the bar away with it, so afterwards only the square's cells count.
    EXPECT_EQ(FilledCount(), (c.firstClears ? 0 : 4) + squareCells) << "a full row is cleared";
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(Cell(3, col)->isFilled, !c.firstClears) << "the bar stays where it was dropped";
    if (c.nextDrags) {
        for (auto [r, col] : std::vector<std::pair<int, int>>{{1, 5}, {1, 6}, {2, 5}, {2, 6}})
            EXPECT_TRUE(Cell(r, col)->isFilled) << r << "," << col;
        // The bar and the square were the trays' only shapes, so placing both leaves nothing and
        // brings new ones; the comparison is by pointer, so even another square would pass.
        EXPECT_NE(InTray(1), square) << "placed, and the trays refilled";
    } else {
        EXPECT_EQ(InTray(1), square) << "a tap leaves the shape in its tray";
    }
    // Every cell is drawn as its data says: no block filled but drawn empty, none drawn but empty.
    for (const auto& cell : scene.gamePlay->blockGrid) {
        // A cell counts as drawn when it has a sprite that is more than half opaque, so a sprite
        // left behind but faded out counts as empty.
        const bool drawn = cell->blockImage->HasSprite() && cell->blockImage->color.a > 0.5f;
        EXPECT_EQ(drawn, cell->isFilled) << cell->rowID << "," << cell->columnID;
        EXPECT_FALSE(cell->isTry);
    }
    EXPECT_TRUE(scene.gamePlay->highlightingBlocks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Timings, QuickMoveTest,
    ::testing::Values(
        QuickCase{"BarThenDragAt0", false, true, 0}, QuickCase{"BarThenDragAt005", false, true, 0.05},
        QuickCase{"BarThenDragAt01", false, true, 0.1}, QuickCase{"BarThenTapAt0", false, false, 0},
        QuickCase{"BarThenTapAt005", false, false, 0.05}, QuickCase{"BarThenTapAt01", false, false, 0.1},
        QuickCase{"RowThenDragAt0", true, true, 0}, QuickCase{"RowThenDragAt005", true, true, 0.05},
        QuickCase{"RowThenDragAt01", true, true, 0.1}, QuickCase{"RowThenTapAt0", true, false, 0},
        QuickCase{"RowThenTapAt005", true, false, 0.05}, QuickCase{"RowThenTapAt01", true, false, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

// A square's first block let go between cells: offsets from a cell's centre in parts of the pitch
// (61 units; a cell's collider covers 56 of them), rightward and downward.
struct GapCase {
    const char* name;
    int row, column;
    // Positive values go right and down. 0.48 of the pitch is about 29.3 units, past the
    // collider's half width of 28 but still nearer its own cell, while 0.52 is about 31.7 and
    // nearer the next.
    float right, down;
    int landsRow, landsColumn;  // -1: nothing lit, the square goes back
};

class GapDropTest : public MovesTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapDropTest, ADropBetweenCellsTakesTheNearestCells) {
    const GapCase& c = GetParam();
    ShapeInfo* square = Put(shape_ids::kSquare2, 0);
    // The pitch is measured between two neighbouring cells, so the offsets stay correct at any
    // board scale.
    const float pitch = Cell(0, 1)->transform()->position().x - Cell(0, 0)->transform()->position().x;
    ASSERT_GT(pitch, 0);
    DragTo(
        0,
        [&] {
            // Down is negated because y grows upwards in world space.
            return Cell(c.row, c.column)->transform()->position() +
                   engine::Vector3{c.right * pitch, -c.down * pitch, 0};
        },
        /*release=*/false);
    if (c.landsRow < 0) {
        // Past half a pitch outside the edge there is no nearer cell to take. At 0.55 to the left
        // of column 0 nothing may light up, whereas 0.48 still lands on that column.
        EXPECT_TRUE(scene.gamePlay->highlightingBlocks.empty());
    } else {
        ASSERT_EQ(scene.gamePlay->highlightingBlocks.size(), 4u);
        EXPECT_EQ(scene.gamePlay->highlightingBlocks[0].get(), Cell(c.landsRow, c.landsColumn));
    }
    // The release repeats the pointer's last position, so the drop is judged from exactly the
    // preview that was just checked.
    const engine::Vector2 at = engine::Input::mousePosition();
    PointerAt(at, false);
    EXPECT_EQ(scene.gamePlay->MoveCount, c.landsRow < 0 ? 0 : 1);
    EXPECT_EQ(FilledCount(), c.landsRow < 0 ? 0 : 4);
    if (c.landsRow >= 0) {
        // This is the corner opposite the square's first block, so it shows that the whole shape
        // moved over and not just its first cell.
        EXPECT_TRUE(Cell(c.landsRow + 1, c.landsColumn + 1)->isFilled);
    } else {
        Seconds(0.6);
        EXPECT_EQ(InTray(0), square);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, GapDropTest,
                         ::testing::Values(GapCase{"OnTheCell", 3, 3, 0, 0, 3, 3},
                                           GapCase{"InsideItsCollider", 3, 3, 0.4f, 0.4f, 3, 3},
                                           GapCase{"GapRightNearerTheCell", 3, 3, 0.48f, 0, 3, 3},
                                           GapCase{"GapRightNearerTheNext", 3, 3, 0.52f, 0, 3, 4},
                                           GapCase{"GapBelowNearerTheCell", 3, 3, 0, 0.48f, 3, 3},
                                           GapCase{"GapBelowNearerTheNext", 3, 3, 0, 0.52f, 4, 3},
                                           GapCase{"GapCorner", 3, 3, 0.52f, 0.48f, 3, 4},
                                           GapCase{"HalfAGapLeftOfTheBoard", 3, 0, -0.48f, 0, 3, 0},
                                           GapCase{"OffTheLeftOfTheBoard", 3, 0, -0.55f, 0, -1, -1},
                                           GapCase{"OffTheTopOfTheBoard", 0, 3, 0, -0.55f, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, TheLineScoreTable) {
    struct Row {
        int lines, combo, score;
    };
    // At combo 1 several lines earn a bonus: 10, 30, 60, 100, and 150 for six. In the rows at
    // combo 2 and above the score is 10 x lines x combo, so six lines at combo 2 give 120, less
    // than at combo 1. Zero lines or a zero combo give nothing.
    for (const Row& r : {Row{1, 1, 10}, Row{2, 1, 30}, Row{3, 1, 60}, Row{4, 1, 100}, Row{6, 1, 150},
                         Row{1, 3, 30}, Row{2, 2, 40}, Row{3, 2, 60}, Row{4, 3, 120}, Row{6, 2, 120},
                         Row{6, 4, 240}, Row{6, 0, 0}, Row{1, 0, 0}, Row{0, 2, 0}})
        EXPECT_EQ(GamePlay::LineScore(r.lines, r.combo), r.score) << r.lines << " lines at combo " << r.combo;
}

TEST_F(MovesTest, ALineClearsFromTheMiddleOut005SecondsApart) {
    // Each inner list is cleared together. An even length starts with its two middle cells, an odd
    // one with its single middle cell, and an empty line gives no steps at all.
    EXPECT_EQ(GamePlay::ClearingOrder(8), (std::vector<std::vector<int>>{{3, 4}, {2, 5}, {1, 6}, {0, 7}}));
    EXPECT_EQ(GamePlay::ClearingOrder(7), (std::vector<std::vector<int>>{{3}, {2, 4}, {1, 5}, {0, 6}}));
    EXPECT_TRUE(GamePlay::ClearingOrder(0).empty());
    FillRow(0, {0});
    Put(shape_ids::kSingle, 0);
    DragToCell(0, 0, 0);
    auto filledOfRow = [this] {
        std::vector<int> filled;
        for (int c = 0; c < 8; ++c)
            if (Cell(0, c)->isFilled) filled.push_back(c);
        return filled;
    };
    // Runs at least one frame before looking, so consecutive waits measure the gap between two
    // clears. A condition that never comes true gives -1 after 59 frames, which fails the checks
    // on the result.
    auto framesUntil = [](const std::function<bool()>& condition) {
        for (int frame = 1; frame < 60; ++frame) {
            Frames(1);
            if (condition()) return frame;
        }
        return -1;
    };
    // The wait before the first clear has no required length here; it only has to end. The later
    // ones are timed from it.
    ASSERT_GT(framesUntil([this] { return !Cell(0, 3)->isFilled; }), 0);
    EXPECT_EQ(filledOfRow(), (std::vector<int>{0, 1, 2, 5, 6, 7}));
    EXPECT_NEAR(framesUntil([this] { return !Cell(0, 2)->isFilled; }), 3, 1);  // 0.05 s at 60 frames a second
    EXPECT_EQ(filledOfRow(), (std::vector<int>{0, 1, 6, 7}));
    EXPECT_NEAR(framesUntil([this] { return !Cell(0, 1)->isFilled; }), 3, 1);
    EXPECT_EQ(filledOfRow(), (std::vector<int>{0, 7}));
    EXPECT_NEAR(framesUntil([this] { return !Cell(0, 0)->isFilled; }), 3, 1);
    EXPECT_TRUE(filledOfRow().empty());
}

TEST_F(MovesTest, CountUpsOf5ShowEveryNumberAndOf100ShowTensEveryTwoFrames) {
    std::vector<int> shown;
    // The first value shows as soon as the points are added, before any frame has run, so the
    // samples begin at 1 and not at 0.
    scene.score->AddScore(5, 0, false);
    for (int i = 0; i < 8; ++i) {
        shown.push_back(scene.score->shownScore);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5}));
    shown.clear();
    scene.score->AddScore(100, 0, false);
    for (int i = 0; i < 20; ++i) {
        // Each number stays for two frames, so only changes are recorded. From 5 up to 105 in tens
        // makes ten values, and twenty frames just cover them.
        if (shown.empty() || shown.back() != scene.score->shownScore)
            shown.push_back(scene.score->shownScore);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<int>{15, 25, 35, 45, 55, 65, 75, 85, 95, 105}));
    EXPECT_EQ(scene.score->txtScore->text, "105");
}

// A resumed score at the top of the range (a tutorial or save of 2147483647) and more points on it:
// the score sticks at the limit and counts up to it, never wrapping below zero.
TEST_F(MovesTest, AScoreAtTheLimitSticksThereAndCountsUpToIt) {
    scene.score->AddScore(2147483647, 0, false);
    scene.score->AddScore(2147483647, 3, false);
    // Steps of ten could not cover two thousand million in 120 frames, so the count-up has to take
    // larger steps for a larger gap.
    Frames(120);
    EXPECT_EQ(scene.score->Score, 2147483647);
    EXPECT_EQ(scene.score->shownScore, 2147483647);
    EXPECT_EQ(scene.score->txtScore->text, "2147483647");
}

TEST_F(MovesTest, AScoringPopUpShowsThePointsAndAsksForTheInGameInterstitial) {
    FillRow(0, {0});
    Put(shape_ids::kSingle, 0);
    DragToCell(0, 0, 0);
    Seconds(0.3);
    EXPECT_TRUE(scene.score->scoreAnimator->activeSelf());
    // One line at combo 1 is worth 10. The point for placing the block was added at the drop and
    // is not part of the pop-up.
    EXPECT_EQ(scene.score->txtAnimatedText->text, "+10");
    EXPECT_EQ(scene.fxVoice->lastAddscore, 1) << "the praise voice counted the pop-up";
    Seconds(0.5);
    // By now 0.8 s have passed since the drop, and the interstitial must have been asked for
    // exactly once; at 1.4 s the pop-up must be gone again.
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGameFruit"), 1);
    Seconds(0.6);
    EXPECT_FALSE(scene.score->scoreAnimator->activeSelf());
}

TEST_F(MovesTest, APreviewedCellOnACompletedRowAndColumnGetsItsOwnColourBackWhenTheShapeMovesOn) {
    // The last argument gives these cells id 6, which differs from the shape's, so a colour left
    // over from the preview can be told from the original.
    FillColumn(0, {0, 1}, 6);
    ShapeInfo* corner = Put(18, 0);  // b-0-0, b-0-1, b-1-0
    DragToCell(0, 0, 0, /*release=*/false);
    ASSERT_EQ(scene.gamePlay->highlightingBlocks.size(), 3u);
    // Column 0 is complete with (0,0) and (1,0): its filled cells take the shape's colour.
    EXPECT_TRUE(Cell(4, 0)->isTry);
    EXPECT_EQ(Cell(4, 0)->blockID, corner->shapeBlockID);
    // Moving off the board ends the preview with every cell's own id back.
    const engine::Vector2 away = TrayPoint(2);
    // The pointer moves to another tray while still down, so it is leaving the board that ends the
    // preview and not a drop.
    PointerAt(away, true);
    for (int r = 2; r < 8; ++r) {
        EXPECT_FALSE(Cell(r, 0)->isTry);
        EXPECT_EQ(Cell(r, 0)->blockID, 6) << r;
    }
    PointerAt(away, false);
}

TEST_F(MovesTest, ACellPreviewedByTwoLinesKeepsItsOwnIdToRestore) {
    Block* cell = Cell(5, 5);
    cell->ConvertToFilledBlock(6);
    cell->TryBlockImage(3);
    // The own id may be stored on the first preview only. Storing it again here would save 3, the
    // preview's id, and the restore would then bring back 3 instead of 6.
    cell->TryBlockImage(3);  // its row and its column both completed by the dragged shape
    scene.gamePlay->StopHighlighting();
    EXPECT_EQ(cell->blockID, 6);
    EXPECT_FALSE(cell->isTry);
}

// Derives from the plain fixture because it needs the level mode, whereas MovesTest has already
// started a classic game.
class ScoreGoalTest : public BlockPuzzleTest {};

TEST_F(ScoreGoalTest, ALevelScoreGoalOf500Shows500WhileTheBestShows520) {
    Build(GameMode::ADVANCE);
    std::vector<std::string> rows{"-1,2,2,2,2,2,2,2"};
    // These rows give just their first cell, so column 0 is full from row 1 down and (0,0)
    // completes it together with row 0.
    for (int r = 1; r < 8; ++r) rows.push_back("2");
    // The level starts at 489 points with a goal of 500. The drop brings 489 + 1 + 30 = 520, so
    // the shown score is held at the goal while the best score keeps the full sum.
    Play(GameMode::ADVANCE, Level(rows, "", "", 500, 489));
    Put(shape_ids::kSingle, 0);
    Drop(0, 0, 0);  // 1 point, then a row and a column: 30
    EXPECT_EQ(scene.score->Score, 500);
    EXPECT_EQ(scene.score->bestScore, 520);
    EXPECT_EQ(scene.score->txtScore->text, "500");
}

// Covers the rule for drops in the tutorial: when the board has filled cells, a drop is accepted
// only if the lines it completes take all of them away.
class TutorialMovesTest : public MovesTest {
protected:
    // Starts from the base fixture's SetUp and not from MovesTest's, because the help flag must be
    // 0 before the board is built and MovesTest would already have built it.
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 0);
        Build(GameMode::CLASSIC);
        Play(GameMode::CLASSIC);
    }
};

TEST_F(TutorialMovesTest, ADropIsRefusedUnlessTheLinesItCompletesHoldEveryFilledCell) {
    FillRow(3, {7});
    Fill(6, 6);  // a filled cell outside the row
    ShapeInfo* shape = Put(shape_ids::kSingle, 0);
    DragToCell(0, 3, 7);
    EXPECT_EQ(scene.gamePlay->MoveCount, 0) << "refused: (6, 6) would stay";
    EXPECT_FALSE(Cell(3, 7)->isFilled);
    EXPECT_FALSE(Cell(3, 2)->isTry) << "the preview ends with the refusal";
    Seconds(0.6);
    EXPECT_EQ(InTray(0), shape);
    // With the stray cell gone the very same drop is accepted, which pins the refusal on that cell
    // and not on the shape or its place.
    Cell(6, 6)->EmptyForStoredBoard();
    DragToCell(0, 3, 7);
    EXPECT_EQ(scene.gamePlay->MoveCount, 1);
}

TEST_F(TutorialMovesTest, OnABoardWithoutFilledCellsEveryFittingDropIsAccepted) {
    // The four cells complete no line, so the rule would refuse them on a board with filled cells;
    // with nothing to clear it does not apply.
    Put(shape_ids::kT, 0);
    DragToCell(0, 5, 2);
    EXPECT_EQ(scene.gamePlay->MoveCount, 1);
    EXPECT_EQ(FilledCount(), 4);
}

}  // namespace
