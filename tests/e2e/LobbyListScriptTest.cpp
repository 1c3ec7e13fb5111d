// The lobby list and the normal HUD in the real app (the test executable): a fresh start shows the
// list; a drag brings a test game's tile into view and a tap on it enters the game under the normal
// HUD; the HUD's heart makes it a favourite and home brings the list back with the game first; the
// HUD's next button leads to the following game of the lobby order (in the shipped catalogue the other
// test game, locked behind videos), whose unlock popup waits in the lobby.
#include "AppRunner.h"
#include "app/test_scenes/TestScenes.h"

TEST(LobbyListScript, ATileEntersATestGameUnderTheHudAndHomeBringsTheListBack) {
    const std::string tile = ToString(kTestGameB);  // a game's tile is named after it
    const std::string title = "expect_text TestGame/Canvas/txtLevel \"TEST GAME " + tile + "\"";
    const std::string script = Script({
        "wait 7",
        "expect_active UiController/UIChooseLevel",
        // The tap-correct games open the list, new, the first with the first-open hand.
        "expect_text LVL_TAP_BOBA/txtNameGame \"Nail the Board\"",
        "expect_active LVL_TAP_BOBA/objNew",
        "expect_active LVL_TAP_BOBA/iconBtn/objTutHand",
        "expect_active UIChooseLevel/btnPlayChallenge/objNotiChallenge",
        "screenshot lobby_list",
        "collab_collapse",  // the enlarged banner covers the bottom of the list
        "wait 0.5",
        "drag 540 500 540 1400 0.6",
        "wait 1.5",
        "screenshot lobby_list_scrolled",
        "tap " + tile,
        "wait 1.5",
        title,
        "expect_active UiController/UIInGameNormal",
        "expect_active UIInGameNormal/objLeftSide/btnHome",
        "expect_active UIInGameNormal/objRightSide/btnNextLevel",
        "expect_inactive UiController/UIChooseLevel",
        "expect_inactive UiController/NavigationBar",
        "expect_inactive UiController/Loading/objParent",
        "expect_pref Number_Open_Game 2",
        "screenshot normal_hud",
        "tap UIInGameNormal/objLeftSide/btnHeart",
        "expect_active UIInGameNormal/txtMoveTopList",
        "expect_pref HeartLevel" + std::to_string(ToInt(kTestGameB)) + " 1",
        "tap UIInGameNormal/objLeftSide/btnHome",
        "wait 1.5",
        "expect_inactive TestGame",
        "expect_active UiController/UIChooseLevel",
        "expect_inactive UiController/UIInGameNormal",
        "expect_active " + tile + "/btnHeart",
        "expect_inactive LVL_TAP_BOBA/iconBtn/objTutHand",
        "screenshot back_to_list",
        "tap " + tile,
        "wait 1.5",
        title,
        "tap UIInGameNormal/objRightSide/btnNextLevel",
        "wait 1.5",
        "expect_inactive TestGame",
        "expect_active UiController/UIChooseLevel",
        "expect_active UIChooseLevel/PopUpUnlockLevel",
        "expect_text PopUpUnlockLevel/Card/txtVideo \"OR WATCH 2 VIDEOS\"",
        "screenshot unlock_popup",
        "tap PopUpUnlockLevel/Card/btnClosePopUp",
        "wait 0.3",
        "expect_inactive UIChooseLevel/PopUpUnlockLevel",
    });
    auto dir = MakeTempDir("lobby-list");
    AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot :
         {"lobby_list", "lobby_list_scrolled", "normal_hud", "back_to_list", "unlock_popup"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
