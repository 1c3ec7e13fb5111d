// The sticks fruit puzzle in the shipped app, headless, from a fresh install: the lobby tile, an
// endless game played by taps on the sticks (a merge, the falling row shown and dropped, a new best,
// then a stick overflowing: its fruits blink red and an eighth loses), and the way home logging the
// endless play; in the campaign, the target panel, a level-4 fruit and the win, and a run left to the
// countdown with one lose screen. Each tap waits until no fruit moves; the moves are chosen for the
// run's fixed seed (the rows that fall are drawn from it), and the board is checked where it matters.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"
#include "support/AnalyticsParameters.h"

namespace {

// The campaign's keys as the campaign leaves them when the sticks puzzle is its next game.
void SeedSticksCampaign(const std::filesystem::path& dir) {
    SeedCampaign(dir, 15, 36);
}

// A lift from one stick and a put on another, once every fruit is at rest and taps are taken.
void Move(std::vector<std::string>& steps, int from, int to) {
    steps.insert(steps.end(), {"wait_probe blocked = 0", "wait_probe moving = 0",
                               "tap Stick" + std::to_string(from), "expect_probe lifted = 1",
                               "tap Stick" + std::to_string(to)});
}

void Settle(std::vector<std::string>& steps) {
    steps.insert(steps.end(), {"wait_probe blocked = 0", "wait_probe moving = 0"});
}

}  // namespace

TEST(SticksFruitScript, AnEndlessGameFromTheTileMergesDropsARowBeatsTheBestAndOverflows) {
    const auto dir = MakeTempDir("sticks-fruit");
    std::vector<std::string> steps = {
        // The tile lies below the first screen of the list: the banner collapsed, the list flung up.
        "wait 7", "collab_collapse", "wait 0.5", "drag 540 500 540 1300 0.4", "wait 1", "drag 540 1100 540 1500 0.4", "wait 1", "tap LVL_STICKS_FRUIT",
        "wait 1.5", "expect_probe state = playing", "expect_probe board = 0,0|0,0|0,0|0,0|0,0",
        "expect_active objTut1", "expect_active objHighscore", "expect_inactive objTarget",
        "expect_text objHighscore/imgLevel/txtLevel 1", "expect_buttons_clear", "screenshot sticks_start"};
    Move(steps, 0, 1);
    Settle(steps);
    steps.insert(steps.end(), {"expect_probe board = |1|0,0|0,0|0,0", "expect_probe best = 1",
                               "expect_text objHighscore/imgLevel/txtLevel 2", "expect_inactive objTut2",
                               "screenshot sticks_merge"});
    Move(steps, 2, 0);
    Move(steps, 3, 2);
    Settle(steps);
    steps.insert(steps.end(),
                 {"expect_probe turn = 3", "expect_probe row = 0,0,1,0,0", "screenshot sticks_preview"});
    Move(steps, 4, 3);
    steps.insert(steps.end(), {"wait 0.1", "expect_probe blocked = 1"});
    Settle(steps);
    steps.insert(steps.end(), {"expect_probe turn = 0", "expect_probe board = 1|1,0|0,0,1|1|0"});
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{1, 4}, {0, 1}, {3, 1}}) Move(steps, from, to);
    Settle(steps);
    steps.insert(steps.end(), {"expect_probe board = |2|0,0,1||0,0", "expect_probe best = 2",
                               "expect_text objHighscore/imgLevel/txtLevel 3", "screenshot sticks_best"});
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{2, 1}, {0, 1}, {2, 1}, {3, 1}})
        Move(steps, from, to);
    Settle(steps);
    steps.insert(steps.end(), {"expect_probe stick1_height = 6", "expect_probe stick1_top = 0"});
    // The seventh fruit on stick 1 blinks the stack red; the row falling with the fourth move brings
    // the eighth, which loses.
    Move(steps, 4, 1);
    steps.insert(steps.end(), {"wait 0.3", "expect_probe stick1_height = 7", "expect_probe state = playing",
                               "wait 0.2", "expect_probe red = 7", "screenshot sticks_red",
                               "wait_probe state = lose", "expect_probe stick1_height = 8",
                               "expect_probe red > 8", "wait 1.2",
                               "expect_active UILoseNormal/Card", "screenshot sticks_lose",
                               "tap UILoseNormal/Card/btnNoThanks", "wait 2", "expect_active UIChooseLevel"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    KeepShots(dir);
    for (const char* shot :
         {"sticks_start", "sticks_merge", "sticks_preview", "sticks_best", "sticks_red", "sticks_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto starts = Named(dir, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(IntParameter(starts[0], "level"), 0);
    EXPECT_EQ(TextParameter(starts[0], "mode_play"), "LVL_STICKS_FRUIT");
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u) << "the endless game logs its play once, when the scene goes";
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_STICKS_FRUIT");
}

TEST(SticksFruitScript, InTheCampaignALevelFourFruitWinsAndARunLeftToTheCountdownLosesOnce) {
    const auto winDir = MakeTempDir("sticks-fruit-challenge-win");
    SeedSticksCampaign(winDir);
    std::vector<std::string> steps = {"wait 7",
                                      "tap btnPlayChallenge",
                                      "wait 1.5",
                                      "expect_pref LevelNow 36",
                                      "expect_probe state = playing",
                                      "expect_active objTarget",
                                      "expect_inactive objHighscore",
                                      "expect_text objTarget/imgLevel/txtLevel 4",
                                      "expect_active MissionTime/txtTime",
                                      "screenshot sticks_challenge"};
    const std::vector<std::pair<int, int>> moves = {{0, 1}, {2, 3}, {1, 3}, {3, 0}, {2, 4}, {0, 1}, {0, 4}, {1, 3},
                                                    {4, 1}, {1, 2}, {2, 4}, {3, 0}, {0, 2}, {4, 0}, {2, 4}};
    for (const auto& [from, to] : moves) Move(steps, from, to);
    steps.insert(steps.end(), {"wait_probe state = win", "expect_probe stick4_top = 3", "wait 1.5",
                               "expect_inactive UIGameWin/objUI", "wait 0.7", "expect_active UIGameWin/objUI",
                               "screenshot sticks_challenge_win"});
    ASSERT_EQ(RunShipped(winDir, Script(steps)), 0);
    KeepShots(winDir);
    EXPECT_TRUE(std::filesystem::exists(winDir / "shots" / "sticks_challenge_win.png"));
    EXPECT_EQ(Named(winDir, "level_lose").size(), 0u);

    const auto loseDir = MakeTempDir("sticks-fruit-challenge-lose");
    SeedSticksCampaign(loseDir);
    ASSERT_EQ(RunShipped(loseDir, Script({"wait 7", "tap btnPlayChallenge", "wait 1.5",
                                          "expect_probe state = playing", "wait_probe state = lose 95",
                                          "wait 1.2", "expect_active UIGameLose/Card", "screenshot sticks_time_up",
                                          "wait 2", "expect_active UIGameLose/Card"})),
              0);
    KeepShots(loseDir);
    EXPECT_EQ(Named(loseDir, "level_lose").size(), 1u) << "the lose screen opened once";
    EXPECT_EQ(Named(loseDir, "level_win").size(), 0u);
}
