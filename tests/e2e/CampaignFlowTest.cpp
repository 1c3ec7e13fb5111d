// The test executable walks the real flow with its two test mini-games: splash, lobby, the challenge
// campaign from a fresh store (its stored first game has no scene), wins that move it on, a lose, home;
// then a game in normal mode.
#include "AppRunner.h"

TEST(CampaignFlow, AFreshCampaignRunsThroughTheTestGamesAndHome) {
    auto dir = MakeTempDir("campaign");
    AppRun run =
        RunAppScript(dir,
                     "wait 7\n"
                     "expect_active UiController/UIChooseLevel\n"
                     "play_challenge\n"
                     "wait 1.5\n"
                     // Game 0 has no scene: level 1 is drawn among the test games (only 14 is in 0..41).
                     "expect_pref LevelNow 14\n"
                     "expect_active TestGame/Canvas/btnWin\n"
                     "expect_active UiController/UIInGameChallenge\n"
                     "expect_inactive UiController/Loading/objParent\n"
                     "screenshot challenge_game\n"
                     "tap TestGame/Canvas/btnWin\n"
                     "wait 0.5\n"
                     "expect_active UiController/UIEmoji\n"
                     "wait 1.3\n"
                     "expect_active TestGame/Canvas/UIGameWin\n"
                     "expect_pref LevelDisplay 2\n"
                     "expect_pref LevelNow 14\n"
                     "screenshot challenge_win\n"
                     "tap TestGame/Canvas/UIGameWin/btnNext\n"
                     "wait 1.5\n"
                     "expect_inactive TestGame/Canvas/UIGameWin\n"
                     "tap TestGame/Canvas/btnWin\n"
                     "wait 1.8\n"
                     // Level 3 is the core list's third game, the other test game.
                     "expect_pref LevelDisplay 3\n"
                     "expect_pref LevelNow 43\n"
                     "tap TestGame/Canvas/UIGameWin/btnNext\n"
                     "wait 1.5\n"
                     "expect_text TestGame/Canvas/txtLevel \"TEST GAME LVL_ONELINE\"\n"
                     "tap TestGame/Canvas/btnLose\n"
                     "wait 0.3\n"
                     "expect_active TestGame/Canvas/UIGameLose\n"
                     "expect_pref LevelNow 43\n"
                     "screenshot challenge_lose\n"
                     "tap TestGame/Canvas/UIGameLose/btnHome\n"
                     "wait 1.5\n"
                     "expect_inactive TestGame\n"
                     "expect_active UiController/UIChooseLevel\n"
                     "expect_inactive UiController/UIInGameChallenge\n"
                     "expect_inactive UiController/Loading/objParent\n"
                     "screenshot back_home\n"
                     "play_game 43\n"
                     "wait 1.5\n"
                     "expect_active UiController/UIInGameNormal\n"
                     "expect_inactive UiController/NavigationBar\n"
                     "tap TestGame/Canvas/btnWin\n"
                     "wait 1.8\n"
                     "expect_active TestGame/Canvas/UIGameWin\n"
                     "expect_pref LevelNow 43\n"
                     "screenshot normal_win\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"challenge_game", "challenge_win", "challenge_lose", "back_home", "normal_win"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
