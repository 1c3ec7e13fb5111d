// The solitaire as the shipped game offers it, from a fresh install: the lobby tile unlocked by its
// popup's two rewarded videos opens the solitaire's home screen; a match with a few moves and a hint;
// the table decor, a free background and back and two locked ones bought with rewarded videos, still
// on the table after a restart. Then, in the test executable (whose Space key wins the match being
// played): the win's card firework, the statistics panel, the shared win screen with its stars, the
// replay that deals at once, and home back to the lobby.
//
// The table's camera shows 7 world units each side of the centre on the 1920-pixel-high canvas: the
// stock is at canvas point (87, 1440), the last column's top card at (992, 1004).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppRunner.h"
#include "SolitaireSteps.h"

namespace {

using solitaire_steps::kStock;
const std::string& kEnterFromLobby = solitaire_steps::kTapTile;
const std::string kUnlockAndEnter =
    "wait 7\n" + kEnterFromLobby + solitaire_steps::kUnlockByVideos + solitaire_steps::kOpenGame;

// A new match from the solitaire's home screen; a player who has won nothing yet reads the
// how-to-play pages first.
const std::string kNewMatch =
    "wait_probe state = Home\n"
    "tap SoliHome/btnNewMatch\n"
    "wait_probe state = Playing\n"
    "expect_active objTutUI\n"
    "tap objTutUI/card/btnCloseTut\n"
    "wait 0.3\n";

// A locked decor item's rewarded video, watched to its end.
const std::string kWatchVideo =
    "wait_real 6\n"
    "ad_close\n"
    "wait 1\n";

bool Shot(const std::filesystem::path& dir, const std::string& name) {
    return std::filesystem::exists(dir / "shots" / (name + ".png"));
}

}  // namespace

TEST(SolitaireShellScript, TheShippedTableWithItsDecorKeptOverARestart) {
    const auto dir = MakeTempDir("solitaire-shell");
    const std::string picker = "UIDecor/card/";
    std::string script = kUnlockAndEnter +
                         "expect_active SoliHome\n"
                         "expect_active UiController/UIInGameNormal\n"
                         "screenshot shell_home\n" +
                         kNewMatch +
                         "expect_inactive UiController/UIInGameNormal\n"
                         "expect_pref LockSoliBG0 1\n"
                         "expect_pref LockSoliBack0 1\n"
                         "expect_pref LockSoliFace0 1\n" +
                         kStock +
                         "wait 1\n"
                         "tap_at 992 1004\n"
                         "wait 1.5\n"
                         "expect_text SoliInfo/timer/Text 00:02\n"
                         // Hints are free until the first win: no badge, no budget spent.
                         "tap SoliControls/Bar/btnHint\n"
                         "wait 0.4\n"
                         "screenshot shell_hint\n"
                         "expect_inactive btnHint/objNumHint\n"
                         "expect_inactive btnHint/objVidMoreHint\n"
                         "wait 2\n"
                         "tap SoliInfo/btnDecor\n"
                         "wait 0.5\n"
                         "expect_active UIDecor\n"
                         "tap " +
                         picker +
                         "panelTABLE/ButtonBGManager/item0\n"
                         "tap " +
                         picker +
                         "tabBACKS\n"
                         "wait 0.5\n"
                         "tap " +
                         picker +
                         "panelBACKS/ButtonCardBackManager/item0\n"
                         "expect_pref CurrentSoliCardBack 0\n"
                         "screenshot shell_decor_free\n"
                         "tap " +
                         picker + "panelBACKS/ButtonCardBackManager/item2\n" + kWatchVideo +
                         "expect_pref LockSoliBack2 1\n"
                         "expect_pref CurrentSoliCardBack 2\n"
                         "tap " +
                         picker +
                         "tabTABLE\n"
                         "wait 0.5\n"
                         "tap " +
                         picker + "panelTABLE/ButtonBGManager/item1\n" + kWatchVideo +
                         "expect_pref LockSoliBG1 1\n"
                         "expect_pref CurrentSoliBG 1\n"
                         // The last background comes only from the lobby's blind bag.
                         "tap " +
                         picker +
                         "panelTABLE/ButtonBGManager/item4\n"
                         "expect_active UIDecor/objNotiBlindBag\n"
                         "screenshot shell_decor_bought\n"
                         "wait 2.2\n"
                         "expect_inactive UIDecor/objNotiBlindBag\n"
                         "tap " +
                         picker +
                         "btnCloseDecor\n"
                         "wait 0.5\n"
                         "screenshot shell_table_decor\n";
    AppRun run = RunAppScript(dir, script, "", /*testApp=*/false);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The next start: the tile opens at once, and the table keeps its decor.
    run = RunAppScript(dir,
                       "wait 7\n" + kEnterFromLobby + kNewMatch +
                           "expect_pref CurrentSoliBG 1\n"
                           "expect_pref CurrentSoliCardBack 2\n"
                           "screenshot shell_after_restart\n",
                       "", /*testApp=*/false);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const char* shot : {"shell_home", "shell_hint", "shell_decor_free", "shell_decor_bought",
                             "shell_table_decor", "shell_after_restart"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
}

TEST(SolitaireShellScript, AWinByTheSpaceKeyRunsToTheSharedWinScreenAndAReplayDealsAtOnce) {
    const auto dir = MakeTempDir("solitaire-win");
    const std::string script = kUnlockAndEnter + kNewMatch + kStock +
                               "wait 2\n"
                               "key Space\n"
                               "wait 1.2\n"
                               "expect_active objBGFirework\n"
                               "screenshot win_firework\n"
                               "wait 4\n"
                               "expect_active UIHighscoreSoli\n"
                               "screenshot win_statistics\n"
                               "expect_pref LevelSoli 1\n"
                               "expect_pref BestScoreSoli 30\n"
                               "tap UIHighscoreSoli/card/okButton\n"
                               "wait 2\n"
                               "expect_active UIGameWin\n"
                               "expect_inactive UIHighscoreSoli\n"  // one win panel at a time
                               "screenshot win_screen\n"
                               "tap objUI/Card/btnNextCampain\n"
                               // The replay deals without the home screen, the core's HUD closed.
                               "wait 1.2\n"
                               "expect_probe state = Dealing\n"
                               "wait_probe state = Playing\n"
                               "expect_inactive UiController/UIInGameNormal\n"
                               "screenshot win_replayed\n"
                               // The replay's fresh banner opens over the control bar: the player
                               // collapses it first and finds the bar where it was.
                               "expect_collab_banner enlarged\n"
                               "collab_collapse\n"
                               "wait 0.5\n"
                               "screenshot win_replayed_collapsed\n"
                               "tap SoliControls/Bar/btnHome\n"
                               "wait 1\n"
                               "expect_probe state = Home\n"
                               "expect_active UiController/UIInGameNormal\n"
                               "tap UIInGameNormal/objLeftSide/btnHome\n"
                               "wait 2\n"
                               "expect_active UiController/UIChooseLevel\n"
                               "screenshot win_lobby\n";
    const AppRun run = RunAppScript(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"win_firework", "win_statistics", "win_screen", "win_replayed",
                             "win_replayed_collapsed", "win_lobby"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
}
