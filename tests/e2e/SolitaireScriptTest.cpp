// The solitaire in the test executable, from a fresh install:
// its lobby tile is unlocked by its popup's two rewarded videos, a new match deals the beginners' first
// hand-made deal, and the player draws, sends an Ace up, moves a card onto a column, undoes it, asks for
// a hint, deals the same match again in draw three from the options, turns the waste over and goes
// back to the solitaire's home screen.
//
// The table's camera shows 7 world units each side of the centre on the 1920-pixel-high canvas: world
// (x, y) is canvas point (540 + 137.14 x, 960 + 137.14 y). The stock lies at (-3.3, 3.5), the columns
// 1.1 apart from x = -3.3 with their first card at y = 1.7.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AppRunner.h"

namespace {

// The lobby, the banner collapsed and the list scrolled to the solitaire's tile; the tile's unlock
// popup, each video watched to its end and closed once it has paid; then the game.
const std::string kUnlockAndEnter =
    "wait 7\n"
    "collab_collapse\n"
    "wait 0.5\n"
    "drag 540 500 540 1400 0.6\n"
    "wait 1.5\n"
    "tap LVL_KLONDLIKE_SOLI\n"
    "wait 1\n"
    "expect_text PopUpUnlockLevel/Card/txtVideo \"OR WATCH 2 VIDEOS\"\n"
    "tap PopUpUnlockLevel/Card/btnUnlockVideo\n"
    "wait_real 6\n"
    "ad_close\n"
    "wait 1\n"
    "tap PopUpUnlockLevel/Card/btnUnlockVideo\n"
    "wait_real 6\n"
    "ad_close\n"
    "wait 1\n"
    "screenshot soli_unlocked\n"
    "tap PopUpUnlockLevel/Card/btnOpenGame\n"
    "wait 3\n";

const std::string kStock = "tap_at 87 1440\n";

// The text a label shows in a dumped tree, or "" when the dump has no such object.
std::string DumpedText(const std::filesystem::path& dump, const std::string& pathEnd) {
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(pathEnd + " ");
        if (at == std::string::npos) continue;
        const size_t text = line.find("text=\"", at);
        if (text == std::string::npos) return "";
        const size_t end = line.find('"', text + 6);
        return line.substr(text + 6, end - text - 6);
    }
    return "";
}

}  // namespace

TEST(SolitaireScript, AFreshInstallUnlocksTheTableAndPlaysAMatchThroughItsControls) {
    const auto dir = MakeTempDir("solitaire");
    const auto dealt = dir / "dealt.txt", undone = dir / "undone.txt";
    std::string script = kUnlockAndEnter +
                         // The home screen: no card shows and no music plays until play begins.
                         "wait_probe state = Home\n"
                         "expect_probe cards_shown = 0\n"
                         "expect_probe music_volume = 0\n"
                         "screenshot soli_home\n"
                         "tap SoliHome/btnNewMatch\n"
                         "wait_probe state = Playing\n"
                         "expect_probe cards_shown = 1\n"
                         "expect_probe music_volume > 0\n"
                         "expect_text SoliInfo/Bar/labelPoints 0\n"
                         // A player who has won nothing yet gets the how-to-play pages after the deal.
                         "expect_active objTutUI\n"
                         "tap objTutUI/card/btnCloseTut\n"
                         "screenshot soli_deal\n"
                         "expect_probe stock = 24\n" +
                         // One card drawn; the Ace of Diamonds on the last column, tapped before the
                         // table's own automatic moves, goes up; the Ace of Spades under it follows.
                         kStock +
                         "tap_at 992 1004\n"
                         "wait 1.5\n"
                         "expect_probe waste = 1\n"
                         "expect_text SoliInfo/Bar/labelPoints 30\n"
                         "expect_text SoliInfo/Bar/labelMoves 3\n"
                         "screenshot soli_aces_up\n"
                         // The Seven of Hearts dragged onto the Eight of Clubs of the first column.
                         "drag 540 1098 87 1150 0.5\n"
                         "wait 1.5\n"
                         "expect_text SoliInfo/Bar/labelPoints 35\n"
                         "dump_tree " +
                         dealt.string() +
                         "\n"
                         "screenshot soli_dragged\n"
                         "tap SoliControls/Bar/btnUndo\n"
                         "wait 1.5\n"
                         "dump_tree " +
                         undone.string() +
                         "\n"
                         "screenshot soli_undone\n"
                         // The hint's copy on its way to its pile.
                         "tap SoliControls/Bar/btnHint\n"
                         "wait 0.4\n"
                         "screenshot soli_hint\n"
                         "wait 3\n"
                         // Draw three from the options: closing them deals the same match again.
                         "tap SoliControls/Bar/btnOptions\n"
                         "wait 0.5\n"
                         "expect_probe state = Paused\n"
                         "tap PopupOptions/Card/toggleDraw\n"
                         "expect_active PopupOptions/Card/labelRestart\n"
                         "screenshot soli_options\n"
                         "tap PopupOptions/Card/btnClose\n"
                         "wait_probe state = Playing\n"
                         "expect_text SoliInfo/Bar/labelMoves 0\n"
                         "screenshot soli_draw_three\n";
    for (int draw = 0; draw < 8; ++draw) script += kStock + "wait 1\n";
    script +=
        "expect_probe stock = 0\n"
        "expect_probe waste > 0\n"
        "screenshot soli_stock_empty\n" +
        kStock +
        "wait 1\n"
        "expect_probe waste = 0\n"
        "expect_probe stock > 0\n"
        "screenshot soli_refilled\n"
        "tap SoliControls/Bar/btnHome\n"
        "wait 1\n"
        "expect_probe state = Home\n"
        "expect_probe cards_shown = 0\n"
        "screenshot soli_home_again\n";
    const AppRun run = RunAppScript(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(DumpedText(dealt, "SoliInfo/Bar/labelMoves"), "4");
    EXPECT_EQ(DumpedText(undone, "SoliInfo/Bar/labelPoints"), "30") << "the drag's five points taken back";
    EXPECT_EQ(DumpedText(undone, "SoliInfo/Bar/labelMoves"), "5") << "an undo counts as a move";
    for (const char* shot : {"soli_unlocked", "soli_home", "soli_deal", "soli_aces_up", "soli_dragged",
                             "soli_undone", "soli_hint", "soli_options", "soli_draw_three",
                             "soli_stock_empty", "soli_refilled", "soli_home_again"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(SolitaireScript, TheShippedGameHasTheSolitaire) {
    const auto dir = MakeTempDir("solitaire-shipped");
    const AppRun run = RunAppWith("--data-dir '" + dir.string() + "' --list-scenes", /*testApp=*/false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("LVL_TAP_BOBA"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LVL_KLONDLIKE_SOLI"), std::string::npos) << run.output;
}
