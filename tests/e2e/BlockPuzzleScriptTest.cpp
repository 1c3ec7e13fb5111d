// The block puzzle in the test executable (the shipped lobby does not offer it yet), from a fresh
// install: its lobby tile opens the tutorial boards, each solved by one drag from a tray; the next
// start shows the mode chooser over the normal HUD, an endless game clears a line and is kept when the
// app goes to the background; the start after that resumes it with its board and score.
//
// Canvas points are measured from the bottom left. The board's cells are 61 pixels apart around
// (540, 1160); a dragged shape rides one world unit (192 pixels) above the finger, centred on it, so
// each drag ends where the shape's first block lands on the cell the player aims at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppRunner.h"
#include "engine/prefs/Prefs.h"

namespace {

// The lobby, the banner collapsed and the list scrolled to the puzzle's tile, then the tile.
const std::string kEnterFromLobby =
    "collab_collapse\n"
    "wait 0.5\n"
    "drag 540 500 540 1400 0.6\n"
    "wait 1.5\n"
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

TEST(BlockPuzzleScript, TheShippedLobbyDoesNotOfferThePuzzleYet) {
    const auto dir = MakeTempDir("block-puzzle-shipped");
    const AppRun run = RunAppWith("--data-dir '" + dir.string() + "' --list-scenes", /*testApp=*/false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("LVL_TAP_BOBA"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LVL_BLOCK_BLAST"), std::string::npos) << run.output;
}
