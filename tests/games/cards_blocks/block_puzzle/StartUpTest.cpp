// The scene controller's start-up on the headless clock: the first launch's tutorial played by drags,
// the daily boosters, the chooser when no mode is remembered, the level loaded with its goal, an
// unreadable level, the endless mode's presets, and the core's frame rate given back.
#include "BlockPuzzleFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Time.h"
#include "games/cards_blocks/block_puzzle/DataLevels.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

namespace {

// Fixture for start-up runs: a test writes the stored settings it needs, calls Launch, then reads
// the controller, board, HUD and recorded events. Settings the start-up itself reads have to be
// stored before Launch, since half a second of it has already run when Launch returns.
class StartUpTest : public BlockPuzzleTest {
protected:
    // The mode is only what the scene is built with. The start-up may settle on another one, as in
    // the tutorial test, which passes ADVANCE and ends in CLASSIC.
    void Launch(GameMode mode = GameMode::CLASSIC) {
        BlockPuzzleRules rules;
        scene = BuildBlockPuzzleBoard({.mode = mode, .rules = rules, .startUp = true});
        Seconds(0.5);
    }
    // Checks both directions: each listed column must be filled and each other column empty.
    // RowIs(4, {0, 1, 2, 5, 6, 7}) therefore also demands that columns 3 and 4 are free.
    bool RowIs(int row, const std::vector<int>& filledColumns) const {
        for (int c = 0; c < 8; ++c) {
            const bool filled =
                std::find(filledColumns.begin(), filledColumns.end(), c) != filledColumns.end();
            if (Cell(row, c)->isFilled != filled) return false;
        }
        return true;
    }
};

TEST_F(StartUpTest, TheFirstLaunchPlaysTheTutorialBoardsByDragsAndThenGoesOnAsAnEndlessGame) {
    engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 0);
    // Recording starts before Launch because the level_start event counted below is sent during
    // the start-up.
    StartAnalytics();
    Launch(GameMode::ADVANCE);
    EXPECT_EQ(scene.controller->gameMode, GameMode::CLASSIC);
    ASSERT_EQ(Events("level_start").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_start")[0], "level"), 0);
    EXPECT_EQ(TextParameter(Events("level_start")[0], "mode_play"), "LVL_BLOCK_BLAST_CLASSIC");
    // Six of the eight cells are filled, so the two-cell piece in tray slot 0 fits the gap at
    // columns 3 and 4 and completes the row.
    EXPECT_TRUE(RowIs(4, {0, 1, 2, 5, 6, 7}));
    ASSERT_NE(InTray(0), nullptr);
    EXPECT_EQ(InTray(0)->ShapeID, shape_ids::kH2);
    EXPECT_FALSE(scene.hud->boostersShown);
    EXPECT_TRUE(scene.gamePlay->isHelpOnScreen);

    Drop(0, 4, 3);  // the pair completes row 4: the board is clear
    EXPECT_EQ(FilledCount(), 0);
    Seconds(0.5);
    // Eight cells of the column less rows 2, 3 and 4 leaves five. The next piece waits in slot 1
    // and goes in at row 2, column 3.
    EXPECT_EQ(FilledCount(), 5) << "the second board: column 3 without rows 2 to 4";
    ASSERT_NE(InTray(1), nullptr);
    // The second board is still part of the first launch; the shown flag is checked as stored once
    // the third board is up.
    EXPECT_EQ(GameController::FirstOpen(), true);
    Drop(1, 2, 3);
    Seconds(0.5);
    ASSERT_NE(InTray(2), nullptr);
    // The flag is already 1 before the third piece is dropped: showing the last board is enough,
    // and the boosters return and the help goes at the same moment.
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kBasicHelpShownKey, 0), 1) << "the last board ends it";
    EXPECT_TRUE(scene.hud->boostersShown);
    EXPECT_FALSE(scene.gamePlay->isHelpOnScreen);
    Drop(2, 6, 3);
    EXPECT_EQ(FilledCount(), 0);
    // Slot 0 was emptied by the first board's drop, so a piece there again shows that the tray was
    // refilled after the last tutorial piece.
    EXPECT_NE(InTray(0), nullptr) << "an endless refill";
}

TEST_F(StartUpTest, ANewDaySetsBothBoostersToOneWhateverWasLeftAndTheSameDayChangesNothing) {
    engine::DateTime yesterday{2026, 12, 27, 23, 0, 0};
    engine::Prefs::SetString(GameController::kLastDayKey, yesterday.ToString());
    // One booster starts below 1 and the other above it. Adding one would give 1 and 6; setting
    // gives 1 and 1, which is what the test expects.
    engine::Prefs::SetInt(GameController::kRotateBoosterKey, 0);
    engine::Prefs::SetInt(GameController::kGenBoosterKey, 5);
    Launch();
    // The default of -1 keeps a missing key from passing as a stored count.
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kRotateBoosterKey, -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kGenBoosterKey, -1), 1);
    // Spending the booster and asking again on the same day must leave it at 0, otherwise each
    // visit would hand out another.
    engine::Prefs::SetInt(GameController::kRotateBoosterKey, 0);
    scene.controller->GiveDailyBoosters();
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kRotateBoosterKey, -1), 0);
}

TEST_F(StartUpTest, WithNoRememberedModeTheChooserOpensAndNothingIsReported) {
    StartAnalytics();
    Launch();
    EXPECT_EQ(scene.controller->chooseModeShown, 1);
    EXPECT_TRUE(Events("level_start").empty());
    // 64 is the full board of 8 rows by 8 columns.
    EXPECT_EQ(scene.gamePlay->blockGrid.size(), 64u) << "the board is built behind the chooser";
}

TEST_F(StartUpTest, TheHighestUnlockedLevelStartsAtOneWithoutAStoredValue) {
    Launch();
    EXPECT_EQ(scene.controller->currentLevel, 1);
    EXPECT_EQ(scene.controller->maxLevel, 1);
}

TEST_F(StartUpTest, TheCoresFrameRateAndVerticalSyncComeBackWhenTheControllerGoes) {
    // The starting values are asserted first: they must differ from the controller's own 300 and
    // 0, or the checks for giving them back would prove nothing.
    ASSERT_EQ(engine::Time::targetFrameRate, 60);
    ASSERT_EQ(engine::QualitySettings::vSyncCount, 1);
    Launch();
    EXPECT_EQ(engine::Time::targetFrameRate, 300);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    // Switched off and on again, the controller takes them again, and gives back the core's.
    scene.root->SetActive(false);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 1);
    scene.root->SetActive(true);
    EXPECT_EQ(engine::Time::targetFrameRate, 300);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    engine::Destroy(scene.root);
    // Frames are stepped so that the destruction has been carried out before the values are read.
    Frames(2);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 1);
}

TEST_F(StartUpTest, ALevelLoadsWithItsGoalAndMarksTheLevelModeOpened) {
    // Stored before Launch so that level 2 is the current level when LoadLevel is called by hand
    // below.
    engine::Prefs::SetInt(GameController::kMaxLevelKey, 2);
    Launch(GameMode::ADVANCE);
    // The test sets the mode and calls LoadLevel itself, in that order, because LoadLevel works
    // for the mode the controller holds.
    scene.controller->gameMode = GameMode::ADVANCE;
    scene.controller->LoadLevel();
    Seconds(0.5);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kFirstAdvantureKey, 0), 1);
    ASSERT_TRUE(scene.gamePlay->targetLevel().has_value());
    // The expected goal is read from the level's own data instead of being written out here, so
    // changing the goal in level 2 does not break the test.
    const auto level2 = scene.progress->GetAdvantureSessionData(DataLevels::Load()->GetTextAsset(2).text);
    EXPECT_EQ(scene.gamePlay->targetLevel()->numberTargetBlocks,
              GameBoardGenerator::ReadStoredList(level2->numberTargetBlock));
    EXPECT_EQ(scene.hud->layout, GameMode::ADVANCE);
    EXPECT_EQ(scene.spawner->ActiveShapeBlockModule, scene.spawner->shapeBlockList_Plus);
}

TEST_F(StartUpTest, AnUnreadableLevelIsReportedAndTheChooserOpensAgainWithTheSaveUntouched) {
    Launch(GameMode::ADVANCE);
    auto broken = std::make_shared<DataLevels>();
    // The text is well-formed XML but lacks ShapeInfo, so the failure comes from reading the
    // level's content and the log must name both the file and the missing element.
    broken->dataLevels = {{"levels/broken.xml", "<G><ModeName>ADVANCE</ModeName></G>"}};
    scene.progress->dataLevels = broken;
    // A marker value: if the failed load wrote or deleted the saved game, the last check would no
    // longer find it.
    engine::Prefs::SetString(GameProgressManager::ProgressKey(GameMode::ADVANCE), "kept");
    // Start-up may have opened the chooser already, so the test compares with the count from
    // before the load.
    const int chooserBefore = scene.controller->chooseModeShown;
    scene.controller->gameMode = GameMode::ADVANCE;
    scene.controller->LoadLevel();
    EXPECT_TRUE(Logged("levels/broken.xml"));
    EXPECT_TRUE(Logged("no element ShapeInfo"));
    EXPECT_EQ(scene.controller->chooseModeShown, chooserBefore + 1);
    EXPECT_EQ(engine::Prefs::GetString(GameProgressManager::ProgressKey(GameMode::ADVANCE), ""), "kept");
}

TEST_F(StartUpTest, WithoutASavedGameAboutHalfOfTheEndlessStartsTakeAPresetAndASavedGameIsAlwaysResumed) {
    Launch();
    scene.controller->gameMode = GameMode::CLASSIC;
    int presets = 0;
    for (int start = 0; start < 40; ++start) {
        scene.controller->LoadLevel();
        Frames(1);
        // An endless start without a preset leaves the board empty, so a filled cell is the sign
        // that a preset was taken.
        presets += FilledCount() > 0 ? 1 : 0;
    }
    // The bounds are strict: 11 to 29 presets in 40 starts pass, around the 20 expected from an
    // even chance.
    EXPECT_GT(presets, 10);
    EXPECT_LT(presets, 30);
    // The last start may have left a preset on the board; it is emptied so that the saved game
    // holds only what the test puts there.
    for (auto& cell : scene.gamePlay->blockGrid) cell->EmptyForStoredBoard();
    Fill(0, 0, 3);
    scene.score->AddScore(21, 0, false);
    scene.progress->SaveGame();
    // Repeated because one start could pass by luck. If presets were still drawn half the time,
    // ten resumed games in a row would come up about once in 1024 runs.
    for (int start = 0; start < 10; ++start) {
        scene.controller->LoadLevel();
        Frames(1);
        EXPECT_TRUE(Cell(0, 0)->isFilled);
        EXPECT_EQ(scene.score->Score, 21);
    }
}

TEST_F(StartUpTest, AnUnreadablePresetGivesAnEmptyBoard) {
    Launch();
    auto presets = std::make_shared<DataLevels>();
    // The text of broken.xml stops inside an element, so it cannot be parsed.
    presets->dataLevelsClassic = {{"presets/first.xml", ""}, {"presets/broken.xml", "<G><ModeName>"}};
    scene.progress->dataLevels = presets;
    scene.controller->gameMode = GameMode::CLASSIC;
    for (int start = 0; start < 10; ++start) {
        // A cell is filled before each load, so a count of 0 shows that LoadLevel cleared the
        // board and did not merely leave it as it was.
        Fill(3, 3);
        scene.controller->LoadLevel();
        Frames(1);
        EXPECT_EQ(FilledCount(), 0);
    }
    // The log is checked after all ten starts, since a single start need not pick the broken
    // preset.
    EXPECT_TRUE(Logged("presets/broken.xml"));
}

TEST_F(StartUpTest, AnUnreadableTutorialBoardIsSkipped) {
    engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 0);
    // Built directly and not through Launch, which would let half a second pass and put the first
    // tutorial board up before the broken one could be inserted.
    scene = BuildBlockPuzzleBoard({.mode = GameMode::CLASSIC, .rules = {}, .startUp = true});
    // An element that is never closed, placed first so that the tutorial meets it before the usual
    // first board.
    scene.gamePlay->dataTutorial.insert(scene.gamePlay->dataTutorial.begin(), "<GameProgress>");
    Seconds(0.5);
    // The message counts the boards from 1, so this is the one inserted at index 0.
    EXPECT_TRUE(Logged("tutorial board 1"));
    EXPECT_TRUE(RowIs(4, {0, 1, 2, 5, 6, 7})) << "the next board is on";
    ASSERT_NE(InTray(0), nullptr);
}

}  // namespace

namespace {

struct RememberedCase {
    const char* name;
    // Copied into the core's isPlaying before the launch. In the cases below 1 leads to the
    // endless mode, 2 to the levels and 0 to the chooser.
    int isPlaying;
    GameMode mode;         // the mode the start-up takes
    bool chooser;          // the chooser opens instead of a report
    const char* modeText;  // of the level start reported, when one is
    // The level in the reported event; not looked at when the chooser opens.
    int level;
};

class RememberedModeTest : public StartUpTest, public ::testing::WithParamInterface<RememberedCase> {};

// Each case launches with ADVANCE, so the endless case shows the remembered choice overriding the
// mode the scene was built with, while the case with nothing remembered keeps ADVANCE.
TEST_P(RememberedModeTest, TheCoresRememberedChoiceStartsItsModeAndReportsTheStartOrOpensTheChooser) {
    const RememberedCase& c = GetParam();
    GameManager* core = test_support::LaunchMasterScene("bp-remembered-");
    ASSERT_NE(core, nullptr);
    StartAnalytics();
    // Both modes report this stored level, so the endless case expects 4 as well.
    engine::Prefs::SetInt(GameController::kMaxLevelKey, 4);
    core->isPlaying = c.isPlaying;
    Launch(GameMode::ADVANCE);
    EXPECT_EQ(scene.controller->gameMode, c.mode);
    EXPECT_EQ(scene.controller->chooseModeShown, c.chooser ? 1 : 0);
    const auto starts = Events("level_start");
    if (c.chooser) {
        EXPECT_TRUE(starts.empty());
        // With the chooser open there is no event, and indexing the empty list below would be
        // undefined.
        return;
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(IntParameter(starts[0], "level"), c.level);
    EXPECT_EQ(TextParameter(starts[0], "mode_play"), c.modeText);
}

// The case names become the tests' name suffixes, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Remembered, RememberedModeTest,
    ::testing::Values(RememberedCase{"endless", 1, GameMode::CLASSIC, false, "LVL_BLOCK_BLAST_CLASSIC", 4},
                      RememberedCase{"levels", 2, GameMode::ADVANCE, false, "LVL_BLOCK_BLAST_ADVANCE", 4},
                      RememberedCase{"nothing", 0, GameMode::ADVANCE, true, "", 0}),
    [](const ::testing::TestParamInfo<RememberedCase>& info) { return std::string(info.param.name); });

// A level won (picked from the map, or the highest), then the core's replay reloading the scene with
// the level mode remembered, then the controller's next.
struct ReplayCase {
    const char* name;
    int highestBefore;
    int won;
    // The larger of highestBefore and won + 1. Winning 1 with 3 unlocked keeps 3; winning 2 with 2
    // unlocked gives 3.
    int highestAfter;
};

class ReplayTest : public StartUpTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayTest, AReplayAfterAWinPlaysTheLevelJustWonAndNextPlaysTheOneAfterIt) {
    const ReplayCase& c = GetParam();
    GameManager* core = test_support::LaunchMasterScene("bp-replay-");
    ASSERT_NE(core, nullptr);
    engine::Prefs::SetInt(GameController::kMaxLevelKey, c.highestBefore);
    core->isPlaying = 2;
    Launch(GameMode::ADVANCE);
    // Set after Launch, as picking from the map would. In the old-level case the highest is 3 and
    // the level to play is 1.
    scene.controller->currentLevel = c.won;
    scene.controller->LoadLevel();
    Seconds(0.5);
    scene.gamePlay->ShowWin(0);
    // Time for the win to be handled, so that the unlocked level is stored before it is checked.
    Seconds(0.5);
    ASSERT_EQ(engine::Prefs::GetInt(GameController::kMaxLevelKey, 0), c.highestAfter);

    // The replay: the same scene made again while the core still remembers the level mode.
    engine::Destroy(scene.root);
    Frames(2);
    Launch(GameMode::ADVANCE);
    // The old-level case is the telling one: the rebuilt scene must come back at level 1 although
    // the highest is 3, and Next must then go to 2.
    EXPECT_EQ(scene.controller->currentLevel, c.won);
    EXPECT_EQ(scene.controller->maxLevel, c.highestAfter);
    EXPECT_EQ(scene.hud->txtLevel->text, "LEVEL " + std::to_string(c.won));

    scene.controller->Next();
    Seconds(0.5);
    EXPECT_EQ(scene.controller->currentLevel, c.won + 1);
    EXPECT_EQ(scene.hud->txtLevel->text, "LEVEL " + std::to_string(c.won + 1));

    // Home forgets the mode: the next visit's level mode starts at the highest level again.
    core->isPlaying = 0;
    engine::Destroy(scene.root);
    Frames(2);
    Launch(GameMode::ADVANCE);
    // In the old-level case this moves from level 2, reached by Next, to 3, so the level from the
    // earlier visit is not carried over.
    EXPECT_EQ(scene.controller->currentLevel, scene.controller->maxLevel);
}

INSTANTIATE_TEST_SUITE_P(Wins, ReplayTest,
                         ::testing::Values(ReplayCase{"TheFirstLevel", 1, 1, 2},
                                           ReplayCase{"AnOldLevelFromTheMap", 3, 1, 3},
                                           ReplayCase{"TheHighestLevel", 2, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
