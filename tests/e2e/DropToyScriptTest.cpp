// Drop toy in the shipped app, headless, from a fresh install: the lobby tile, drops tapped on the field
// each once the claw holds its next toy, toys tumbling through the pegs (drawn once with the physics
// outlines), the ground piece moved after a catch, catches up to the first game's small target and the
// win; a replay left alone until the countdown runs out; and the campaign won and lost by time.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

// The lobby's list: the banner collapsed, the list flung up to its end, the tile tapped.
const std::vector<std::string> kFromTheTile = {"wait 7", "collab_collapse", "wait 0.5",
                                               "scroll_to LVL_DROP_TOY", "tap LVL_DROP_TOY",
                                               "wait 1.5"};

// A player's drop: wait for the claw to hold a toy, then tap the open field.
const std::vector<std::string> kDrop = {"wait_probe claw_ready = 1", "tap_at 540 1000"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::string> Drops(int count) {
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), kDrop.begin(), kDrop.end());
    return all;
}

const int kCampaignDisplay = 15;
const int kCampaignNext = 38;  // drop toy's LEVEL_NAME id

}  // namespace

TEST(DropToyScript, AFreshInstallCatchesItsFirstTargetAndAReplayRunsOutOfTime) {
    const auto dir = MakeTempDir("drop-toy");
    const std::string script = Script(Join(
        {kFromTheTile,
         {"expect_probe state = LOBBY", "expect_probe claw_ready = 1", "expect_probe catches = 0",
          "expect_probe target < 3", "expect_probe target >= 1", "expect_probe ground_x = 0",
          "expect_active MissionTime/txtTime", "expect_buttons_clear", "screenshot drop_start", "physics_debug on"},
         Drops(3),
         {"wait_probe toys_falling >= 2", "screenshot drop_falling_debug", "physics_debug off", "wait 0.2",
          "screenshot drop_falling", "expect_probe state = IN_GAME",
          // The first catch moves the basket.
          "wait_probe catches >= 1 8", "wait 0.5", "expect_probe ground_x != 0", "screenshot drop_ground_moved"},
         Drops(6),
         {"wait_probe state = END_GAME 15", "expect_probe catches >= 2", "wait 1.7", "expect_active UIGameWin/objUI",
          "expect_pref WinDropToy 1", "screenshot drop_win", "wait 3.5", "tap objUI/Card/btnNextCampain",
          "wait 1.5",
          // The replay: nothing tapped until the countdown runs out.
          "wait_probe state = LOBBY", "expect_probe catches = 0", "wait 26", "expect_probe state = LOBBY", "wait 6",
          "expect_probe state = END_GAME", "expect_active UILoseNormal/Card", "screenshot drop_time_lose",
          "expect_ad_clicks 0"}}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    for (const char* shot : {"drop_start", "drop_falling_debug", "drop_falling", "drop_ground_moved", "drop_win",
                             "drop_time_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto starts = Named(dir, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& start : starts) {
        EXPECT_EQ(LevelOf(start), 0);
        EXPECT_EQ(ModeOf(start), "LVL_DROP_TOY");
    }
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(LevelOf(wins[0]), 0);
    EXPECT_EQ(ModeOf(wins[0]), "LVL_DROP_TOY");
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u) << "the countdown's screen and the game's open one screen, logged once";
    EXPECT_EQ(LevelOf(loses[0]), 0);
    EXPECT_EQ(ModeOf(loses[0]), "LVL_DROP_TOY");
}

TEST(DropToyScript, TheCampaignIsWonByCatchesAndLostByTime) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        const auto dir = MakeTempDir(win ? "drop-toy-challenge-win" : "drop-toy-challenge-lose");
        SeedCampaign(dir, kCampaignDisplay, kCampaignNext);
        std::vector<std::string> steps = {"wait 7", "tap btnPlayChallenge", "wait 1.5", "expect_pref LevelNow 38",
                                          "wait_probe state = LOBBY", "expect_probe target < 3",
                                          "expect_active MissionTime/txtTime",
                                          "screenshot " + std::string(win ? "drop_challenge" : "drop_challenge_idle"),
                                          // The open banner is folded as a player does.
                                          "collab_collapse", "wait 0.5", "expect_buttons_clear"};
        if (win) {
            steps = Join({steps, Drops(8),
                          {"wait_probe state = END_GAME 15", "wait 1.7", "expect_active UIGameWin/objUI",
                           "expect_pref WinDropToy 1", "screenshot drop_challenge_win"}});
        } else {
            steps = Join({steps,
                          {"wait 30", "wait_probe state = END_GAME 3", "wait 1.2", "expect_active UIGameLose/Card",
                           "screenshot drop_challenge_lose", "wait 1",
                           "expect_active UIGameLose/Card"}});
        }
        steps.push_back("expect_ad_clicks 0");
        ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
        KeepShots(dir);
        EXPECT_EQ(Named(dir, "level_lose").size(), win ? 0u : 1u);
        for (const auto& record : Named(dir, "level_start")) EXPECT_NE(ModeOf(record), "LVL_DROP_TOY");
    }
}
