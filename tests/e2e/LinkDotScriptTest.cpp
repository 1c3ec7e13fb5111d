// Link-Dot in the shipped app, headless, from a fresh install: the lobby tile, the first level with the
// tutorial hand, a line drawn to the partner and the win screen; the replay's second level with a line
// let go in open space, the free hint, the retry and the next hint behind a video; and in the campaign,
// a win and a run left to the countdown. Lines are drawn where a player draws, with drag_path over the
// dots' places on the canvas (world x, y at canvas 540 + 97.96 x, 960 + 97.96 y).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"
#include "support/AnalyticsParameters.h"

namespace {

const int kCampaignDisplay = 15;  // the campaign's level where Link-Dot is its next game
const int kCampaignNext = 41;  // its LEVEL_NAME id

}  // namespace

TEST(LinkDotScript, TheFirstLevelsHintsAndRetryFromTheLobbyTile) {
    const auto dir = MakeTempDir("link-dot");
    const std::string script =
        Script({// The tile is at the list's end: the banner collapsed, the list flung up (twice, as the list
                // has grown longer than one fling carries).
                "wait 7",
                "collab_collapse",
                "wait 0.5",
                "scroll_to LVL_CONNECT_DOT",
                "tap LVL_CONNECT_DOT",
                "wait 1.5",
                "expect_active objTut",
                "expect_probe state = playing",
                "expect_probe dots_left = 2",
                "screenshot link_level1",
                "drag_path 1.5 Dot_0 720,960 Dot_1",
                "wait_probe dots_left = 0",
                "expect_probe line_points > 3",
                "wait 1.7",
                "expect_active UIGameWin/objUI",
                "expect_pref LvlConnect 1",
                "expect_pref TutConnectDot 1",
                "screenshot link_win",
                "wait 3.5",
                "tap objUI/Card/btnNextCampain",
                "wait 1.5",
                "wait_probe dots_left = 4",
                "expect_inactive objTut",
                "drag_path 0.5 Dot_0 540,960",
                "screenshot link_notice",
                "expect_probe drawing = 0",
                "expect_probe dots_left = 4",
                "wait 0.6",
                "tap btnHint",
                "wait 0.3",
                "expect_active objHint",
                "screenshot link_hint",
                "tap btnCloseHint",
                "tap btnRetry",
                "wait 1.5",
                "expect_probe dots_left = 4",
                "expect_active btnHint/objVideo",
                "tap btnHint",
                "wait_real 6",
                "ad_close",
                "wait 0.5",
                "expect_active objHint",
                "screenshot link_hint_video"});
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    for (const char* shot : {"link_level1", "link_win", "link_notice", "link_hint", "link_hint_video"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(LevelOf(wins[0]), 1);
    const auto starts = Named(dir, "level_start");
    ASSERT_GE(starts.size(), 1u);
    EXPECT_EQ(LevelOf(starts[0]), 1);
}

TEST(LinkDotScript, ACampaignWinAndARunLeftToTheCountdown) {
    const auto winDir = MakeTempDir("link-dot-challenge-win");
    SeedCampaign(winDir, kCampaignDisplay, kCampaignNext);
    ASSERT_EQ(RunShipped(winDir, Script({"wait 7", "screenshot c_lobby", "tap btnPlayChallenge", "wait 1.5",
                                         "expect_pref LevelNow 41", "wait_probe dots_left = 2",
                                         "expect_active MissionTime/txtTime", "expect_inactive btnRetry",
                                         "screenshot link_challenge", "drag_path 1.2 Dot_0 Dot_1",
                                         "wait_probe dots_left = 0", "wait 1.7",
                                         "expect_active UIGameWin/objUI", "screenshot link_challenge_win"})),
              0);
    KeepShots(winDir);
    EXPECT_TRUE(std::filesystem::exists(winDir / "shots" / "link_challenge_win.png"));

    const auto loseDir = MakeTempDir("link-dot-challenge-lose");
    SeedCampaign(loseDir, kCampaignDisplay, kCampaignNext);
    ASSERT_EQ(
        RunShipped(loseDir, Script({"wait 7", "tap btnPlayChallenge", "wait 1.5", "wait_probe dots_left = 2",
                                    "wait_probe state = lose 45", "wait 0.6", "expect_active UIGameLose/Card",
                                    "screenshot link_lose", "wait 1.5", "expect_active UIGameLose/Card"})),
        0);
    KeepShots(loseDir);
    EXPECT_TRUE(std::filesystem::exists(loseDir / "shots" / "link_lose.png"));
    EXPECT_EQ(Named(loseDir, "level_lose").size(), 1u) << "the lose screen opened once";
    EXPECT_EQ(Named(loseDir, "level_win").size(), 0u);
}
