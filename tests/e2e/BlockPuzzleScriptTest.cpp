// The block puzzle from a fresh install, in the test executable and in the shipped game: its lobby tile opens
// the tutorial boards, each solved by one drag from a tray; the next start shows the mode chooser over the
// normal HUD, an endless game clears a line and is kept when the app goes to the background; the start after
// that resumes it with its board and score.
//
// Canvas points are measured from the bottom left. The board's cells are 61 pixels apart around
// (540, 1160); a dragged shape rides one world unit (192 pixels) above the finger, centred on it, so
// each drag ends where the shape's first block lands on the cell the player aims at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

namespace {

// The lobby, the banner collapsed and the list scrolled to the puzzle's tile, then the tile.
const std::string kEnterFromLobby =
    "collab_collapse\n"
    "wait 0.5\n"
    "scroll_to LVL_BLOCK_BLAST\n"
    "tap LVL_BLOCK_BLAST\n"
    "wait 2\n";

// From the third start on the app opens with its app-open ad (the second only starts loading it),
// which the player closes first.
const std::string kThirdStart =
    "wait_real 7\n"
    "ad_close 20\n"
    "wait 2\n";

// A drag from the tray at `trayX` to the finger's last point, and the time the drop's clears take.
std::string Drop(int trayX, int x, int y, const char* settle = "1.5") {
    return "drag " + std::to_string(trayX) + " 400 " + std::to_string(x) + " " + std::to_string(y) +
           " 0.5\nwait " + settle + "\n";
}

bool Shot(const std::filesystem::path& dir, const std::string& name) {
    return std::filesystem::exists(dir / "shots" / (name + ".png"));
}

}  // namespace

TEST(BlockPuzzleScript, TheTutorialThenAnEndlessGameKeptOverARestart) {
    const auto dir = MakeTempDir("block-puzzle");

    // The tutorial: a domino closes the middle row, a bar of three the middle column, an L the corner.
    AppRun run = RunAppScript(dir, "wait 7\n" + kEnterFromLobby +
                                       "expect_inactive DEzuzeChoseMode\n"
                                       "screenshot puzzle_tutorial_1\n" +
                                       Drop(200, 525, 938) +
                                       "expect_text PlayArea/txtScore 12\n"
                                       "screenshot puzzle_tutorial_2\n" +
                                       Drop(540, 510, 998) +
                                       "expect_text PlayArea/txtScore 35\n"
                                       "screenshot puzzle_tutorial_3\n" +
                                       Drop(880, 525, 800, "2") +
                                       "expect_pref isBasicHelpShown 1\n"
                                       "screenshot puzzle_tutorial_done\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The chooser over the normal HUD; the endless game: a bar of five and two squares, then a bar of
    // four down the last column completes the bottom row.
    run = RunAppScript(dir, "wait 7\n" + kEnterFromLobby +
                                "expect_active DEzuzeChoseMode\n"
                                "expect_active UiController/UIInGameNormal\n"
                                "screenshot puzzle_chooser\n"
                                "tap DEzuzeChoseMode/normalBtn\n"
                                "wait 2\n"
                                "expect_inactive DEzuzeChoseMode\n"
                                "expect_text PlayArea/txtScore 0\n" +
                                Drop(200, 448, 754, "1") + Drop(540, 662, 785, "1") + Drop(880, 357, 1151) +
                                "expect_text PlayArea/txtScore 13\n" + Drop(200, 753, 846) +
                                "expect_text PlayArea/txtScore 27\n"
                                "screenshot puzzle_endless_clear\n"
                                "app_pause\n"
                                "wait_real 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The next start resumes the endless game where it was.
    run = RunAppScript(dir, kThirdStart + kEnterFromLobby +
                                "tap DEzuzeChoseMode/normalBtn\n"
                                "wait 2\n"
                                "expect_text PlayArea/txtScore 27\n"
                                "screenshot puzzle_resumed\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const char* shot :
         {"puzzle_tutorial_1", "puzzle_tutorial_2", "puzzle_tutorial_3", "puzzle_tutorial_done",
          "puzzle_chooser", "puzzle_endless_clear", "puzzle_resumed"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
}

namespace {

// The lobby tile of the shipped game, the banner collapsed first.
const std::string kShippedStart = "wait 7\n" + kEnterFromLobby;

// After a level win: the win screen's replay (its interstitial closed) plays the level just won again.
const std::string kReplayAfterWin =
    Script({"tap btnNextCampain", "wait_real 3", "ad_close 20", "wait 3",
            "expect_text PlayArea/txtLevel LEVEL 1", "screenshot shipped_level_replay"});

// An endless game saved as the game saves it, on a board whose holes stand alone, so that none of
// the tray shapes (a bar of three, a column of three and a square, unless the tray text says
// otherwise) fits anywhere.
std::string BoardWithNoRoom(const std::string& trays = "3,7,10") {
    PreviousSessionData board;
    for (int row = 0; row < 8; ++row) {
        std::string line;
        for (int column = 0; column < 8; ++column) {
            if (column > 0) line += ",";
            line += (row + column) % 4 == 0 ? "-1" : std::to_string(1 + (row + column) % 7);
        }
        board.blockGridInfo.push_back(line);
    }
    board.shapeInfo = trays;
    board.score = 120;
    board.movesCount = 30;
    std::ifstream file(std::string(SEROLIN_SOURCE_DIR) + "/data/" + GameProgressManager::kBoardTemplate);
    const std::string templateText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return GameProgressManager::WriteDocument(templateText, board, GameMode::CLASSIC);
}

}  // namespace

// The shipped game with its seed: the tutorial, then the chooser; an endless game with a clear, both
// boosters and the back button; level 1 from its banner to the shared win screen; an endless save
// with no room left rescued by a video; the level map turned by a drag, level 1's popup and Play;
// home to the lobby.
TEST(BlockPuzzleScript, BothModesTheRescueAndTheLevelMapInTheShippedGame) {
    const auto dir = MakeTempDir("block-puzzle-shipped");
    // The first start: the tutorial, as a new player plays it.
    ASSERT_EQ(RunShipped(dir, kShippedStart + Drop(200, 525, 938) + Drop(540, 510, 998) +
                                  Drop(880, 525, 800, "2") + "expect_pref isBasicHelpShown 1\n"),
              0);

    // The second start: the endless mode with a clear, the boosters and back; then level 1, whose
    // bar of three and bar of four close the gem's row, and a domino the row of a second gem.
    ASSERT_EQ(RunShipped(
                  dir, kShippedStart +
                           Script({"expect_active DEzuzeChoseMode", "expect_active DEzuzeChoseMode/mapBtn",
                                   "screenshot shipped_chooser", "tap DEzuzeChoseMode/normalBtn", "wait 2"}) +
                           Drop(200, 448, 754, "1") + Drop(540, 662, 785, "1") + Drop(880, 357, 1151) +
                           "expect_text PlayArea/txtScore 13\n" + Drop(200, 753, 846, "0.5") +
                           Script({"screenshot shipped_endless_clear",
                                   "wait 1",
                                   "expect_text PlayArea/txtScore 27",
                                   "tap PlayArea/btnRotate",
                                   "wait 1",
                                   "tap PlayArea/btnGenerateShape",
                                   "wait 1",
                                   "expect_pref DEzuzeRotateBooster 0",
                                   "expect_pref DEzuzeGenBooster 0",
                                   "expect_active PlayArea/btnRotate/iconMore",
                                   "tap PlayArea/btnBack",
                                   "wait 1",
                                   "expect_active DEzuzeChoseMode",
                                   "tap DEzuzeChoseMode/challengeBtn",
                                   "wait 0.8",
                                   "expect_active Target-Level",
                                   "expect_text PlayArea/txtLevel LEVEL 1",
                                   "screenshot shipped_level_banner",
                                   "wait 2",
                                   "expect_inactive Target-Level"}) +
                           Drop(200, 388, 877) + Drop(540, 662, 877, "2") + Drop(880, 357, 1151, "2") +
                           Drop(200, 449, 1090) + Drop(880, 601, 1151) + Drop(540, 693, 1060, "2") +
                           "expect_text PlayArea/TargetLevel/Count-0 1\n" + Drop(540, 754, 1090, "6") +
                           Script({"expect_active UIGameWin/objUI", "expect_pref blockBlastMaxLevel 2",
                                   "screenshot shipped_level_win"}) +
                           kReplayAfterWin),
              0);

    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write(GameProgressManager::ProgressKey(GameMode::CLASSIC), engine::PrefType::String,
                     BoardWithNoRoom());
    }
    // The third start: the rescue's video clears the middle; the map, level 1 and home.
    ASSERT_EQ(RunShipped(dir, kThirdStart + kEnterFromLobby +
                                  Script({"tap DEzuzeChoseMode/normalBtn",
                                          "wait 2",
                                          "expect_active Rescue",
                                          "expect_text PlayArea/txtScore 120",
                                          "screenshot shipped_rescue",
                                          "tap Rescue/acceptBtn",
                                          "wait_real 6",
                                          "ad_close 20",
                                          "wait 1.5",
                                          "expect_inactive Rescue",
                                          "screenshot shipped_rescued",
                                          "tap PlayArea/btnBack",
                                          "wait 1",
                                          "tap DEzuzeChoseMode/mapBtn",
                                          "wait 1",
                                          "expect_active LevelMap",
                                          "expect_text LevelMap/MapCanvas/Top/txtMaxLevel LEVEL 2",
                                          "drag 540 700 540 1000 1.2",
                                          "wait 6",
                                          "screenshot shipped_map_spun",
                                          "tap_at 540 696",
                                          "wait 1",
                                          "expect_text Match3StartGame/Canvas/Box/txtLevel LEVEL 1",
                                          "screenshot shipped_map_popup",
                                          "tap Match3StartGame/Canvas/Box/btnPlay",
                                          "wait 1",
                                          "expect_inactive LevelMap",
                                          "expect_inactive DEzuzeChoseMode",
                                          "expect_text PlayArea/txtLevel LEVEL 1",
                                          "wait 2",
                                          "tap PlayArea/btnBack",
                                          "wait 1",
                                          "tap DEzuzeChoseMode/returnBtn",
                                          "wait 3",
                                          "expect_active UiController/UIChooseLevel",
                                          "screenshot shipped_lobby"})),
              0);

    for (const char* shot :
         {"shipped_chooser", "shipped_endless_clear", "shipped_level_banner", "shipped_level_win",
          "shipped_rescue", "shipped_rescued", "shipped_map_spun", "shipped_map_popup", "shipped_lobby"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
    EXPECT_TRUE(Shot(dir, "shipped_level_replay"));
}

// A store the tutorial was finished in, whose endless game was left unreadable (cut off mid-write):
// the puzzle starts a fresh endless game and says why. That game, closed with the window, is there at
// the next start; the start after that opens the first level with its goal banner.
TEST(BlockPuzzleScript, AnUnreadableSaveStartsAFreshGameAClosedWindowKeepsItAndTheLevelModeOpensLevelOne) {
    const auto dir = MakeTempDir("block-puzzle-unreadable");
    std::filesystem::create_directories(dir);
    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("isBasicHelpShown", engine::PrefType::Int, "1");
        prefs->Write("GameProgressCLASSIC", engine::PrefType::String,
                     "<GameProgress><ModeName>CLASSIC</ModeName><BlockData><Row>3,5");
    }
    AppRun run =
        RunAppScript(dir, "wait 7\n" + kEnterFromLobby +
                              "expect_active DEzuzeChoseMode\n"
                              "tap DEzuzeChoseMode/normalBtn\n"
                              "wait 2\n"
                              "expect_text PlayArea/txtScore 0\n"
                              "screenshot puzzle_fresh_after_unreadable\n" +
                              Drop(200, 448, 754, "1") + Drop(540, 662, 785, "1") + Drop(880, 357, 1151) +
                              "expect_text PlayArea/txtScore 13\n"
                              "close_window\n"
                              "wait 1\n"
                              "expect_text PlayArea/txtScore 999\n");  // never reached
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the saved game GameProgressCLASSIC cannot be read: not well formed"),
              std::string::npos)
        << run.output;

    run = RunAppScript(dir, "wait 7\n" + kEnterFromLobby +
                                "tap DEzuzeChoseMode/normalBtn\n"
                                "wait 2\n"
                                "expect_text PlayArea/txtScore 13\n"
                                "screenshot puzzle_resumed_after_close\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot be read"), std::string::npos) << run.output;

    // The level mode: its badge marks it new until it is opened; level 1 shows its goal for 2 s.
    run = RunAppScript(dir, kThirdStart + kEnterFromLobby +
                                "expect_active challengeBtn/notificationIcon\n"
                                "tap DEzuzeChoseMode/challengeBtn\n"
                                "wait 0.5\n"
                                "expect_pref FirstAdvantureMode 1\n"
                                "expect_active PlayArea/Target-Level\n"
                                "expect_text Target-Level/Banner/Count-0 2\n"
                                "screenshot puzzle_level_1_banner\n"
                                "wait 2\n"
                                "screenshot puzzle_level_1\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"puzzle_fresh_after_unreadable", "puzzle_resumed_after_close",
                             "puzzle_level_1_banner", "puzzle_level_1"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
}

// The shipped game from a fresh install: right after the tutorial a drop and at once a tap on another
// tray, then a drop and at once a quick drag of the next shape (nothing lost, every cell drawn as it
// is); Escape pauses play and Escape again resumes it, and does nothing over the chooser; the level
// map opens with level 1 clear of Continue and a tap on it opens its popup. At the next start an
// endless dead end whose first tray is empty marks the trays that hold the shapes.
TEST(BlockPuzzleScript, QuickMovesTheBackKeyTheMapAndTheTrayMarksInTheShippedGame) {
    const auto dir = MakeTempDir("block-puzzle-mends");
    ASSERT_EQ(
        RunShipped(
            dir, kShippedStart + Drop(200, 525, 938) + Drop(540, 510, 998) + Drop(880, 525, 800, "2") +
                     Script({"expect_text PlayArea/txtScore 98",
                             // A bar of four down the last column, and at once a tap on the square.
                             "drag 540 400 753 846 0.5", "tap_at 880 400", "wait 1",
                             "screenshot shipped_quick_tap", "expect_probe puzzle_filled = 4",
                             "expect_probe puzzle_tray_shapes = 2", "expect_probe puzzle_misdrawn = 0",
                             "expect_text PlayArea/txtScore 102",
                             // The square, and at once a quick drag of the S below it.
                             "drag 880 400 510 1060 0.5", "drag 200 400 388 785 0.05", "wait 1.5",
                             "screenshot shipped_quick_drag", "expect_probe puzzle_filled = 17",
                             "expect_probe puzzle_misdrawn = 0", "expect_text PlayArea/txtScore 115",
                             // The back key pauses and resumes; the game goes on.
                             "key Escape", "wait 0.5", "expect_active Paused", "screenshot shipped_paused",
                             "key Escape", "wait 0.5", "expect_inactive Paused", "drag 880 400 327 1182 0.5",
                             "wait 1", "expect_probe puzzle_filled = 18", "expect_text PlayArea/txtScore 116",
                             // Over the chooser the key pauses nothing.
                             "tap PlayArea/btnBack", "wait 1", "expect_active DEzuzeChoseMode", "key Escape",
                             "wait 0.5", "expect_inactive Paused", "expect_active DEzuzeChoseMode",
                             // The map with the highest level 1: level 1 stands clear and opens.
                             "tap DEzuzeChoseMode/mapBtn", "wait 1", "expect_active LevelMap",
                             "screenshot shipped_map_level_1", "tap_at 540 564", "wait 1",
                             "expect_text Match3StartGame/Canvas/Box/txtLevel LEVEL 1", "expect_ad_clicks 0",
                             "screenshot shipped_map_level_1_popup"})),
        0);

    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write(GameProgressManager::ProgressKey(GameMode::CLASSIC), engine::PrefType::String,
                     BoardWithNoRoom("-1,3,10"));
    }
    ASSERT_EQ(
        RunShipped(dir,
                   kShippedStart +
                       Script({"tap DEzuzeChoseMode/normalBtn", "wait 2", "expect_active Rescue",
                               "expect_inactive PlayArea/Tray-0/X", "expect_active PlayArea/Tray-1/X",
                               "expect_active PlayArea/Tray-2/X", "screenshot shipped_dead_end_marks",
                               "key Escape", "wait 0.5", "expect_inactive Paused", "expect_active Rescue"})),
        0);

    for (const char* shot : {"shipped_quick_tap", "shipped_quick_drag", "shipped_paused",
                             "shipped_map_level_1", "shipped_map_level_1_popup", "shipped_dead_end_marks"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
}
