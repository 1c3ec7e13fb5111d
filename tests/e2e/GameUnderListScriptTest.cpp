// The lobby list opened over a running challenge game (its HUD's list button) holds that game: for
// longer than its countdown nothing happens beneath (no lose screen, no MREC), and back in the game the
// countdown reads what it read when the list opened, then runs on. A tile started from the list
// replaces the game with the tile's.
#include <string>

#include "AppRunner.h"

namespace {

// The campaign opens with the boards game and its 10-second countdown.
const char* const kChallengeGame =
    "wait 7\n"
    "tap btnPlayChallenge\n"
    "wait 1.5\n"
    "expect_active LVL_TAP_BOBA\n"
    "expect_text MissionTime/txtTime \"00:08\"\n";

TEST(GameUnderListScript, TheListOverAChallengeGameHoldsItsCountdownUntilTheListCloses) {
    const auto dir = MakeTempDir("under-list-hold");
    const std::string script = std::string(kChallengeGame) +
                               "tap btnLevel\n"
                               "wait_real 1\n"
                               "expect_active UiController/UIChooseLevel\n"
                               "expect_active UIChooseLevel/btnBackToGame\n"
                               "expect_inactive UiController/UIInGameChallenge\n"
                               "wait_real 15\n"  // longer than the countdown
                               "expect_inactive UIGameLose/Card\n"
                               "screenshot list_over_game\n"
                               "tap btnBackToGame\n"
                               "frames 2\n"
                               "expect_inactive UiController/UIChooseLevel\n"
                               "expect_active UiController/UIInGameChallenge\n"
                               "expect_text MissionTime/txtTime \"00:08\"\n"
                               "expect_inactive UIGameLose/Card\n"
                               "screenshot back_in_game\n"
                               "wait 1\n"
                               "expect_text MissionTime/txtTime \"00:07\"\n"
                               // The back key does the same as the back button.
                               "tap btnLevel\n"
                               "wait_real 1\n"
                               "key Escape\n"
                               "frames 2\n"
                               "expect_inactive UiController/UIChooseLevel\n"
                               "expect_text MissionTime/txtTime \"00:07\"\n";
    const AppRun run = RunAppScript(dir, script, "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(GameUnderListScript, ATileStartedFromTheListLoadsItsGame) {
    const auto dir = MakeTempDir("under-list-tile");
    const std::string script = std::string(kChallengeGame) +
                               "tap btnLevel\n"
                               "wait_real 1\n"
                               "tap LVL_TAP_NEEDLE\n"
                               "wait_real 2\n"
                               "expect_inactive LVL_TAP_BOBA\n"
                               "expect_active LVL_TAP_NEEDLE\n"
                               "expect_active UiController/UIInGameNormal\n"
                               "expect_inactive UiController/UIInGameChallenge\n"
                               "expect_inactive UiController/UIChooseLevel\n"
                               "expect_inactive UiController/Loading/objParent\n"
                               // It runs: its tool swings and a timed tap scores.
                               "wait_probe state = aiming\n"
                               "wait_probe aim < 0.3333\n"
                               "tap_at 540 1000\n"
                               "wait 2.5\n"
                               "expect_probe count = 1\n"
                               "screenshot tile_from_list\n";
    const AppRun run = RunAppScript(dir, script, "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
