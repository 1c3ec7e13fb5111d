// Draw line in the shipped app, headless, from a fresh install: the lobby tile, the first level with the
// finger's hint, the bar dragged up slowly and let go where it looks as long as the outline, the pour and
// the win; the second level (two circles) let go early and lost, replayed and won; the arch of the third
// mid-pour; a visit left to the countdown; and a campaign win. The bar is dragged with press, move and
// release on the canvas; `move ... until bar_percent` stops the finger where a player judging by eye
// would.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

// The lobby's list: the banner collapsed, the list flung up to its end, the tile tapped.
const std::vector<std::string> kFromTheTile = {"wait 7", "collab_collapse", "wait 0.5",
                                               "drag 540 500 540 1300 0.4", "wait 1", "drag 540 1100 540 1500 0.4", "wait 1", "tap LVL_DRAW_1_LINE",
                                               "wait 1.5"};

// The bar pressed and dragged up slowly until it looks as long as the outlines, and let go there.
const std::vector<std::string> kDrawToLength = {"press bar", "expect_probe state = SCALE_BAR",
                                                "move 170 1800 7 until bar_percent >= 99.5",
                                                "expect_probe bar_percent < 101", "release",
                                                "expect_probe state = FILL_BALL"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const int kCampaignDisplay = 17;  // the campaign's level where draw line is its next game
const int kCampaignNext = 34;  // its LEVEL_NAME id

}  // namespace

TEST(DrawLineScript, TheFirstLevelsWonByEyeAndTheSecondLostByAnEarlyRelease) {
    const auto dir = MakeTempDir("draw-line");
    const std::string script = Script(Join(
        {kFromTheTile,
         {"expect_probe level = 1", "expect_probe state = LOBBY", "expect_active transFinger",
          "expect_probe percent = 0", "wait 0.4", "screenshot draw_level1_hint"},
         kDrawToLength,
         {"wait 1", "expect_probe percent > 10", "screenshot draw_one_circle_pour", "wait_probe state = END_GAME",
          "expect_probe percent >= 99.5", "wait 2.7", "expect_active UIGameWin/objUI",
          "expect_pref currentLevelDraw 2", "screenshot draw_win", "wait 3.5", "tap objUI/Card/btnNextCampain",
          "wait 1.5",
          // Level 2, two circles: let go at about half.
          "wait_probe level = 2", "expect_probe state = LOBBY", "press bar", "move 170 900 1.2", "release",
          "wait 1.2", "screenshot draw_two_circles_pour", "wait_probe state = END_GAME",
          "expect_probe percent < 99", "wait 1.2", "expect_active UILoseNormal/Card",
          "expect_pref currentLevelDraw 2", "screenshot draw_lose", "wait 1", "tap UILoseNormal/Card/btnKeepGoing",
          // The lose screen's collapsible banner opened over the bar's foot: the player folds it first.
          "wait 1.5", "collab_collapse", "wait 0.5", "wait_probe level = 2", "expect_probe state = LOBBY"},
         kDrawToLength,
         {"wait 1.2", "screenshot draw_two_circles_pour_win", "wait_probe state = END_GAME", "wait 2.7",
          "expect_active UIGameWin/objUI", "expect_pref currentLevelDraw 3", "wait 3.5",
          "tap objUI/Card/btnNextCampain",
          // The way to the next game passes the interstitial: the player closes it.
          "wait_real 1", "ad_close", "wait 1.5", "wait_probe level = 3", "expect_collab_banner strip",
          "expect_buttons_clear"},
         kDrawToLength,
         {"wait 1.2", "screenshot draw_half_circle_pour", "wait_probe state = END_GAME", "wait 2.7",
          "expect_active UIGameWin/objUI", "expect_pref currentLevelDraw 4", "expect_ad_clicks 0"}}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    for (const char* shot : {"draw_level1_hint", "draw_one_circle_pour", "draw_win", "draw_two_circles_pour",
                             "draw_lose", "draw_half_circle_pour"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto starts = Named(dir, "level_start");
    ASSERT_GE(starts.size(), 1u);
    EXPECT_EQ(LevelOf(starts[0]), 1);
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 3u);
    EXPECT_EQ(LevelOf(wins[0]), 1);
    EXPECT_EQ(ModeOf(wins[0]), "LVL_DRAW_1_LINE");
    EXPECT_EQ(LevelOf(wins[1]), 2);
    EXPECT_EQ(LevelOf(wins[2]), 3);
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(LevelOf(loses[0]), 2);
    EXPECT_EQ(ModeOf(loses[0]), "LVL_DRAW_1_LINE");
}

TEST(DrawLineScript, AVisitWithNoPressEndsOnTheCountdownsLoseScreen) {
    const auto dir = MakeTempDir("draw-line-countdown");
    ASSERT_EQ(RunShipped(dir, Script(Join({kFromTheTile,
                                           {"expect_probe state = LOBBY", "expect_active MissionTime/txtTime",
                                            "wait 29", "expect_probe state = LOBBY", "wait 2.5",
                                            "expect_active UILoseNormal/Card", "screenshot draw_countdown_lose",
                                            "expect_probe level = 1"}}))),
              0);
    KeepShots(dir);
    EXPECT_TRUE(Named(dir, "level_lose").empty()) << "the game logs nothing when the countdown ends first";
    EXPECT_TRUE(Named(dir, "level_win").empty());
}

TEST(DrawLineScript, ACampaignWinFromTheCampaignsOwnKeys) {
    const auto dir = MakeTempDir("draw-line-challenge");
    SeedCampaign(dir, kCampaignDisplay, kCampaignNext);
    ASSERT_EQ(RunShipped(dir, Script(Join({{"wait 7", "tap btnPlayChallenge", "wait 1.5", "expect_pref LevelNow 34",
                                            "wait_probe state = LOBBY", "expect_probe level = 1",
                                            "expect_active MissionTime/txtTime", "screenshot draw_challenge",
                                            // The open banner lies over the bar's foot: folded first.
                                            "collab_collapse", "wait 0.5"},
                                           kDrawToLength,
                                           {"wait_probe state = END_GAME", "wait 2.7", "expect_active UIGameWin/objUI",
                                            "expect_pref currentLevelDraw 2", "screenshot draw_challenge_win",
                                            "expect_ad_clicks 0"}}))),
              0);
    KeepShots(dir);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "draw_challenge_win.png"));
}
