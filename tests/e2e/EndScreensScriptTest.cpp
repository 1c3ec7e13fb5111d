// The shared end screens in the real app (the test executable and its two test mini-games): a normal
// win with replay and home, a challenge win whose next goes on through the campaign, and a challenge
// loss whose no thanks replays the same game.
#include "AppRunner.h"

namespace {
// From the splash to the lobby list.
constexpr const char* kToLobby =
    "wait 7\n"
    "expect_active UiController/UIChooseLevel\n";
}  // namespace

TEST(EndScreensScript, ANormalWinShowsTheWinScreenAndReplayAndHomeWork) {
    auto dir = MakeTempDir("endscreens-normal");
    AppRun run = RunAppScript(dir, std::string(kToLobby) +
                                       "play_game 50\n"
                                       "wait 1.5\n"
                                       "tap TestGame/Canvas/btnWin\n"
                                       "wait 0.2\n"
                                       "expect_active UiController/UIEmoji\n"
                                       "expect_inactive UIGameWin/objUI\n"
                                       "wait 1.6\n"
                                       // The snapshot is in: the screen is up, the emoji gone.
                                       "expect_active UIGameWin/objUI\n"
                                       "expect_active UIGameWin/btnHome\n"
                                       "expect_active UIGameWin/btnSetting\n"
                                       "expect_active objUI/Card/btnNextCampain\n"
                                       "expect_inactive objUI/Card/btnNextChallenge\n"
                                       "expect_inactive UiController/UIEmoji\n"
                                       "expect_pref winNormal 1\n"
                                       "expect_pref NumberGamesPlayed 1\n"
                                       "wait 0.5\n"
                                       "screenshot normal_win\n"
                                       "tap objUI/Card/btnNextCampain\n"
                                       "wait 1.5\n"
                                       "expect_active TestGame/Canvas/btnWin\n"
                                       "expect_text TestGame/Canvas/txtLevel \"TEST GAME LVL_MUSIC_BOX\"\n"
                                       "expect_inactive UIGameWin/objUI\n"
                                       "tap TestGame/Canvas/btnWin\n"
                                       "wait 1.8\n"
                                       "expect_pref winNormal 2\n"
                                       "expect_pref NumberGamesPlayed 1\n"
                                       "tap UIGameWin/btnHome\n"
                                       "wait 1.5\n"
                                       "expect_inactive TestGame\n"
                                       "expect_active UiController/UIChooseLevel\n"
                                       "expect_inactive UiController/Loading/objParent\n"
                                       "screenshot normal_home\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"normal_win", "normal_home"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(EndScreensScript, AChallengeWinMovesTheCampaignOnAndNextLoadsTheFollowingGame) {
    auto dir = MakeTempDir("endscreens-challenge-win");
    AppRun run = RunAppScript(dir, std::string(kToLobby) +
                                       "play_challenge\n"
                                       "wait 1.5\n"
                                       "expect_pref LevelNow 50\n"
                                       "tap TestGame/Canvas/btnWin\n"
                                       "wait 1.8\n"
                                       "expect_active UIGameWin/objUI\n"
                                       "expect_active objUI/Card/btnNextChallenge\n"
                                       "expect_pref LevelDisplay 2\n"
                                       "screenshot challenge_win\n"
                                       "tap objUI/Card/btnNextChallenge\n"
                                       "wait 1.5\n"
                                       "expect_inactive UIGameWin/objUI\n"
                                       "tap TestGame/Canvas/btnWin\n"
                                       "wait 1.8\n"
                                       // Level 3 is the core list's third game: the other test game.
                                       "expect_pref LevelDisplay 3\n"
                                       "expect_pref LevelNow 43\n"
                                       "tap objUI/Card/btnNextChallenge\n"
                                       "wait 1.5\n"
                                       "expect_text TestGame/Canvas/txtLevel \"TEST GAME LVL_ONELINE\"\n"
                                       "expect_inactive UiController/Loading/objParent\n"
                                       "screenshot challenge_next\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"challenge_win", "challenge_next"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(EndScreensScript, AChallengeLossShowsTheLoseScreenAndNoThanksReplaysTheSameGame) {
    auto dir = MakeTempDir("endscreens-challenge-lose");
    AppRun run = RunAppScript(dir, std::string(kToLobby) +
                                       "play_challenge\n"
                                       "wait 1.5\n"
                                       "tap TestGame/Canvas/btnLose\n"
                                       "wait 0.3\n"
                                       "expect_active UIGameLose/Card/btnKeepGoing\n"
                                       "expect_active UIGameLose/Card/btnNoThanks\n"
                                       "expect_active UIGameLose/Card/btnMoreGames\n"
                                       // A fresh store: the campaign level stays unwritten at its default 1.
                                       "expect_pref LevelNow 50\n"
                                       "screenshot challenge_lose\n"
                                       "tap UIGameLose/Card/btnNoThanks\n"
                                       "wait 1.5\n"
                                       "expect_inactive UIGameLose/Card\n"
                                       "expect_active TestGame/Canvas/btnLose\n"
                                       "expect_text TestGame/Canvas/txtLevel \"TEST GAME LVL_MUSIC_BOX\"\n"
                                       "expect_pref LevelNow 50\n"
                                       "tap TestGame/Canvas/btnLose\n"
                                       "wait 0.3\n"
                                       "tap UIGameLose/Card/btnMoreGames\n"
                                       "wait 1.5\n"
                                       "expect_pref HandLoseGame 1\n"
                                       "expect_inactive TestGame\n"
                                       "expect_active UiController/UIChooseLevel\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "challenge_lose.png"));
}
