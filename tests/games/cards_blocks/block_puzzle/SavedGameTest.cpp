// The saved game of each mode and the authored boards: the document written and read back, documents
// that cannot be read, a resumed level's goal, the presets' draw and the level list's order.
#include <set>

#include "BlockPuzzleFixture.h"
#include "engine/data/DataAssets.h"
#include "games/cards_blocks/block_puzzle/DataLevels.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

namespace {

// Each test plays or sets up a state, lets the progress manager save it, and then looks at the raw
// stored text or at the board read back from it. Both ends are checked because a mistake made
// alike in writing and reading would cancel out in a round trip.
class SavedGameTest : public BlockPuzzleTest {
protected:
    std::string Saved(GameMode mode) const {
        // A missing save reads as an empty string, so empty() on the result means that nothing is
        // stored for that mode.
        return engine::Prefs::GetString(GameProgressManager::ProgressKey(mode), "");
    }
};

TEST_F(SavedGameTest, AnEightByEightBoardWithThreeAndFiveLeadingTheTopRowWritesItsFirstRow) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    // The two ids differ so that swapped or shifted columns would show in the saved row.
    Fill(0, 0, 3);
    Fill(0, 1, 5);
    Put(4, 0);
    scene.score->AddScore(77, 0, false);
    scene.gamePlay->MoveCount = 6;
    scene.progress->SaveGame();
    const std::string text = Saved(GameMode::CLASSIC);
    // A row is written as the block ids from left to right, with -1 for an empty cell. The trays
    // use the same form, so shape 4 in the first tray alone becomes 4,-1,-1.
    EXPECT_NE(text.find("<Row>3,5,-1,-1,-1,-1,-1,-1</Row>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<?xml"), std::string::npos) << "no declaration";
    EXPECT_NE(text.find("\n  <ModeName>CLASSIC</ModeName>"), std::string::npos) << "indented";
    EXPECT_NE(text.find("<ShapeInfo>4,-1,-1</ShapeInfo>"), std::string::npos);
    auto back = scene.progress->GetPreviousSessionData();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentMode, static_cast<int>(GameMode::CLASSIC));
    ASSERT_EQ(back->blockGridInfo.size(), 8u);
    EXPECT_EQ(back->blockGridInfo[0], "3,5,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(back->score, 77);
    EXPECT_EQ(back->movesCount, 6);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore_CLASSIC", 0), 77) << "every save records the best";
    EXPECT_TRUE(Saved(GameMode::ADVANCE).empty()) << "the other mode's save is untouched";
}

struct DocumentCase {
    const char* name;
    const char* text;
    bool readable;
    // These are compared only for readable documents; the unreadable ones carry zeros here and are
    // judged by their log line.
    int mode, score, rows;
    const char* failure;  // part of the log line when unreadable
};

class DocumentTest : public SavedGameTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentTest, ASavedGameReadsWhenWellFormedWithEveryRequiredElement) {
    const DocumentCase& c = GetParam();
    Build(GameMode::CLASSIC);
    // The key is spelled out instead of being asked from ProgressKey, so changing the key, which
    // would orphan players' stored games, fails the test.
    engine::Prefs::SetString("GameProgressCLASSIC", c.text);
    auto board = scene.progress->GetPreviousSessionData();
    ASSERT_EQ(board != nullptr, c.readable);
    if (c.readable) {
        EXPECT_EQ(board->currentMode, c.mode);
        EXPECT_EQ(board->score, c.score);
        EXPECT_EQ(static_cast<int>(board->blockGridInfo.size()), c.rows);
    } else {
        EXPECT_TRUE(Logged("GameProgressCLASSIC")) << "logged with its key";
        // The log must name the reason as well as the key, so that a broken document can be told
        // from one with a missing element.
        EXPECT_TRUE(Logged(c.failure));
        // A later save replaces it.
        scene.progress->SaveGame();
        // An unreadable document must not block the slot: the next save overwrites it and can be
        // read again.
        EXPECT_NE(scene.progress->GetPreviousSessionData(), nullptr);
    }
}

// The cases mark out what is tolerated. A document without BlockData gives a board of no rows, a
// score that is not a number reads as 0, and a mode may be a name (CLASSIC is 1) or a number.
// Broken markup or a missing ShapeInfo makes the whole document unreadable.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentTest,
    ::testing::Values(
        DocumentCase{"Complete",
                     "<G><ModeName>CLASSIC</ModeName><BlockData><Row>1,2</Row><Row>3</Row></BlockData>"
                     "<ShapeInfo>1,-1,2</ShapeInfo><Score>40</Score><TotalRescueDone>1</TotalRescueDone>"
                     "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>3</MovesCount></G>",
                     true, 1, 40, 2, ""},
        DocumentCase{
            "WithoutBlockData",
            "<G><ModeName>CLASSIC</ModeName><ShapeInfo/><Score>5</Score><TotalRescueDone>0</TotalRescueDone>"
            "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>0</MovesCount></G>",
            true, 1, 5, 0, ""},
        DocumentCase{"NumbersUnreadable",
                     "<G><ModeName>CLASSIC</ModeName><ShapeInfo/><Score>lots</Score><TotalRescueDone>x"
                     "</TotalRescueDone><TotalFreeRescueDone/><MovesCount>1e9</MovesCount></G>",
                     true, 1, 0, 0, ""},
        DocumentCase{
            "ModeAsANumber",
            "<G><ModeName>2</ModeName><ShapeInfo/><Score>9</Score><TotalRescueDone>0</TotalRescueDone>"
            "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>0</MovesCount></G>",
            true, 2, 9, 0, ""},
        DocumentCase{"NotWellFormed", "<G><ModeName>CLASSIC</ModeName><Score>9</G>", false, 0, 0, 0,
                     "not well formed"},
        DocumentCase{"NoShapeInfo",
                     "<G><ModeName>CLASSIC</ModeName><Score>9</Score><TotalRescueDone>0</TotalRescueDone>"
                     "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>0</MovesCount></G>",
                     false, 0, 0, 0, "no element ShapeInfo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, AResumedLevelBringsBackItsBoardAndScoreWithTheFullGoalOfTheLevelText) {
    Build(GameMode::ADVANCE);
    // The level is chosen before the first read. With no save yet, that read returns the level's
    // own text, which later serves as the reference for the goal.
    scene.controller->currentLevel = 2;
    auto levelText = scene.progress->GetAdvantureSessionData();
    ASSERT_NE(levelText, nullptr);
    Play(GameMode::ADVANCE, levelText);
    // The block and the 33 points mark the saved state, so that the second read can be told from a
    // fresh copy of the level.
    Fill(0, 0, 6);
    scene.score->AddScore(33, 0, false);
    scene.progress->SaveGame();
    auto resumed = scene.progress->GetAdvantureSessionData();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->score, 33);
    EXPECT_EQ(resumed->blockGridInfo[0].substr(0, 2), "6,");
    // The goal is compared with the one from the level text: progress made before the save must
    // not have shrunk it.
    EXPECT_EQ(resumed->numberTargetBlock, levelText->numberTargetBlock);
    EXPECT_EQ(resumed->targetBlock, levelText->targetBlock);
}

TEST_F(SavedGameTest, AWinRemovesTheLevelSaveAndAPauseAfterwardsWritesNothing) {
    Build(GameMode::ADVANCE);
    // The score goal is 5. The drop on (0,0) completes row 0 for 1 + 10 = 11 points, so this
    // single move wins.
    Play(GameMode::ADVANCE, Level({"-1,2,2,2,2,2,2,2"}, "", "", 5));
    scene.progress->OnApplicationPause(true);
    // The save has to exist first; without this the check after the win would pass even if pausing
    // never wrote anything.
    ASSERT_FALSE(Saved(GameMode::ADVANCE).empty());
    Put(shape_ids::kSingle, 0);
    Drop(0, 0, 0);
    ASSERT_TRUE(scene.gamePlay->hasWon);
    EXPECT_TRUE(Saved(GameMode::ADVANCE).empty());
    // A pause after the win must not bring the save back, or the finished level would be resumed.
    scene.progress->OnApplicationPause(true);
    EXPECT_TRUE(Saved(GameMode::ADVANCE).empty());
}

TEST_F(SavedGameTest, WithTwoPresetsEveryDrawGivesTheSecondAndWithOneThereIsNothingToDraw) {
    Build(GameMode::CLASSIC);
    auto two = std::make_shared<DataLevels>();
    const std::string preset =
        "<G><ModeName>CLASSIC</ModeName><BlockData><Row>-1,7,-1</Row></BlockData><ShapeInfo/><Score>0</Score>"
        "<TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>0"
        "</MovesCount><TargetBlock/><NumberTargetBlock/><TargetScore>-1</TargetScore></G>";
    // The first entry is not a readable document, so drawing it even once in the ten rounds would
    // give null and stop the test. The draw therefore begins at the second preset, which is why a
    // list of one has nothing to offer.
    two->dataLevelsClassic = {{"first", "never drawn"}, {"second", preset}};
    scene.progress->dataLevels = two;
    for (int i = 0; i < 10; ++i) {
        auto board = scene.progress->GetClassicSessionData();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->blockGridInfo[0], "-1,7,-1");
    }
    auto one = std::make_shared<DataLevels>();
    one->dataLevelsClassic = {{"only", preset}};
    scene.progress->dataLevels = one;
    EXPECT_EQ(scene.progress->GetClassicSessionData(), nullptr);
}

TEST_F(SavedGameTest, LevelsCountFromOneAndPastTheLastReplayInOrder) {
    const auto levels = DataLevels::Load();
    ASSERT_EQ(levels->dataLevels.size(), 30u);
    EXPECT_EQ(levels->GetTextAsset(1).file, "levels/level_01.xml");
    EXPECT_EQ(levels->GetTextAsset(30).file, "levels/level_30.xml");
    EXPECT_EQ(levels->GetTextAsset(31).file, "levels/level_01.xml");
    // Past the end the list starts over: (62 - 1) mod 30 = 1, the second entry. Zero and negative
    // levels fall back to the first.
    EXPECT_EQ(levels->GetTextAsset(62).file, "levels/level_02.xml");
    EXPECT_EQ(levels->GetTextAsset(0).file, "levels/level_01.xml");
    EXPECT_EQ(levels->GetTextAsset(-4).file, "levels/level_01.xml");
    // There are five presets, so index 5 is one past the last; it gives an entry with empty text
    // instead of reading outside the list.
    EXPECT_EQ(levels->GetLevelClassic(5).text, "");
}

// Whether one drop of a tray shape fills cells whose completed lines hold every filled cell.
bool SolvedByOneDrop(const std::vector<std::vector<int>>& board, const std::vector<ShapeDefinition>& shapes,
                     const std::vector<int>& tray) {
    // One solving shape is enough, so the trays are tried in turn and the search stops at the
    // first drop that works.
    for (int id : tray) {
        auto shape = std::find_if(shapes.begin(), shapes.end(), [id](const auto& s) { return s.id == id; });
        // A negative id is an empty tray, and an id missing from the shape list has no blocks to
        // try; both are passed over before the shape is read.
        if (id < 0 || shape == shapes.end()) continue;
        for (int r0 = 0; r0 < 8; ++r0)
            for (int c0 = 0; c0 < 8; ++c0) {
                // Each attempt works on its own copy, so blocks from a placement that did not fit
                // never leak into the next one.
                auto cells = board;
                bool fits = true;
                for (const auto& name : shape->blocks) {
                    int r = 0, c = 0;
                    ShapeInfo::ReadBlockName(name, r, c);
                    int firstRow = 0, firstColumn = 0;
                    ShapeInfo::ReadBlockName(shape->blocks.front(), firstRow, firstColumn);
                    r += r0;
                    // Columns count from the shape's first block, which need not be the leftmost.
                    // With the first block named b-0-1 and placed at column 4, a block b-1-0 lands
                    // at column 4 + 0 - 1 = 3.
                    c += c0 - firstColumn;
                    // The range tests come first, so the cell is read only when it lies on the
                    // board. Values above 0 are filled; 0 and -1 both count as open.
                    if (r < 0 || r > 7 || c < 0 || c > 7 || cells[r][c] > 0) {
                        fits = false;
                        break;
                    }
                    cells[r][c] = 1;
                }
                if (!fits) continue;
                // Lines are found on the board after the drop. A set is used because a cell where
                // a full row and a full column cross belongs to both.
                std::set<std::pair<int, int>> cleared;
                for (int r = 0; r < 8; ++r)
                    if (std::all_of(cells[r].begin(), cells[r].end(), [](int v) { return v > 0; }))
                        for (int c = 0; c < 8; ++c) cleared.insert({r, c});
                for (int c = 0; c < 8; ++c)
                    if (std::all_of(cells.begin(), cells.end(), [c](const auto& row) { return row[c] > 0; }))
                        for (int r = 0; r < 8; ++r) cleared.insert({r, c});
                // A drop that completes no line is never a solution, not even on a board with
                // nothing to clear.
                bool all = !cleared.empty();
                for (int r = 0; r < 8; ++r)
                    for (int c = 0; c < 8; ++c)
                        if (board[r][c] > 0 && !cleared.count({r, c})) all = false;
                if (all) return true;
            }
    }
    return false;
}

TEST_F(SavedGameTest, EveryShippedBoardReadsAndEveryTutorialBoardIsSolvedByOneDrop) {
    Build(GameMode::ADVANCE);
    const auto data = DataLevels::Load();
    EXPECT_EQ(data->dataLevelsClassic.size(), 5u);
    EXPECT_GE(data->dataTutorial.size(), 3u);
    for (const auto& level : data->dataLevels) {
        // Reads the shipped text itself and not a save; the file name goes along with it.
        auto board = scene.progress->GetAdvantureSessionData(level.text, level.file);
        ASSERT_NE(board, nullptr) << level.file;
        EXPECT_EQ(board->currentMode, static_cast<int>(GameMode::ADVANCE)) << level.file;
        EXPECT_EQ(board->blockGridInfo.size(), 8u) << level.file;
    }
    for (const auto& preset : data->dataLevelsClassic)
        EXPECT_NE(scene.progress->GetAdvantureSessionData(preset.text, preset.file), nullptr) << preset.file;
    const auto shapes = ShapeBlockList::Load(ShapeBlockList::kClassicFile);
    for (const auto& tutorial : data->dataTutorial) {
        auto board = scene.progress->GetAdvantureSessionData(tutorial.text, tutorial.file);
        ASSERT_NE(board, nullptr) << tutorial.file;
        std::vector<std::vector<int>> cells;
        for (const auto& row : board->blockGridInfo) {
            auto values = GameBoardGenerator::ReadStoredList(row);
            // A row may list fewer than eight values; the rest are filled up as empty, so that the
            // search can index the full 8 by 8 board.
            values.resize(8, -1);
            cells.push_back(values);
        }
        // The search reads eight rows without checking, so a board of another size has to stop
        // here.
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_TRUE(SolvedByOneDrop(cells, shapes, GameBoardGenerator::ReadStoredList(board->shapeInfo)))
            << tutorial.file;
    }
    // Reading the boards must not have logged a complaint, even where a board came back. The
    // message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
    const auto templateText = engine::LoadText(GameProgressManager::kBoardTemplate);
    ASSERT_TRUE(templateText.has_value());
}

}  // namespace
