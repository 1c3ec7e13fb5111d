// Shapes and trays: the landing rule, locks, the weighted pool, the fitted refill, the refill counter,
// turns and the stored tray text; and the shape lists as authored.
#include <map>
#include <nlohmann/json.hpp>

#include "BlockPuzzleFixture.h"

namespace {

// Each test builds its own scene and, where it needs a game, starts one with Play before setting
// the board and the trays itself. A refill or a lock check then works on cells and shapes the test
// chose rather than on what the game dealt.
class ShapesTest : public BlockPuzzleTest {
protected:
    // Looks the id up in the list that is active now, so the result depends on the mode the scene
    // was built for. The pointer is to the list's own shape, not to one in a tray, and is null for
    // an id the list does not hold.
    const ShapeInfo* Template(int id) const {
        const ShapeBlockSpawn* entry = scene.spawner->ActiveShapeBlockModule->FindById(id);
        return entry ? entry->shapeBlock.get() : nullptr;
    }
    // Holes are (row, column) pairs on the 8 by 8 board. It only fills: a hole that is already
    // full stays full, so the caller starts from a board where the wanted holes are open.
    void FillAllBut(const std::vector<std::pair<int, int>>& holes) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (std::find(holes.begin(), holes.end(), std::make_pair(r, c)) == holes.end()) Fill(r, c);
    }
    void ClearBoard() {
        for (auto& cell : scene.gamePlay->blockGrid) cell->EmptyForStoredBoard();
    }
};

// The cell list may be shorter than the shape. A landing that runs off the board lists just the
// cells before the first one outside.
struct LandingCase {
    int shapeID;
    int anchorRow, anchorColumn;
    std::vector<std::pair<int, int>> cells;  // the cells it lands on, in block order
};

class LandingTest : public ShapesTest, public ::testing::WithParamInterface<LandingCase> {};

// For J at (0, 4) the first block is in column 1, so its block in column 0 lands in column 4 + 0 -
// 1 = 3, left of the anchor. The row has no such correction, which is why a list's first block has
// to be in row 0.
TEST_P(LandingTest, EachBlockLandsAtTheAnchorPlusItsRowAndColumnLessTheFirstBlocksColumn) {
    Build();
    Play(GameMode::CLASSIC);
    const LandingCase& c = GetParam();
    const ShapeInfo* shape = Template(c.shapeID);
    ASSERT_NE(shape, nullptr);
    const GamePlay::Fit fit =
        scene.gamePlay->GetEmptyAroundBlock(Cell(c.anchorRow, c.anchorColumn), shape, {});
    // The landed cells are compared as a sequence, so a fit that finds the right cells in another
    // order than the blocks' fails as well.
    std::vector<std::pair<int, int>> landed;
    for (const Block* cell : fit.cells) landed.emplace_back(cell->rowID, cell->columnID);
    EXPECT_EQ(landed, c.cells);
    // A score of 999 means the shape cannot land there. The yes-or-no check has to agree with it
    // for landings on the board and off it alike.
    EXPECT_EQ(scene.gamePlay->CheckShapeCanPlace(Cell(c.anchorRow, c.anchorColumn), shape), fit.score != 999);
}

INSTANTIATE_TEST_SUITE_P(Anchors, LandingTest,
                         ::testing::Values(LandingCase{shape_ids::kH3, 2, 3, {{2, 3}, {2, 4}, {2, 5}}},
                                           LandingCase{shape_ids::kV3, 5, 0, {{5, 0}, {6, 0}, {7, 0}}},
                                           // J's first block is b-0-1: the anchor is that block's cell.
                                           LandingCase{shape_ids::kJ, 0, 4, {{0, 4}, {1, 4}, {2, 4}, {2, 3}}},
                                           LandingCase{shape_ids::kS, 3, 3, {{3, 3}, {3, 4}, {4, 2}, {4, 3}}},
                                           // Off the right edge: the cells up to the first outside one.
                                           LandingCase{shape_ids::kH3, 0, 6, {{0, 6}, {0, 7}}},
                                           // Off the bottom.
                                           LandingCase{shape_ids::kV3, 7, 2, {{7, 2}}}));

TEST_F(ShapesTest, ALockFollowsTheBoardAndAClearLiftsIt) {
    Build();
    Play(GameMode::CLASSIC);
    // Only row 0 is open, so a vertical pair fits nowhere.
    for (int r = 1; r < 8; ++r) FillRow(r);
    ShapeInfo* pair = Put(shape_ids::kV2, 0);
    ShapeInfo* single = Put(shape_ids::kSingle, 1);
    // The locks are worked out from the board as it stands at this call, so the test asks again
    // after it changes the board.
    scene.spawner->CheckOnBoardShapeStatus();
    EXPECT_TRUE(pair->isLock);
    EXPECT_FALSE(single->isLock);
    // A locked shape's blocks wear the sprite named "0", and the tray's own icon is switched on
    // with it.
    EXPECT_EQ(pair->ShapeBlocks[0].renderer->currentSprite()->name, "0");
    EXPECT_TRUE(scene.spawner->iconsX[0]->activeSelf());
    EXPECT_FALSE(scene.spawner->iconsX[1]->activeSelf());
    // A locked shape cannot be picked up.
    PointerAt(TrayPoint(0), true);
    EXPECT_EQ(scene.gamePlay->currentShape.get(), nullptr);
    // Lets go of the pointer, so that the press does not carry over into the steps below.
    PointerAt(TrayPoint(0), false);
    // Row 1 cleared makes room below row 0.
    for (int c = 0; c < 8; ++c) Cell(1, c)->ClearBlock(engine::Color::white());
    scene.spawner->CheckOnBoardShapeStatus();
    EXPECT_FALSE(pair->isLock);
    // Unlocking has to restore the look from the shape's own shapeBlockID, since the locked sprite
    // has replaced it on the blocks.
    EXPECT_EQ(pair->ShapeBlocks[0].renderer->currentSprite()->name, std::to_string(pair->shapeBlockID));
    EXPECT_FALSE(scene.spawner->iconsX[0]->activeSelf());
}

// Which trays hold a shape (V: a vertical pair that fits nowhere, S: a single that fits), left to right.
struct MarkCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char* name;
    // One character for each tray, its position being the tray index; '-' leaves that tray empty.
    std::string trays;
};

class TrayMarkTest : public ShapesTest, public ::testing::WithParamInterface<MarkCase> {};

// The mark goes by tray index, not by the shape's place among the shapes held. In "-VS" the locked
// pair is the first shape found but sits in tray 1, so iconsX[1] must be on, and the icon of the
// empty tray 0 must stay off.
TEST_P(TrayMarkTest, TheCantPlaceMarkStandsOnTheTrayThatHoldsTheLockedShape) {
    Build();
    Play(GameMode::CLASSIC);
    for (int r = 1; r < 8; ++r) FillRow(r);  // only row 0 is open: a vertical pair fits nowhere
    const std::string& trays = GetParam().trays;
    for (size_t i = 0; i < trays.size(); ++i)
        if (trays[i] != '-') Put(trays[i] == 'V' ? shape_ids::kV2 : shape_ids::kSingle, static_cast<int>(i));
    scene.spawner->CheckOnBoardShapeStatus();
    for (size_t i = 0; i < trays.size(); ++i)
        EXPECT_EQ(scene.spawner->iconsX[i]->activeSelf(), trays[i] == 'V') << "tray " << i;
}

INSTANTIATE_TEST_SUITE_P(Trays, TrayMarkTest,
                         ::testing::Values(MarkCase{"LockedInTheMiddleFirstEmpty", "-VS"},
                                           MarkCase{"LockedLastTwoEmpty", "--V"},
                                           MarkCase{"LockedLastMiddleEmpty", "S-V"},
                                           MarkCase{"AllLocked", "VVV"}, MarkCase{"NoneLocked", "S-S"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapesTest, ThePoolDealsEachIdByItsWeightAndKeepsTheIdsThatDoNotFitForLater) {
    Build();
    Play(GameMode::CLASSIC);
    BlockShapeSpawner& spawner = *scene.spawner;
    // The counts below must match exactly, so this call has to replace whatever the pool held
    // before, not add to it.
    spawner.CreateShapeBlockProbabilityList();
    std::map<int, int> counts;
    // Each id stands in the pool once for every chance it has. A weight of 2 with a
    // shapeBlockPoolCount of 3, for instance, gives 6 copies.
    for (int id : spawner.shapeBlockProbabilityPool) ++counts[id];
    for (const auto& entry : spawner.ActiveShapeBlockModule->ShapeBlocks)
        EXPECT_EQ(counts[entry.shapeBlock->ShapeID], entry.spawnProbability * spawner.shapeBlockPoolCount);
    // With only single cells open, every draw deals a single and the others stay in the pool.
    FillAllBut({{0, 0}, {2, 2}, {4, 4}, {6, 6}});
    const size_t before = spawner.shapeBlockProbabilityPool.size();
    ASSERT_TRUE(spawner.AddSuitableShapeToContainer(scene.trays[0]));
    EXPECT_EQ(InTray(0)->ShapeID, shape_ids::kSingle);
    // Exactly one copy leaves the pool, the one dealt. Shapes passed over because they do not fit
    // keep all their copies, as the count of kSquare3 shows.
    EXPECT_EQ(spawner.shapeBlockProbabilityPool.size(), before - 1);
    EXPECT_EQ(std::count(spawner.shapeBlockProbabilityPool.begin(), spawner.shapeBlockProbabilityPool.end(),
                         shape_ids::kSingle),
              counts[shape_ids::kSingle] - 1);
    EXPECT_EQ(std::count(spawner.shapeBlockProbabilityPool.begin(), spawner.shapeBlockProbabilityPool.end(),
                         shape_ids::kSquare3),
              counts[shape_ids::kSquare3]);
    // Once the singles are dealt nothing fits: nothing is taken and nothing spawned.
    EmptyTrays();
    // Starts at 1 because one single was dealt above: with 4 copies, three more draws use them up.
    // Dealing leaves the board alone, so the same four holes serve every draw.
    for (int i = 1; i < counts[shape_ids::kSingle]; ++i)
        ASSERT_TRUE(spawner.AddSuitableShapeToContainer(scene.trays[1]));
    const size_t left = spawner.shapeBlockProbabilityPool.size();
    // A failed draw must leave the pool as large as it was. If rejected shapes were lost here,
    // later refills would have fewer to choose from.
    EXPECT_FALSE(spawner.AddSuitableShapeToContainer(scene.trays[2]));
    EXPECT_EQ(spawner.shapeBlockProbabilityPool.size(), left);
    EXPECT_EQ(InTray(2), nullptr);
}

TEST_F(ShapesTest, RefillsOneAndTwoOfEveryFiveAreFitted) {
    Build();
    Play(GameMode::CLASSIC);
    BlockShapeSpawner& spawner = *scene.spawner;
    // The counter's value before a refill decides its kind: the first two values of each five, 0
    // and 1, then 5 and 6, are fitted, and the other three draw from the pool.
    spawner.seasion = 0;
    std::vector<bool> fitted;
    for (int refill = 0; refill < 10; ++refill) {
        EmptyTrays();
        spawner.lastSuitableShapes = {{nullptr, -5}};  // a mark the fitted refill replaces
        spawner.FillShapeContainer();
        // An empty list counts as fitted too: a fitted refill may find no picks, but it still
        // removes the mark.
        fitted.push_back(spawner.lastSuitableShapes.empty() ||
                         spawner.lastSuitableShapes[0].emptyAroundBlocks != -5);
        Seconds(0.3);
    }
    EXPECT_EQ(fitted, (std::vector<bool>{true, true, false, false, false, true, true, false, false, false}));
    // Ten refills move the counter by ten, so none of them had to go on to a further count as a
    // full board makes it do.
    EXPECT_EQ(spawner.seasion, 10);
}

TEST_F(ShapesTest, ARefillWhereNoPoolShapeFitsMovesOnToTheNextCountUntilAFittedOne) {
    Build();
    Play(GameMode::CLASSIC);
    FillAllBut({});  // a full board: nothing fits anywhere
    BlockShapeSpawner& spawner = *scene.spawner;
    // 2 is the first count of the five that draws from the pool, so the refill has to pass three
    // failing counts before it reaches a fitted one.
    spawner.seasion = 2;
    EmptyTrays();
    spawner.FillShapeContainer();
    // The fitted refill ends the search even though it deals nothing. That is what lets the call
    // return on a full board, where no pool draw could succeed. The counter is left one past the
    // count that ended it, 5 + 1 = 6.
    EXPECT_EQ(spawner.seasion, 6) << "counts 2, 3 and 4 found nothing, 5 was fitted";
    EXPECT_EQ(InTray(0), nullptr);
}

TEST_F(ShapesTest, AOneBlockShapeIsFittedOnlyToAHoleWithoutFreeNeighbours) {
    Build();
    Play(GameMode::CLASSIC);
    // A lone hole at (3, 3); an open pair at (6, 0)-(6, 1).
    FillAllBut({{3, 3}, {6, 0}, {6, 1}});
    // A count of 0 makes the next refill a fitted one.
    scene.spawner->seasion = 0;
    EmptyTrays();
    scene.spawner->FillShapeContainer();
    const auto& picks = scene.spawner->lastSuitableShapes;
    ASSERT_FALSE(picks.empty());
    // Pass 0: the single takes the lone hole, the horizontal pair fills the pair exactly; no other pick
    // puts a single into the pair.
    int singles = 0;
    // A single in (6, 0) would leave (6, 1) open beside it, so only the lone hole at (3, 3) may
    // take one.
    for (const auto& pick : picks) singles += pick.shapeInfo->ShapeID == shape_ids::kSingle ? 1 : 0;
    EXPECT_EQ(singles, 1);
    // The best pick stands first, and its score of 0 says that it leaves no open cell around it.
    EXPECT_EQ(picks[0].emptyAroundBlocks, 0);
    ASSERT_NE(InTray(0), nullptr);
}

// Needs no scene: the picks carry null shapes, so the sort may look only at the scores. Equal
// scores are allowed in any order, hence the comparison by less or equal.
TEST_F(ShapesTest, TheFittedPicksAreExchangeSortedByScore) {
    std::vector<BlockShapeSpawner::SuitableShape> picks{
        {nullptr, 1}, {nullptr, 0}, {nullptr, 1}, {nullptr, 0}};
    Extentions::SortShape(picks);
    for (size_t i = 0; i + 1 < picks.size(); ++i)
        EXPECT_LE(picks[i].emptyAroundBlocks, picks[i + 1].emptyAroundBlocks);
}

TEST_F(ShapesTest, TwoQuickTurnsGiveAHalfTurnTheFirstCompletingBeforeTheSecond) {
    Build();
    Play(GameMode::CLASSIC);
    ShapeInfo* shape = Put(shape_ids::kH3, 0);
    shape->RotateShape();
    // Only a few frames, so the first turn is still under way when the second is asked for.
    Frames(3);
    shape->RotateShape();  // completes the first turn, offsets and all, then starts the second
    // One turn takes a block from (row, column) to (column, -row) about the first block: (0, 1)
    // becomes (1, 0), and the second turn makes that (0, -1).
    EXPECT_EQ(shape->ShapeBlocks[1].rowID, 1);
    EXPECT_EQ(shape->ShapeBlocks[1].columnID, 0);
    Seconds(0.6);
    // Adding 360 before the remainder makes -180 and 180 read the same, since either may come back
    // for a half turn.
    EXPECT_NEAR(std::fmod(shape->transform()->localEulerAngles().z + 360, 360), 180, 0.5f);
    // (0,0), (0,1), (0,2) turned twice about the first block: (0,0), (0,-1), (0,-2).
    EXPECT_EQ(shape->ShapeBlocks[1].rowID, 0);
    // Negative columns are valid offsets and are not shifted back to 0. Anchored in column 3, the
    // turned shape covers columns 3, 2 and 1.
    EXPECT_EQ(shape->ShapeBlocks[1].columnID, -1);
    EXPECT_EQ(shape->ShapeBlocks[2].columnID, -2);
    // The blocks stay upright.
    const float upright = std::fmod(shape->ShapeBlocks[1].transform->rotation().EulerAngles().z + 360, 360);
    // A tiny negative angle wraps to just under 360, so upright is accepted from both sides.
    EXPECT_TRUE(upright < 0.5f || upright > 359.5f) << upright;
}

TEST_F(ShapesTest, TheStoredTrayTextListsEachTrayAndPutsItsShapesBack) {
    Build();
    Play(GameMode::CLASSIC);
    Put(4, 0);
    Put(12, 2);
    // One id for each tray, separated by commas, with -1 for an empty one. The gap has to be
    // written, or shape 12 would come back in tray 1 instead of tray 2.
    EXPECT_EQ(scene.spawner->GetAllOnBoardShapeNames(), "4,-1,12");
    EmptyTrays();
    scene.spawner->SetupPreviousSessionShapes("4,-1,12");
    Frames(1);
    ASSERT_NE(InTray(0), nullptr);
    EXPECT_EQ(InTray(0)->ShapeID, 4);
    EXPECT_EQ(InTray(1), nullptr);
    EXPECT_EQ(InTray(2)->ShapeID, 12);
}

TEST_F(ShapesTest, TheBoostersTurnEveryTrayShapeOrDealNewOnes) {
    Build();
    Play(GameMode::CLASSIC);
    ShapeInfo* first = Put(shape_ids::kH3, 0);
    ShapeInfo* second = Put(shape_ids::kV2, 2);
    scene.spawner->UpdateShapeInfor();
    scene.gamePlay->RotateShape();
    Seconds(0.6);
    // The horizontal shape's second block goes from (0, 1) to (1, 0), and the vertical pair's from
    // (1, 0) to (0, -1), so one booster has turned both trays.
    EXPECT_EQ(first->ShapeBlocks[1].rowID, 1);
    EXPECT_EQ(second->ShapeBlocks[1].columnID, -1);
    scene.gamePlay->GenerationNewShape();
    Frames(1);
    // Compared by address only; the old shape has been removed from its tray and must not be read
    // any more.
    EXPECT_NE(InTray(0), first);
    EXPECT_NE(InTray(0), nullptr) << "all trays were emptied, so they are dealt anew";
    EXPECT_NE(InTray(2), nullptr);
}

TEST_F(ShapesTest, ReorderingMovesShapesTowardTheFirstTrays) {
    Build();
    Play(GameMode::CLASSIC);
    ShapeInfo* middle = Put(shape_ids::kH3, 1);
    ShapeInfo* last = Put(shape_ids::kV2, 2);
    // Both shapes move one tray left and keep their order, so the gap ends up in the last tray.
    scene.spawner->ReorderShapes();
    Seconds(0.4);
    EXPECT_EQ(InTray(0), middle);
    EXPECT_EQ(InTray(1), last);
    EXPECT_EQ(InTray(2), nullptr);
    // The shape must also have slid to its new tray's origin; changing the parent alone would
    // leave it off to one side.
    EXPECT_NEAR(middle->transform()->localPosition().x, 0, 1e-3f);
}

TEST_F(ShapesTest, TheActiveListFollowsTheModeOfTheGameBeingSetUp) {
    Build(GameMode::ADVANCE);
    EXPECT_EQ(scene.spawner->ActiveShapeBlockModule, scene.spawner->shapeBlockList_Plus);
    // An endless game set up in the same scene deals from the endless list.
    scene.controller->gameMode = GameMode::CLASSIC;
    // Setting up the level chooses the list again from the controller's mode, so the list chosen
    // for the earlier game does not linger.
    scene.spawner->SetupLevel();
    EXPECT_EQ(scene.spawner->ActiveShapeBlockModule, scene.spawner->shapeBlockList);
    Seconds(0.3);
    ASSERT_NE(InTray(0), nullptr);
    EXPECT_NE(scene.spawner->shapeBlockList->FindById(InTray(0)->ShapeID), nullptr);
}

TEST_F(ShapesTest, AMissingShapeOrOneWithoutBlocksFitsNowhereAndTheFittedRefillEnds) {
    Build();
    Play(GameMode::CLASSIC);
    EXPECT_FALSE(scene.gamePlay->CheckShapeCanPlace(nullptr));
    EXPECT_FALSE(scene.gamePlay->CheckShapeCanPlace(Cell(0, 0), nullptr));
    // A shape without blocks slipped into the list (the loader leaves such shapes out).
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    // The landing rule starts from the first block's column, and this shape has no first block, so
    // it must be turned away before that block is read.
    ShapeInfo* empty = ShapeInfo::Build("Empty", 99, {}, holder->transform());
    EXPECT_FALSE(scene.gamePlay->CheckShapeCanPlace(empty));
    EXPECT_FALSE(scene.gamePlay->CheckShapeCanPlace(Cell(0, 0), empty, {Cell(0, 0)}));
    // Put at the front so that the search meets it before any real shape. It covers no cells, so
    // picking it would fill nothing and bring the search no nearer to its end.
    scene.spawner->ActiveShapeBlockModule->ShapeBlocks.insert(
        scene.spawner->ActiveShapeBlockModule->ShapeBlocks.begin(), {empty, 5});
    scene.spawner->seasion = 0;
    EmptyTrays();
    scene.spawner->FillShapeContainer();  // returns: the empty shape is never picked
    for (const auto& pick : scene.spawner->lastSuitableShapes) EXPECT_NE(pick.shapeInfo, empty);
}

TEST_F(ShapesTest, TheShippedListsHoldEveryShapeAndABadEntryIsLeftOutWithItsFileAndField) {
    for (const auto& file : {ShapeBlockList::kClassicFile, ShapeBlockList::kLevelFile}) {
        const auto shapes = ShapeBlockList::Load(file);
        EXPECT_EQ(shapes.size(), 19u) << file;
        for (const auto& shape : shapes) {
            int row = -1, column = -1;
            ASSERT_TRUE(ShapeInfo::ReadBlockName(shape.blocks.front(), row, column));
            // The landing adds a block's row to the anchor's unchanged, so the first block lies on
            // the anchor only if its own row is 0.
            EXPECT_EQ(row, 0) << file << " shape " << shape.id;
            EXPECT_GE(shape.weight, 1);
        }
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(logs.empty()) << logs.front();

    // Each entry after the first breaks one rule: no blocks, an id used before, a first block
    // outside row 0, a weight of 0, a block given twice. Each is dropped and logged while the rest
    // are still read.
    const auto read = ShapeBlockList::Read(nlohmann::json::parse(R"({"shapes": [
        {"id": 1, "weight": 2, "blocks": ["b-0-0", "b-0-1"]},
        {"id": 2, "weight": 1, "blocks": []},
        {"id": 1, "weight": 1, "blocks": ["b-0-0"]},
        {"id": 3, "weight": 1, "blocks": ["b-1-0", "b-0-0"]},
        {"id": 4, "weight": 0, "blocks": ["b-0-0"]},
        {"id": 5, "weight": 1, "blocks": ["b-0-0", "b-0-0"]}
    ]})"),
                                           "shapes_test.json");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, 1);
    // The number in the message is the entry's place in the array, counted from 0, not its id:
    // shapes[1] is the entry with id 2.
    EXPECT_TRUE(Logged("shapes_test.json: shapes[1]"));
    EXPECT_TRUE(Logged("the id 1 is used twice"));
    EXPECT_TRUE(Logged("the first block must be in row 0"));
    EXPECT_TRUE(Logged("weight: must be 1 or more"));
    EXPECT_TRUE(Logged("repeats a block"));
}

TEST_F(ShapesTest, ChildNamesOfThreePartsAreBlocksAndAPartThatIsNotANumberReadsAsZero) {
    int row = -1, column = -1;
    EXPECT_TRUE(ShapeInfo::ReadBlockName("b-1-2", row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    // The row holds 1 from the call above, so reading 0 shows that the bad part was written as
    // zero and not skipped.
    EXPECT_TRUE(ShapeInfo::ReadBlockName("b-x-3", row, column));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 3);
    // A name with one part or with four is no block, which lets other children sit under a shape
    // without being read as blocks.
    EXPECT_FALSE(ShapeInfo::ReadBlockName("Gem", row, column));
    EXPECT_FALSE(ShapeInfo::ReadBlockName("b-1-2-3", row, column));
}

TEST_F(ShapesTest, EmptyCellsGroupByNeighboursAndByDiagonalsWithAnOpenCorner) {
    Build();
    Play(GameMode::CLASSIC);
    FillAllBut({{0, 0}, {1, 1}, {0, 1}, {5, 5}, {6, 6}, {3, 7}});
    Fill(5, 6);
    Fill(6, 5);
    scene.spawner->UpdateEmptyAreaBlocks();
    // (0,0),(0,1),(1,1) join; (5,5) and (6,6) touch only by a closed corner; (3,7) is alone.
    ASSERT_EQ(scene.spawner->emptyAreaBlocks.size(), 4u);
    // The groups come in the order the board is scanned, so the one holding (0, 0) is first. With
    // its three cells and the three cells that stand alone, that makes four groups.
    EXPECT_EQ(scene.spawner->emptyAreaBlocks[0].size(), 3u);
}

}  // namespace
