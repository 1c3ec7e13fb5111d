// Red light, green light in the shipped app, headless, from a fresh install: the tile found in the
// lobby's list, the first map run with the joystick held (press, move, release), standing still on red
// and running on green to the finish and the win screen; the second visit opens the theme chooser,
// a free pick starts play, and holding the stick through red gets the runner caught (lose screen).
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

const std::vector<std::string> kFromTheTile = {"wait 7", "collab_collapse", "wait 0.5",
                                               "scroll_to LVL_RED_LIGHT", "tap LVL_RED_LIGHT",
                                               "wait 1.5"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One green phase run with the stick pushed up, let go on yellow, standing through red.
const std::vector<std::string> kRunOneGreen = {
    "wait_probe light = green", "press Joystick", "move 540 660 0.2", "wait_probe light = yellow",
    "release",                  "wait_probe light = red",            "expect_probe caught = 0"};

}  // namespace

TEST(GreenRedLightScript, TheFirstMapWonByStoppingOnRedAndTheSecondLostByRunningThroughIt) {
    const auto dir = MakeTempDir("green-red-light");
    const std::string script = Script(Join(
        {kFromTheTile,
         {"expect_probe state = running", "expect_probe level = 1", "expect_active objArrowTut",
          "screenshot grl_first_map"},
         kRunOneGreen,
         {"screenshot grl_standing_on_red", "expect_probe player_y > -4"},
         {"wait_probe light = green", "press Joystick", "move 540 660 0.2", "wait_probe state = over",
          "release", "expect_probe caught = 0", "wait 1.7", "expect_active UIGameWin/objUI",
          "expect_pref level_normal_green 1", "screenshot grl_win", "back_to_lobby",
          // The second visit: the theme chooser first, the free pick starts play.
          "wait 1", "collab_collapse", "wait 0.5", "scroll_to LVL_RED_LIGHT", "tap LVL_RED_LIGHT",
          "wait 1.5",
          "expect_probe state = choosing", "screenshot grl_chooser", "tap UIChooseSkinSquid/btnSkinOne",
          "wait 1", "expect_probe state = running", "expect_pref free_greenred 1",
          "wait_probe light = green", "press Joystick", "move 540 660 0.2", "wait_probe light = red",
          "wait 0.2", "expect_probe caught = 1", "screenshot grl_caught", "release", "wait 1.5",
          "expect_active UILoseNormal/Card", "screenshot grl_lose", "expect_pref level_normal_green 1"}}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(LevelOf(wins[0]), 1);
    EXPECT_EQ(ModeOf(wins[0]), "LVL_RED_LIGHT");
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(LevelOf(loses[0]), 2);
}

TEST(GreenRedLightScript, TheCampaignsRedLightIsWonFromTheChallengeButton) {
    const auto dir = MakeTempDir("green-red-light-challenge");
    SeedCampaign(dir, 12, 6);  // the campaign's own keys: level 12, whose game is red light
    const std::string script = Script(Join(
        {{"wait 7", "tap btnPlayChallenge", "wait 1.5", "expect_pref LevelNow 6", "expect_probe state = running",
          "expect_active MissionTime/txtTime", "screenshot grl_challenge", "collab_collapse", "wait 0.5"},
         kRunOneGreen,
         {"wait_probe light = green", "press Joystick", "move 540 660 0.2", "wait_probe state = over", "release",
          "expect_probe caught = 0", "wait 1.7", "expect_active UIGameWin/objUI", "expect_pref level_normal_green 1",
          "screenshot grl_challenge_win"}}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "grl_challenge_win.png"));
}
