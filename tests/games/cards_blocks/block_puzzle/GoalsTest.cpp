// Goals and ends: gem, colour and score goals counted as cells clear, the win with its keys and events,
// the rescue offer with its limits, the rescue clearing, the game over in both modes, and the bomb.
#include "BlockPuzzleFixture.h"

namespace {

// These tests play short boards to an end and check how it is reached, stored and reported. A
// level is described by its rows, its goal ids and counts, and its scores; a single dropped into
// the one gap of row 0 clears that row, the clear lowers the counts, and the check at the refill
// decides the win. Running out of room leads either to the rescue offer or straight to the game
// over. Clears, popups and reports follow at different delays, so many checks sit just before and
// just after such a moment.
constexpr const char* kLegacyWin = "level_win_dezuze_200028";
constexpr const char* kLegacyLose = "level_lose_dezuze_200028";

class GoalsTest : public BlockPuzzleTest {
protected:
    // The level numbers are set between Build and Play, so that the run starts with them and its
    // win or loss is judged and reported against them.
    void PlayLevel(std::shared_ptr<PreviousSessionData> level, int currentLevel = 1, int maxLevel = 1) {
        Build(GameMode::ADVANCE);
        scene.controller->currentLevel = currentLevel;
        scene.controller->maxLevel = maxLevel;
        Play(GameMode::ADVANCE, std::move(level));
    }
    // A full board: no shape fits anywhere, and the tray check says so.
    void RunOutOfRoom() {
        for (int r = 0; r < 8; ++r) FillRow(r);
        // The check needs a waiting shape that cannot be placed; a single is the smallest one, and
        // even it finds no gap on 64 filled cells.
        if (!InTray(0)) Put(shape_ids::kSingle, 0);
        scene.spawner->CheckOnBoardShapeStatus();
    }
    // Describes a board by its first row alone. An entry of -1 leaves the cell empty, which is the
    // gap the tests drop into.
    static std::vector<std::string> RowZero(const std::string& row) {
        std::vector<std::string> rows{row};
        return rows;
    }
    // Reads the save permission, which the end of a game withdraws. A win withdraws it as well, so
    // this tells that the game has ended, not that it was lost.
    bool GameIsOver() const { return !scene.progress->allowSave; }
    void TapButton(engine::Button* button) {
        const engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        PointerAt(at, true);
        PointerAt(at, false);
    }
};

TEST_F(GoalsTest, TwoGemsOf11AndOneOf12AreWonAtTheRefillThatFollowsTheirClear) {
    StartAnalytics();
    // The goal lists pair up by position: two of 11 and one of 12. The row holds exactly those, so
    // a single clear brings both counts to 0.
    PlayLevel(Level(RowZero("-1,11,11,12,2,2,2,2"), "11,12", "2,1"));
    EXPECT_FALSE(scene.gamePlay->hasWon);
    Put(shape_ids::kSingle, 0);
    DragToCell(0, 0, 0);
    // Late enough for the clear to have counted, too early for the refill; the win shows only at
    // about 0.45 s after the drop.
    Seconds(0.25);
    EXPECT_EQ(scene.gamePlay->targetLevel()->numberTargetBlocks, (std::vector<int>{0, 0}))
        << "counted at once";
    EXPECT_FALSE(scene.gamePlay->hasWon) << "not before the refill's check";
    Seconds(0.2);
    EXPECT_TRUE(scene.gamePlay->hasWon);
    // Level 1 was also the highest one unlocked, so winning it stores 2.
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kMaxLevelKey, 0), 2);
    EXPECT_TRUE(scene.hud->ingameUIHidden);
    EXPECT_EQ(scene.audio->played.back(), AudioManager::kGameWin);
    EXPECT_EQ(Events(kLegacyWin).size(), 1u);
    EXPECT_TRUE(Events("level_win").empty()) << "reported with the win screen, 1.5 s later";
    Seconds(1.5);
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 1);
    EXPECT_EQ(TextParameter(Events("level_win")[0], "mode_play"), "LVL_BLOCK_BLAST_ADVANCE");
    EXPECT_FALSE(scene.progress->allowSave);
}

TEST_F(GoalsTest, AThirdGemOf11CountsNothingAndGoesWithoutAFlight) {
    PlayLevel(Level(RowZero("-1,11,11,11,2,2,2,2"), "11,12", "2,1"));
    Put(shape_ids::kSingle, 0);
    DragToCell(0, 0, 0);
    // The middle goes first: (0, 3) and (0, 2) count, (0, 1) comes third.
    for (int frame = 0; frame < 60 && Cell(0, 1)->isFilled; ++frame) Frames(1);
    ASSERT_FALSE(Cell(0, 1)->isFilled);
    EXPECT_EQ(Cell(0, 1)->gem->currentSprite(), nullptr) << "no flight for a gem that counts nothing";
    EXPECT_NE(Cell(0, 2)->gem->currentSprite(), nullptr) << "still flying";
    // The count for 11 stops at 0 and does not go to -1 with the third gem. The row has no 12, so
    // that goal stays at 1 and the level is not won.
    EXPECT_EQ(scene.gamePlay->targetLevel()->numberTargetBlocks, (std::vector<int>{0, 1}));
    Seconds(1);
    EXPECT_FALSE(scene.gamePlay->hasWon);
}

TEST_F(GoalsTest, ACellClearedByADropCountsAsTheDroppedShapesColour) {
    PlayLevel(Level(RowZero("-1,2,2,2,2,2,2,2"), "4,2", "3,1"));
    ShapeInfo* shape = Put(shape_ids::kSingle, 0);
    // The shape and its blocks carry the id separately, so both are changed to make the whole
    // piece colour 4.
    shape->shapeBlockID = 4;
    for (auto& block : shape->ShapeBlocks) block.blockID = 4;
    Drop(0, 0, 0);
    // Seven cells were colour 2, yet that goal keeps its 1: the eight cleared cells count as 4,
    // which takes 3 down to 0 and no lower.
    EXPECT_EQ(scene.gamePlay->targetLevel()->numberTargetBlocks, (std::vector<int>{0, 1}));
}

TEST_F(GoalsTest, InTheEndlessModeClearedColoursCountNothing) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    // A goal is put in place by hand, so an unchanged count of 3 shows that the mode itself
    // ignores clears, not that there was nothing to count.
    scene.gamePlay->SetTargetLevel(GamePlay::TargetLevel{{3}, {2}, -1});
    FillRow(0, {0});
    Put(shape_ids::kSingle, 0);
    Drop(0, 0, 0);
    EXPECT_EQ(scene.gamePlay->targetLevel()->numberTargetBlocks, (std::vector<int>{3}));
}

TEST_F(GoalsTest, AScoreGoalOf300IsMetAtTheCheckAfterTheMoveAndTheScoreStopsThere) {
    // The level begins at 295 of 300 points, so clearing one line is enough, and the score then
    // stands at the goal itself.
    PlayLevel(Level(RowZero("-1,2,2,2,2,2,2,2"), "", "", 300, 295));
    Put(shape_ids::kSingle, 0);
    DragToCell(0, 0, 0);
    Seconds(0.25);
    EXPECT_EQ(scene.score->Score, 300);
    EXPECT_FALSE(scene.gamePlay->hasWon);
    Seconds(0.2);
    EXPECT_TRUE(scene.gamePlay->hasWon);
    EXPECT_EQ(scene.score->txtScore->text, "300");
}

// The level played, the highest level unlocked before the win, and the highest one expected after
// it.
struct UnlockCase {
    int currentLevel, maxLevel, expected;
};

class UnlockTest : public GoalsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, AWinUnlocksTheNextLevelOnlyWhenItWasNotUnlockedYet) {
    const UnlockCase& c = GetParam();
    // A score goal of 5 is met by clearing one line, so each case wins with one drop.
    PlayLevel(Level(RowZero("-1,2,2,2,2,2,2,2"), "", "", 5), c.currentLevel, c.maxLevel);
    Put(shape_ids::kSingle, 0);
    Drop(0, 0, 0);
    ASSERT_TRUE(scene.gamePlay->hasWon);
    EXPECT_EQ(scene.controller->maxLevel, c.expected);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kMaxLevelKey, 0), c.expected);
}

// Winning the highest level raises it: 1 to 2, 5 to 6. Replaying an older one must not lower it:
// from level 2 it stays 5. Level 4 is the edge, as its next level is 5, already unlocked.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockTest,
                         ::testing::Values(UnlockCase{1, 1, 2}, UnlockCase{5, 5, 6}, UnlockCase{2, 5, 5},
                                           UnlockCase{4, 5, 5}));

TEST_F(GoalsTest, WithNoRescueAllowedTheGameIsOverAtOnce) {
    BlockPuzzleRules rules;
    rules.MaxAllowedRescuePerGame = 0;
    Build(GameMode::CLASSIC, rules);
    Play(GameMode::CLASSIC);
    RunOutOfRoom();
    EXPECT_TRUE(GameIsOver());
    // The offer normally opens within 0.3 s, so waiting longer shows that it is not merely late.
    Seconds(0.5);
    EXPECT_FALSE(scene.rescue->gameObject()->activeSelf());
}

TEST_F(GoalsTest, OneVideoRescueAGameIsOfferedAndTheNextTimeTheGameIsOver) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    ASSERT_EQ(scene.gamePlay->MaxAllowedVideoWatchRescue, 1) << "as authored";
    RunOutOfRoom();
    // While a rescue is still on offer the game is not over, although the game-over sound has
    // already played; the popup follows up to 0.3 s later.
    EXPECT_FALSE(GameIsOver());
    EXPECT_EQ(scene.audio->played.back(), AudioManager::kGameOver);
    EXPECT_FALSE(scene.rescue->gameObject()->activeSelf());
    Seconds(0.3);
    ASSERT_TRUE(scene.rescue->gameObject()->activeSelf());
    EXPECT_EQ(scene.hud->currentGameOverReson, GameOverReason::OUT_OF_MOVES);
    // The video paid out.
    scene.gamePlay->OnRescueDone(true);
    scene.rescue->Close();
    EXPECT_EQ(scene.gamePlay->TotalFreeRescueDone, 1);
    // The rescue clears cells after a delay. Refilling sooner would let that clear open gaps in
    // the new full board.
    Seconds(1.2);
    RunOutOfRoom();
    EXPECT_TRUE(GameIsOver());
    Seconds(0.3);
    EXPECT_FALSE(scene.rescue->gameObject()->activeSelf());
}

TEST_F(GoalsTest, AcceptingTheRescueAsksForTheReviveVideo) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    RunOutOfRoom();
    Seconds(0.3);
    TapButton(scene.rescue->acceptBtn.get());
    EXPECT_EQ(TalmorAdManager::CountOf("ShowAdsReward"), 1);
}

TEST_F(GoalsTest, CancellingTheRescueRunsTheGameOverOnce) {
    StartAnalytics();
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    RunOutOfRoom();
    Seconds(0.3);
    TapButton(scene.rescue->cancelBtn.get());
    EXPECT_FALSE(scene.rescue->gameObject()->activeSelf());
    // The second tap falls on a popup that is already closed; the single events below show that
    // the game over did not run again.
    TapButton(scene.rescue->cancelBtn.get());
    Seconds(0.5);
    // An endless game reports its end as a win under the new event name and as a loss under the
    // older one, so one of each is right here.
    EXPECT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(Events(kLegacyLose).size(), 1u);
    // The game-over sound came with the offer and is not repeated after the cancel, which leaves
    // the click as the last sound.
    EXPECT_EQ(scene.audio->played.back(), AudioManager::kButtonClick);
}

TEST_F(GoalsTest, TheRescueClearsColumnsAndRowsTwoToFourAndScoresSixLinesAtTheCurrentCombo) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    RunOutOfRoom();
    Seconds(0.3);
    // Fixes the multiplier, as the points for the rescue depend on the combo at that moment.
    scene.gamePlay->combo = 1;
    const int before = scene.score->Score;
    scene.gamePlay->OnRescueDone(true);
    Seconds(0.45);
    EXPECT_EQ(FilledCount(), 64) << "0.5 s after the video";
    Seconds(0.4);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Three rows and three columns of eight make 48 cells, less the 9 where they cross: 39
            // are cleared and 25 stay.
            const bool cleared = (r >= 2 && r <= 4) || (c >= 2 && c <= 4);
            EXPECT_EQ(Cell(r, c)->isFilled, !cleared) << r << "," << c;
        }
    // The crossing cells do not reduce the score: six full lines at combo 1 bring 150 points.
    EXPECT_EQ(scene.score->Score, before + 150);
}

TEST_F(GoalsTest, ARescueOfferedForAnotherReasonClearsNothing) {
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    for (int r = 0; r < 8; ++r) FillRow(r);
    // The reason kept in the HUD decides what the rescue does. It is set by hand here, so the full
    // board alone cannot cause a clear.
    scene.hud->currentGameOverReson = GameOverReason::BOMB_COUNTER_ZERO;
    scene.gamePlay->ExecuteRescue();
    Seconds(0.5);
    EXPECT_EQ(FilledCount(), 64);
}

TEST_F(GoalsTest, TheEndlessGameOverIsReportedAsAWinOfLevelZeroAndNothingIsSavedAfter) {
    StartAnalytics();
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    engine::Prefs::SetString(GameProgressManager::ProgressKey(GameMode::CLASSIC), "<game/>");
    scene.score->AddScore(42, 0, false);
    scene.gamePlay->OnGameOver();
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 0);
    EXPECT_EQ(TextParameter(Events("level_win")[0], "mode_play"), "LVL_BLOCK_BLAST_CLASSIC");
    ASSERT_EQ(Events(kLegacyLose).size(), 1u);
    EXPECT_EQ(TextParameter(Events(kLegacyLose)[0], "level"), "0");
    EXPECT_FALSE(engine::Prefs::HasKey(GameProgressManager::ProgressKey(GameMode::CLASSIC)));
    EXPECT_EQ(engine::Prefs::GetInt("BestScore_CLASSIC", 0), 42);
    EXPECT_FALSE(scene.progress->allowSave);
}

TEST_F(GoalsTest, TheLevelGameOverIsReportedAsALossOfTheCurrentLevel) {
    StartAnalytics();
    // The goal is still open and the level is 3, a number that differs from the default of 1 and
    // so must come from the controller.
    PlayLevel(Level(RowZero("2"), "11", "3"), 3, 3);
    scene.gamePlay->OnGameOver();
    ASSERT_EQ(Events("level_lose").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_lose")[0], "level"), 3);
    EXPECT_EQ(TextParameter(Events("level_lose")[0], "mode_play"), "LVL_BLOCK_BLAST_ADVANCE");
    ASSERT_EQ(Events(kLegacyLose).size(), 1u);
    EXPECT_EQ(TextParameter(Events(kLegacyLose)[0], "level"), "3");
    EXPECT_TRUE(Events("level_win").empty());
}

TEST_F(GoalsTest, DuringTheTutorialRunningOutOfRoomEndsTheGameAndTheHand) {
    // Marks the tutorial as not yet seen; ending it early must still store 1, so that it does not
    // come back.
    engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 0);
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    scene.gamePlay->ShowBasicHelp();
    engine::Ref<InGameHelp> help = scene.gamePlay->gameObject()->GetComponent<InGameHelp>();
    ASSERT_TRUE(help && help->helpObject);
    // Held on its own because the help component goes away too, and its field could not be read
    // afterwards. Both references test false once their objects are destroyed.
    engine::Ref<engine::GameObject> hand = help->helpObject;
    RunOutOfRoom();
    Frames(1);
    EXPECT_TRUE(GameIsOver());
    EXPECT_FALSE(help) << "the help removes itself";
    EXPECT_FALSE(hand) << "the hand window is destroyed";
    EXPECT_FALSE(scene.gamePlay->isHelpOnScreen);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kBasicHelpShownKey, 0), 1);
    EXPECT_EQ(scene.stack->Peek(), "") << "its name left the stack with it";
}

TEST_F(GoalsTest, BombsComeAtTheirMovesCountDownAndOfferTheRescueAtZero) {
    // Among these samples the gap between bomb moves shrinks: five at 5 and 10, four at 14 and 18,
    // three at 33 and 36, two at 50 and 52.
    for (int m : {5, 10, 14, 18, 33, 36, 50, 52}) EXPECT_TRUE(GamePlay::PlacesBombAtMove(m)) << m;
    for (int m : {1, 4, 11, 12, 31, 32, 49, 51}) EXPECT_FALSE(GamePlay::PlacesBombAtMove(m)) << m;
    Build(GameMode::CLASSIC);
    Play(GameMode::CLASSIC);
    // Leaves columns 3 and 6 of row 4 empty. An empty row is refused, so row 4 is the only one
    // that can take the bomb.
    FillRow(4, {3, 6});
    EXPECT_TRUE(scene.gamePlay->CheckRowForBombPlace(4));
    EXPECT_FALSE(scene.gamePlay->CheckRowForBombPlace(0)) << "no filled cell";
    scene.gamePlay->PlaceAtRandomPlace();
    // The cell is picked at random, so the test accepts either of the two gaps.
    Block* bomb = Cell(4, 3)->isBomb ? Cell(4, 3) : Cell(4, 6);
    ASSERT_TRUE(bomb->isBomb);
    EXPECT_TRUE(bomb->isFilled);
    EXPECT_EQ(bomb->bombCounter, 9);
    EXPECT_EQ(bomb->txtCounter->text, "9");
    // From 9, nine steps reach exactly 0, and that last step names the bomb as the reason and
    // opens the offer.
    for (int i = 0; i < 9; ++i) bomb->DecreaseCounter();
    EXPECT_EQ(scene.hud->currentGameOverReson, GameOverReason::BOMB_COUNTER_ZERO);
    Seconds(0.3);
    EXPECT_TRUE(scene.rescue->gameObject()->activeSelf());
    bomb->RemoveCounter();
    EXPECT_FALSE(bomb->isBomb);
    EXPECT_FALSE(bomb->txtCounter->gameObject()->activeSelf());
}

}  // namespace
