// Room for the banners in the real app: every button a player can press on the lobby, a game, the win
// screen, the rate popup and the settings popup stays clear of the banners and MRECs on screen, with
// the collapsible banner enlarged and collapsed. "expect_buttons_clear" walks the active buttons of
// every loaded scene and fails naming the first one whose rectangle meets a shown ad's, or two shown ads
// that meet (an MREC half under the enlarged banner) (a step of the test executable).
#include <string>

#include "AppRunner.h"
#include "app/test_scenes/TestScenes.h"

namespace {

// A challenge game from the campaign: its HUD's list button opens the list, which asks for the
// collapsible banner at once; back in the game, the banner is up enlarged over it.
TEST(BannerRoomScript, TheLobbyAndAGameKeepTheirButtonsOverTheEnlargedAndTheCollapsedBanner) {
    const auto dir = MakeTempDir("banner-room-lobby");
    const std::string script =
        "wait 7\n"
        "expect_collab_banner enlarged\n"
        "expect_buttons_clear\n"
        "screenshot lobby_enlarged\n"
        "collab_collapse\n"
        "wait 0.5\n"
        "expect_buttons_clear\n"
        "screenshot lobby_collapsed\n"
        "tap btnPlayChallenge\n"
        "wait 1.5\n"
        "expect_buttons_clear\n"
        "screenshot game_collapsed\n"
        "tap btnLevel\n"
        "wait_real 1\n"
        "expect_collab_banner enlarged\n"
        "tap btnBackToGame\n"
        "frames 2\n"
        "expect_buttons_clear\n"
        "screenshot game_enlarged\n";
    const AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"lobby_enlarged", "lobby_collapsed", "game_collapsed", "game_enlarged"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// Four normal wins of a test game: the win screen each time, the rate popup on the fourth, the settings
// popup from the win screen; the collapsible banner comes back enlarged with the end screen's request.
TEST(BannerRoomScript, TheEndScreensAndTheirPopupsKeepTheirButtonsClearOfTheAds) {
    const auto dir = MakeTempDir("banner-room-end");
    const std::string game = std::to_string(ToInt(kTestGameA));
    std::string script =
        "wait 7\n"
        "play_game " +
        game +
        "\n"
        "wait 1.5\n"
        "expect_buttons_clear\n";
    for (int win = 1; win <= 3; ++win) {
        script +=
            "tap TestGame/Canvas/btnWin\n"
            "wait 2.6\n"
            "expect_buttons_clear\n"
            "screenshot win_" +
            std::to_string(win) + "\n";
        // The first win's star panel once its label faded: one row, no empty half.
        if (win == 1) script += "wait 2\nscreenshot win_award_panel\n";
        // The third win's stars raise the player's level: its reward window comes up over the win screen.
        if (win == 3)
            script +=
                "wait 3\n"
                "expect_active btnTapToClose\n"
                "expect_buttons_clear\n"
                "screenshot level_up\n"
                "tap btnTapToClose\n"
                "wait 1\n";
        script +=
            "tap objUI/Card/btnNextCampain\n"
            "wait 1.5\n";
    }
    script +=
        "tap TestGame/Canvas/btnWin\n"
        "wait 2.6\n"
        "expect_active PopupRateGame/Canvas/Card/btnConfirm\n"
        "expect_buttons_clear\n"
        "screenshot rate_popup\n"
        "tap PopupRateGame/Canvas/Card/Stars/btnStar2\n"
        "expect_buttons_clear\n"
        "screenshot rate_popup_two_stars\n"
        "collab_collapse\n"
        "wait 0.5\n"
        "expect_buttons_clear\n"
        "screenshot rate_popup_collapsed\n"
        "tap PopupRateGame/Canvas/Card/btnNoThanks\n"
        "expect_inactive PopupRateGame\n"
        "tap UIGameWin/btnSetting\n"
        "wait 0.6\n"
        "expect_active uISetting/Card/btnClose\n"
        "expect_buttons_clear\n"
        "screenshot settings_popup_collapsed\n"
        "tap uISetting/Card/btnClose\n"
        "wait 0.6\n"
        // A later win screen asks for the collapsible banner again: it comes up enlarged.
        "wait 15\n"
        "tap objUI/Card/btnNextCampain\n"
        "ad_close\n"  // the replay's interstitial, its interval now passed
        "wait 1.5\n"
        "tap TestGame/Canvas/btnWin\n"
        "wait 2.6\n"
        "expect_collab_banner enlarged\n"
        "expect_buttons_clear\n"
        "screenshot win_enlarged\n"
        "tap UIGameWin/btnSetting\n"
        "wait 0.6\n"
        "expect_buttons_clear\n"
        "screenshot settings_popup\n";
    const AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"win_1", "win_award_panel", "level_up", "rate_popup", "rate_popup_collapsed",
                             "settings_popup_collapsed", "win_enlarged", "settings_popup"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// Both lose screens, each with the banner enlarged and collapsed, and the needle game, whose button
// stands over the instruction line above the enlarged banner.
TEST(BannerRoomScript, TheLoseScreensAndTheNeedleGameKeepClearOfBothBanners) {
    const auto dir = MakeTempDir("banner-room-lose");
    const std::string script =
        "wait 7\n"
        "play_game " +
        std::to_string(ToInt(kTestGameA)) +
        "\n"
        "wait 1.5\n"
        "tap TestGame/Canvas/btnLose\n"
        "wait 2\n"
        "expect_collab_banner enlarged\n"
        "expect_buttons_clear\n"
        "screenshot lose_normal_enlarged\n"
        "collab_collapse\n"
        "wait 0.5\n"
        "expect_buttons_clear\n"
        "screenshot lose_normal_collapsed\n"
        "tap UILoseNormal/Card/btnNoThanks\n"
        "wait 2\n"
        // The campaign's first game runs out of time: the challenge lose screen, its banner enlarged.
        "tap btnPlayChallenge\n"
        "wait 1.5\n"
        "wait_probe state = over 30\n"
        "wait 1.2\n"
        "expect_active UIGameLose/Card\n"
        "expect_collab_banner enlarged\n"
        "expect_buttons_clear\n"
        "screenshot lose_challenge_enlarged\n"
        "collab_collapse\n"
        "wait 0.5\n"
        "expect_buttons_clear\n"
        "screenshot lose_challenge_collapsed\n"
        "tap UIGameLose/Card/btnMoreGames\n"
        "wait 2\n"
        "tap LVL_TAP_NEEDLE\n"
        "wait 1.5\n"
        "expect_buttons_clear\n"
        "screenshot needle\n";
    const AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"lose_normal_enlarged", "lose_normal_collapsed", "lose_challenge_enlarged",
                             "lose_challenge_collapsed", "needle"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
