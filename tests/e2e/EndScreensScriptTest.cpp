// The shared end screens in the real app (the test executable and its two test mini-games): a normal
// win with replay and home, a challenge win whose next goes on through the campaign, and a challenge
// loss whose no thanks replays the same game.
//
// The campaign's own games are whatever the catalogue lists, so the challenge runs start from a stored
// campaign state that puts a test game in front: the data directory's preferences are written before
// the app starts, as a returning player's would be.
#include <algorithm>

#include "AppRunner.h"
#include "app/test_scenes/TestScenes.h"
#include "core/catalogue/DataLevel.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"

namespace {
// From the splash to the lobby list.
constexpr const char* kToLobby =
    "wait 7\n"
    "expect_active UiController/UIChooseLevel\n";
// The win screen opens 1.5 s after the win; the top bar's award blocks taps for a moment after that.
constexpr const char* kUntilWinScreenTakesTaps = "wait 2.6\n";

std::string TitleOf(LEVEL_NAME game) {
    return "\"TEST GAME " + ToString(game) + "\"";
}

void StoreCampaign(const std::filesystem::path& dir, int levelDisplay, LEVEL_NAME game) {
    engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dir.string())));
    engine::Prefs::SetInt("LevelDisplay", levelDisplay);
    engine::Prefs::SetInt("LevelNow", ToInt(game));
    engine::Prefs::Use(engine::MakeMemoryPrefs());  // closes the database before the app opens it
}
}  // namespace

TEST(EndScreensScript, ANormalWinShowsTheWinScreenAndReplayAndHomeWork) {
    auto dir = MakeTempDir("endscreens-normal");
    const std::string game = std::to_string(ToInt(kTestGameA));
    AppRun run = RunAppScript(dir, std::string(kToLobby) + "play_game " + game +
                                       "\n"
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
                                       "wait 0.8\n"
                                       "screenshot normal_win\n"
                                       "tap objUI/Card/btnNextCampain\n"
                                       "wait 1.5\n"
                                       "expect_active TestGame/Canvas/btnWin\n"
                                       "expect_text TestGame/Canvas/txtLevel " +
                                       TitleOf(kTestGameA) +
                                       "\n"
                                       "expect_inactive UIGameWin/objUI\n"
                                       "tap TestGame/Canvas/btnWin\n" +
                                       kUntilWinScreenTakesTaps +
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
    // Campaign level k + 1 plays the core list's entry k: standing at level k on the first test game,
    // the win leads on to the second, when the catalogue lists it.
    const auto catalogue = LoadDataLevel();
    const auto& core = catalogue->ListLevelCore;
    const auto at = std::find(core.begin(), core.end(), kTestGameB);
    if (at == core.end() || at == core.begin())
        GTEST_SKIP() << ToString(kTestGameB) << " is not a later entry of the campaign's core list";
    const int level = static_cast<int>(at - core.begin());
    auto dir = MakeTempDir("endscreens-challenge-win");
    StoreCampaign(dir, level, kTestGameA);
    AppRun run = RunAppScript(dir, std::string(kToLobby) +
                                       "play_challenge\n"
                                       "wait 1.5\n"
                                       "expect_text TestGame/Canvas/txtLevel " +
                                       TitleOf(kTestGameA) +
                                       "\n"
                                       "tap TestGame/Canvas/btnWin\n"
                                       "wait 1.8\n"
                                       "expect_active UIGameWin/objUI\n"
                                       "expect_active objUI/Card/btnNextChallenge\n"
                                       "expect_inactive objUI/Card/btnNextCampain\n"
                                       "expect_pref LevelDisplay " +
                                       std::to_string(level + 1) + "\nexpect_pref LevelNow " +
                                       std::to_string(ToInt(kTestGameB)) + "\n" + "wait 0.8\n" +
                                       "screenshot challenge_win\n"
                                       // A challenge win past level 2 offers the rate popup over the screen.
                                       "tap PopupRateGame/Canvas/Card/Stars/btnStar2\n"
                                       "tap PopupRateGame/Canvas/Card/btnNoThanks\n"
                                       "expect_inactive PopupRateGame\n"
                                       "tap objUI/Card/btnNextChallenge\n"
                                       "wait 1.5\n"
                                       "expect_text TestGame/Canvas/txtLevel " +
                                       TitleOf(kTestGameB) +
                                       "\n"
                                       "expect_inactive UIGameWin/objUI\n"
                                       "expect_inactive UiController/Loading/objParent\n"
                                       "screenshot challenge_next\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"challenge_win", "challenge_next"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(EndScreensScript, AChallengeLossShowsTheLoseScreenAndNoThanksReplaysTheSameGame) {
    auto dir = MakeTempDir("endscreens-challenge-lose");
    StoreCampaign(dir, 5, kTestGameA);
    const std::string game = std::to_string(ToInt(kTestGameA));
    AppRun run = RunAppScript(dir, std::string(kToLobby) +
                                       "play_challenge\n"
                                       "wait 1.5\n"
                                       "tap TestGame/Canvas/btnLose\n"
                                       "wait 0.3\n"
                                       "expect_active UIGameLose/Card/btnKeepGoing\n"
                                       "expect_active UIGameLose/Card/btnNoThanks\n"
                                       "expect_active UIGameLose/Card/btnMoreGames\n"
                                       "expect_pref LevelDisplay 5\n"
                                       "expect_pref LevelNow " +
                                       game +
                                       "\n"
                                       "screenshot challenge_lose\n"
                                       "tap UIGameLose/Card/btnNoThanks\n"
                                       "wait 1.5\n"
                                       "expect_inactive UIGameLose/Card\n"
                                       "expect_active TestGame/Canvas/btnLose\n"
                                       "expect_text TestGame/Canvas/txtLevel " +
                                       TitleOf(kTestGameA) +
                                       "\n"
                                       "expect_pref LevelDisplay 5\n"
                                       "expect_pref LevelNow " +
                                       game +
                                       "\n"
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
