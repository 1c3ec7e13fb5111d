// The test executable walks the campaign from a fresh store: the list's challenge button starts it on
// the core list's first game (its stored first game, 0, has no scene), the challenge HUD's home leaves
// it where it stands, and a normal game played afterwards leaves it alone. The campaign's wins and
// losses through the test games are walked by the end-screen scripts.
#include "AppRunner.h"
#include "app/test_scenes/TestScenes.h"
#include "core/catalogue/DataLevel.h"

TEST(CampaignFlow, AFreshCampaignStartsOnTheFirstCoreGameAndHomeAndNormalPlayLeaveItThere) {
    const auto catalogue = LoadDataLevel();
    ASSERT_FALSE(catalogue->ListLevelCore.empty());
    const std::string storedFirst =
        "expect_pref LevelNow " + std::to_string(ToInt(catalogue->ListLevelCore.front()));
    const std::string script = Script({
        "wait 7",
        "expect_active UiController/UIChooseLevel",
        "tap UIChooseLevel/btnPlayChallenge",
        "wait 1.5",
        storedFirst,
        "expect_pref TouchChal 1",
        "expect_active UiController/UIInGameChallenge",
        "expect_text UIInGameChallenge/TopStrip/txtLevel \"LEVEL 1\"",
        "expect_inactive UiController/UIChooseLevel",
        "expect_inactive UiController/NavigationBar",
        "expect_inactive UiController/Loading/objParent",
        "screenshot challenge_game",
        "tap UIInGameChallenge/TopStrip/btnHome",
        "wait 1.5",
        "expect_active UiController/UIChooseLevel",
        "expect_inactive UiController/UIInGameChallenge",
        "expect_inactive UIChooseLevel/btnPlayChallenge/objNotiChallenge",
        "expect_inactive UiController/Loading/objParent",
        storedFirst,
        "screenshot back_home",
        "play_game " + std::to_string(ToInt(kTestGameB)),
        "wait 1.5",
        "expect_active UiController/UIInGameNormal",
        "expect_inactive UiController/NavigationBar",
        "tap TestGame/Canvas/btnWin",
        "wait 2.6",
        "expect_active UIGameWin/objUI",
        storedFirst,
        "screenshot normal_win",
    });
    auto dir = MakeTempDir("campaign");
    AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"challenge_game", "back_home", "normal_win"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
