// Test tube catch in the shipped app, headless, from a fresh install: the lobby tile, the first tap,
// the hand carried under each falling tube and closed as it passes, three catches and the win; then a
// second game left alone, every tube falling through the idle hand, and the lose screen. The same
// start on a full-size screen.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

const std::vector<std::string> kFromTheTile = {"wait 7",         "collab_collapse",     "wait 0.5",
                                               "scroll_to LVL_CATCH_CUBE", "tap LVL_CATCH_CUBE", "wait 1.5"};

// The row the finger keeps to: the hand stands about six units under the middle of the screen.
const char* const kRow = "540";

// A player's catch: once a tube starts to fall, the finger goes down at the left, sweeps right until
// the hand is under the tube, and lifts (the hand closes) as the tube reaches it.
std::vector<std::string> Catch(int number) {
    const std::string row = kRow;
    return {"wait_probe next_tube_y < 12.4 4",
            "press_at 60 " + row,
            "move 1020 " + row + " 0.35 until hand_dx <= 0",
            "wait_probe tube_height < 4 2",
            "release",
            "wait_probe catches >= " + std::to_string(number) + " 2"};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

TEST(TestTubeScript, AFreshInstallCatchesThreeTubesToWinAndAnIdleHandLoses) {
    const auto dir = MakeTempDir("test-tube");
    const std::string script = Script(Join(
        {kFromTheTile,
         {"expect_probe state = LOBBY", "expect_probe catches = 0", "expect_probe target = 3",
          "expect_buttons_clear", "screenshot tube_start", "tap_at 540 " + std::string(kRow),
          "expect_probe state = IN_GAME"},
         Catch(1),
         {"screenshot tube_caught"},
         Catch(2),
         Catch(3),
         {"wait_probe state = END_GAME 20", "expect_probe catches >= 3", "screenshot tube_all_dropped", "wait 3.7",
          "expect_active UIGameWin/objUI", "expect_pref WinTestTube 1", "screenshot tube_win", "wait 3.5",
          "tap objUI/Card/btnNextCampain", "wait 1.5",
          // The next game: one tap to start, then the hand is left alone.
          "wait_probe state = LOBBY", "expect_probe catches = 0", "expect_probe target >= 3",
          "expect_probe target <= 6",
          // The banner the win screen opened is folded first, as a player does.
          "collab_collapse", "wait 0.5", "expect_buttons_clear", "tap_at 540 " + std::string(kRow), "wait_probe state = END_GAME 20",
          "expect_probe catches = 0", "wait 2.3", "expect_active UILoseNormal/Card", "screenshot tube_lose",
          "expect_ad_clicks 0"}}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    for (const char* shot : {"tube_start", "tube_caught", "tube_all_dropped", "tube_win", "tube_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto starts = Named(dir, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& start : starts) {
        EXPECT_EQ(LevelOf(start), 0);
        EXPECT_EQ(ModeOf(start), "LVL_CATCH_CUBE");
    }
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(ModeOf(wins[0]), "LVL_CATCH_CUBE");
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(LevelOf(loses[0]), 0);
    EXPECT_EQ(ModeOf(loses[0]), "LVL_CATCH_CUBE");
}

TEST(TestTubeScript, TheTallScreenShowsTheRackTheHandAndTheCount) {
    const auto dir = MakeTempDir("test-tube-tall");
    const std::string script =
        Script(Join({kFromTheTile,
                     {"expect_probe state = LOBBY", "expect_buttons_clear", "screenshot tube_tall_start",
                      "tap_at 540 " + std::string(kRow)},
                     Catch(1),
                     {"screenshot tube_tall_caught"}}));
    ASSERT_EQ(RunShippedAt(dir, script, "1080x1920"), 0);
    KeepShots(dir);
}
