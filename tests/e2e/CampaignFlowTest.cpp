// The test executable walks the real flow with its test mini-games: splash, lobby, a challenge game
// from the stored campaign state, its win with the award, home; then a game in normal mode.
#include "AppRunner.h"
#include "core/LevelName.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"

namespace {
// The campaign's stored state, as an earlier run would have left it.
void StoreCampaign(const std::filesystem::path& dir, int levelDisplay, LEVEL_NAME next) {
    std::filesystem::create_directories(dir);
    engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dir.string())));
    engine::Prefs::SetInt("LevelDisplay", levelDisplay);
    engine::Prefs::SetInt("LevelNow", static_cast<int>(next));
    engine::Prefs::Use(nullptr);
}
}  // namespace

TEST(CampaignFlow, AFreshCampaignRunsThroughTheTestGamesAndHome) {
    auto dir = MakeTempDir("campaign");
    StoreCampaign(dir, 1, LEVEL_NAME::LVL_MUSIC_BOX);
    AppRun run = RunAppScript(dir,
                              "wait 7\n"
                              "expect_active UiController/UIChooseLevel\n"
                              "play_challenge\n"
                              "wait 1.5\n"
                              "expect_pref LevelNow 50\n"
                              "expect_active TestGame/Canvas/btnWin\n"
                              "expect_active UiController/UIInGameChallenge\n"
                              "expect_inactive UiController/Loading/objParent\n"
                              "screenshot challenge_game\n"
                              "tap TestGame/Canvas/btnWin\n"
                              "wait 2.6\n"
                              "expect_active UIGameWin/objUI\n"
                              "expect_pref LevelDisplay 2\n"
                              "screenshot challenge_win\n"
                              "tap UIGameWin/btnHome\n"
                              "wait_real 2\n"
                              "wait 1\n"
                              "expect_inactive TestGame\n"
                              "expect_active UiController/UIChooseLevel\n"
                              "expect_inactive UiController/UIInGameChallenge\n"
                              "screenshot back_home\n"
                              "play_game 43\n"
                              "wait 1.5\n"
                              "expect_active UiController/UIInGameNormal\n"
                              "tap TestGame/Canvas/btnWin\n"
                              "wait 2.6\n"
                              "expect_active UIGameWin/objUI\n"
                              "screenshot normal_win\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"challenge_game", "challenge_win", "back_home", "normal_win"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
