// The tap-correct games in the shipped app, headless: each game is entered from its lobby tile, scored in
// normal mode with a timed tap, and left through the HUD's home button; the campaign is played from the
// lobby's challenge button. Screenshots of each step.
//
// The games publish what the player judges by eye ("aim": the tool's distance to its target over the
// hit radius, "state", "count"); the scripts wait on those the way a player watches for the moment and
// then tap, a real press through the app's input, on the play field above the bottom banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "core/catalogue/DataLevel.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

// A third of the radius leaves the frame between the look and the press plenty of room.
const char* const kWaitAligned =
    "wait_probe state = aiming\n"
    "wait_probe aim < 0.3333\n";

struct GameScript {
    const char* level;
    const char* shot;
    std::string score;  // the steps that score once
};

const std::string kStarScore = std::string(kWaitAligned) +
                               "tap_at 540 1100\n"
                               "wait 0.45\n"
                               "screenshot {shot}_strike\n"
                               "wait 2.2\n"
                               "screenshot {shot}_scored\n"
                               "expect_probe count = 1\n";

const std::string kBombScore = std::string(kWaitAligned) +
                               "tap_at 540 1100\n"
                               "frames 2\n"
                               "expect_active TapBomb1/objTurnOn\n" +
                               kWaitAligned +
                               "tap_at 540 1100\n"
                               "frames 2\n"
                               "expect_active TapBomb2/objTurnOn\n"
                               "screenshot {shot}_strike\n" +
                               kWaitAligned +
                               "tap_at 540 1100\n"
                               "frames 2\n"
                               "expect_active TapBomb3/objTurnOn\n"
                               "wait 1.6\n"
                               "screenshot {shot}_scored\n"
                               "expect_inactive TapBomb3/objTurnOn\n"
                               "expect_probe defused = 0\n";

class TapCorrectScript : public ::testing::TestWithParam<GameScript> {};

std::string Fill(std::string text, const std::string& shot) {
    for (size_t at; (at = text.find("{shot}")) != std::string::npos;) text.replace(at, 6, shot);
    return text;
}

TEST_P(TapCorrectScript, EntersScoresInNormalModeAndGoesHome) {
    const GameScript game = GetParam();
    const auto dir = MakeTempDir(std::string("tap-") + game.shot);
    // The tiles from the third row on sit under the tab bar or below the fold: the player scrolls the
    // list up to reach them.
    const std::string level = game.level;
    // The enlarged banner covers the list from its second row on: the player collapses it first.
    // The list holds more games below them, so a slow drag stops at the third row, and a longer slow one
    // at the fourth.
    const bool thirdRow = level == "LVL_TAP_RING" || level == "LVL_TAP_DRILl";
    const bool belowFold = level == "LVL_TAP_BOMB";
    const bool secondRow = level == "LVL_TAP_PENCIL" || level == "LVL_TAP_COOKIE";
    const std::string reach = thirdRow    ? "collab_collapse\nwait 0.5\ndrag 540 500 540 800 0.8\nwait 1\n"
                              : belowFold ? "collab_collapse\nwait 0.5\ndrag 540 500 540 1150 0.8\nwait 1\n"
                              : secondRow ? "collab_collapse\nwait 0.5\n"
                                          : "";
    const std::string script = Fill(
        "wait 7\n"
        "expect_active UIChooseLevel\n" +
            reach + "tap " + game.level +
            "\n"
            "wait 1.5\n"
            "screenshot {shot}_play\n" +
            game.score +
            "tap btnHome\n"
            "wait 1.5\n"
            "expect_active UIChooseLevel\n"
            "screenshot {shot}_home\n",
        game.shot);
    EXPECT_EQ(RunShipped(dir, script), 0);
    for (const char* step : {"_play", "_strike", "_scored", "_home"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(game.shot) + step + ".png")))
            << step;

    // Leaving the endless game logged it as a win with level 0 and its own name.
    const auto records = platform::ReadAnalyticsLog((dir / "analytics.jsonl").string());
    const auto wins = std::count_if(records.begin(), records.end(), [&](const platform::AnalyticsRecord& r) {
        if (r.name != "level_win") return false;
        return std::any_of(r.parameters.begin(), r.parameters.end(), [&](const platform::Parameter& p) {
            return p.name == "mode_play" && p.value == decltype(p.value){std::string(game.level)};
        });
    });
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TapCorrectScript,
                         ::testing::Values(GameScript{"LVL_TAP_BOBA", "boards", kStarScore},
                                           GameScript{"LVL_TAP_NEEDLE", "needle", kStarScore},
                                           GameScript{"LVL_TAP_PENCIL", "pencil", kStarScore},
                                           GameScript{"LVL_TAP_COOKIE", "cookie", kStarScore},
                                           GameScript{"LVL_TAP_RING", "rings", kStarScore},
                                           GameScript{"LVL_TAP_DRILl", "drill", kStarScore},
                                           GameScript{"LVL_TAP_BOMB", "bomb", kBombScore}),
                         [](const auto& info) { return std::string(info.param.shot); });

// A game's probes go with its scene: once the player is back in the lobby, a step on one fails with the
// probe's name, and so does a name no game publishes.
TEST(TapCorrectProbes, AProbeOfAGameNotLoadedFailsTheStepWithItsName) {
    struct Case {
        const char* label;
        std::string script;
        const char* says;
    };
    const std::string inGame = "wait 7\ntap LVL_TAP_BOBA\nwait 1.5\nexpect_probe state = aiming\n";
    const std::vector<Case> cases = {
        {"left", inGame + "tap btnHome\nwait 1.5\nexpect_active UIChooseLevel\nwait_probe aim < 0.5\n",
         "no loaded game publishes the probe 'aim'"},
        {"unknown", inGame + "expect_probe speed > 0\n", "no loaded game publishes the probe 'speed'"},
        {"unmet", inGame + "expect_probe count = 3\n", "probe 'count' is 0, wanted = 3"},
    };
    for (const Case& c : cases) {
        const AppRun run =
            RunAppScript(MakeTempDir(std::string("tap-probe-") + c.label), c.script, "", false);
        EXPECT_EQ(run.exitCode, 1) << c.label << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.label << ": " << run.output;
    }
}

int StoredInt(const std::filesystem::path& dump, const std::string& key) {
    std::ifstream in(dump);
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains(key)) return -1;
    return prefs[key]["value"].get<int>();
}

// The campaign from the challenge button: its first core game won (the win screen with the award
// panel), its second lost. The player came from a game of the lobby first; the win pays the campaign's
// game, not that one.
TEST(TapCorrectCampaign, AWinThenALossFromTheChallengeButton) {
    const auto catalogue = LoadDataLevel();
    if (catalogue->ListLevelCore.size() < 2 || catalogue->ListLevelCore[0] != LEVEL_NAME::LVL_TAP_BOBA ||
        catalogue->ListLevelCore[1] != LEVEL_NAME::LVL_TAP_NEEDLE)
        GTEST_SKIP() << "the campaign's core list does not open with the tap-correct games yet";
    const auto dir = MakeTempDir("tap-campaign");
    const std::string afterWin = (dir / "after_win.json").string(),
                      afterLoss = (dir / "after_loss.json").string();
    const std::string script =
        "wait 7\n"
        "collab_collapse\n"  // the enlarged banner covers the list's second row
        "wait 0.5\n"
        "tap LVL_TAP_COOKIE\n"
        "wait 1.5\n"
        "tap btnHome\n"
        "wait 1.5\n"
        "tap btnPlayChallenge\n"
        "wait 1.5\n"
        "expect_pref LevelNow 14\n"
        "expect_active MissionTime/txtTime\n"
        "screenshot campaign_play\n" +
        std::string(kWaitAligned) +
        "tap_at 540 1100\n"
        "wait 3.3\n"
        "expect_active UIGameWin/objUI\n"
        "expect_active objUI/Card/btnNextChallenge\n"
        "expect_pref LevelDisplay 2\n"
        "expect_pref LevelNow 21\n"
        "expect_pref WinLvlTapBoba 1\n"
        "wait 0.6\n"
        "screenshot campaign_win\n"
        "dump_prefs " +
        afterWin +
        "\n"
        "tap objUI/Card/btnNextChallenge\n"
        "wait 1.5\n"
        "wait_probe state = aiming\n"
        "wait_probe aim > 3\n"
        "tap_at 540 1100\n"
        "wait 1.0\n"
        "expect_active UIGameLose/Card\n"
        "expect_pref LevelDisplay 2\n"
        "expect_pref LevelNow 21\n"
        "screenshot campaign_lose\n"
        "dump_prefs " +
        afterLoss + "\n";
    EXPECT_EQ(RunShipped(dir, script), 0);
    for (const char* shot : {"campaign_play", "campaign_win", "campaign_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const int starsAfterWin = StoredInt(afterWin, "_STAR_AMOUNT");
    EXPECT_GT(starsAfterWin, 0);
    EXPECT_EQ(StoredInt(afterLoss, "_STAR_AMOUNT"), starsAfterWin);  // a loss pays nothing
}

// The shipped game opens each scene by itself with --scene (no lobby, no controller): it brings its own
// camera, plays as normal mode and takes taps.
class TapCorrectAlone : public ::testing::TestWithParam<GameScript> {};

TEST_P(TapCorrectAlone, TheShippedGameRunsTheSceneOnItsOwn) {
    const GameScript game = GetParam();
    const auto dir = MakeTempDir(std::string("tap-alone-") + game.shot);
    AppRun run = RunAppScript(dir,
                              "frames 5\n"
                              "expect_active SceneCamera\n"
                              "wait 0.7\n"
                              "tap_at 540 1100\n"
                              "wait 0.3\n"
                              "screenshot alone\n",
                              std::string("--scene ") + game.level, false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "alone.png"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, TapCorrectAlone,
    ::testing::Values(GameScript{"LVL_TAP_BOBA", "boards", ""}, GameScript{"LVL_TAP_NEEDLE", "needle", ""},
                      GameScript{"LVL_TAP_PENCIL", "pencil", ""}, GameScript{"LVL_TAP_COOKIE", "cookie", ""},
                      GameScript{"LVL_TAP_RING", "rings", ""}, GameScript{"LVL_TAP_DRILl", "drill", ""},
                      GameScript{"LVL_TAP_BOMB", "bomb", ""}),
    [](const auto& info) { return std::string(info.param.shot); });

}  // namespace
