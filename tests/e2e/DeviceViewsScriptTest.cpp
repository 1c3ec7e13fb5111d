// Presses on the views the device draws over the app (the collapsible banner enlarged and collapsed,
// the mediation banner, a full-screen ad, the permission dialog) belong to those views: nothing beneath
// them reacts, in the lobby and in a game. A press on an ad's body is a click on the ad, and the ad
// networks count it.
#include <fstream>
#include <string>

#include "AppRunner.h"

namespace {

// The lobby's list runs down under the enlarged banner and its tab bar under the collapsed strip.
TEST(DeviceViewsScript, PressesOnTheBannersOverTheLobbyStartNothing) {
    const auto dir = MakeTempDir("views-lobby");
    const std::string script =
        "wait 7\n"
        "expect_collab_banner enlarged\n"
        "tap_at 290 300\n"  // the enlarged banner's body, where the list's third row lies beneath
        "wait 1.5\n"
        "expect_active UiController/UIChooseLevel\n"
        "expect_inactive UiController/UIInGameNormal\n"
        "expect_ad_clicks 1\n"
        "expect_collab_banner enlarged\n"
        "collab_collapse\n"
        "wait 0.5\n"
        "tap_at 540 60\n"  // the collapsed strip
        "wait 1.5\n"
        "expect_active UiController/UIChooseLevel\n"
        "expect_inactive UiController/UIInGameNormal\n"
        "expect_ad_clicks 2\n"
        "screenshot lobby_after_presses\n";
    const AppRun run = RunAppScript(dir, script, "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Without the second network's fill, the mediation banner takes the bottom strip.
TEST(DeviceViewsScript, APressOnTheMediationBannerIsItsClick) {
    const auto dir = MakeTempDir("views-mediation");
    std::ofstream(dir / "platform_settings.json") << R"({"collab": {"banner": {"fill": "fail"}}})";
    const std::string script =
        "wait 7\n"
        "expect_collab_banner none\n"
        "tap_at 540 40\n"
        "wait 1.5\n"
        "expect_active UiController/UIChooseLevel\n"
        "expect_inactive UiController/UIInGameNormal\n"
        "expect_ad_clicks 1\n"
        "screenshot lobby_mediation_banner\n";
    const AppRun run = RunAppScript(dir, script, "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// With the tool right over its target, a press that reached the game would score: the score stays 0.
TEST(DeviceViewsScript, PressesOnTheViewsOverAGameStrikeNothing) {
    const auto dir = MakeTempDir("views-game");
    const std::string script =
        "wait 7\n"
        "tap LVL_TAP_BOBA\n"
        "wait 1.5\n"
        "expect_collab_banner enlarged\n"
        "wait_probe state = aiming\n"
        "wait_probe aim < 0.3333\n"
        "tap_at 540 300\n"  // the enlarged banner
        "wait 2.5\n"
        "expect_probe count = 0\n"
        "expect_ad_clicks 1\n"
        "collab_collapse\n"
        "wait_probe state = aiming\n"
        "wait_probe aim < 0.3333\n"
        "tap_at 540 60\n"  // the collapsed strip
        "wait 2.5\n"
        "expect_probe count = 0\n"
        "expect_ad_clicks 2\n"
        // The camera button asks for the camera: the dialog covers the game and takes the press.
        // The dialog holds the game where it stands: the tool stays right over its target under it.
        "permission ask camera\n"
        "wait_probe state = aiming\n"
        "wait_probe aim < 0.3333\n"
        "tap btnCamera\n"
        "wait_real 0.5\n"
        "tap_at 540 1000\n"  // on the dialog's card, off its buttons
        "wait_real 1\n"
        "screenshot game_permission_dialog\n"
        "permission answer deny\n"
        "wait 2.5\n"
        "expect_probe count = 0\n"
        // A full scoring tap still works: the game itself takes what no view covers.
        "wait_probe state = aiming\n"
        "wait_probe aim < 0.3333\n"
        "tap_at 540 1000\n"
        "wait 2.5\n"
        "expect_probe count = 1\n";
    const AppRun run = RunAppScript(dir, script, "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The skip button's rewarded video covers the challenge game; a press on its body is a click, a press
// on the game's list button under its dim opens nothing.
TEST(DeviceViewsScript, AFullScreenAdTakesEveryPressOnIt) {
    const auto dir = MakeTempDir("views-fullscreen");
    const std::string script =
        "wait 7\n"
        "tap btnPlayChallenge\n"
        "wait 1.5\n"
        "tap btnSkip\n"
        "wait_real 1\n"
        "screenshot rewarded_over_game\n"
        "tap_at 310 1820\n"  // where the HUD's list button lies beneath
        "tap_at 540 940\n"   // the ad's body
        "wait_real 0.5\n"
        "expect_ad_clicks 1\n"
        "ad_close\n"
        "wait 0.5\n"
        "expect_inactive UiController/UIChooseLevel\n"
        "expect_text UIInGameChallenge/TopStrip/txtLevel \"LEVEL 1\"\n";  // closed early: no reward, no skip
    const AppRun run = RunAppScript(dir, script, "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
