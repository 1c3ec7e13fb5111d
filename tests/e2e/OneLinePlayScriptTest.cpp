// One Line in the shipped app, headless, from a fresh install: the lobby tile, the pack window, the
// first Beginner level with the tutorial hand, solved by taps on cells and drags along rows while the
// open cells run down, with a step back and a cut on the way; the overlay and the next level; a hint
// on the second level; the third level's win paying a star; the pack button and home to the lobby. A
// second run on the next day finds the hints refilled and play going on at level 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

std::vector<platform::AnalyticsRecord> Events(const std::filesystem::path& dir, const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

std::string Parameter(const platform::AnalyticsRecord& record, const std::string& name) {
    for (const auto& p : record.parameters) {
        if (p.name != name) continue;
        if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
        if (const auto* number = std::get_if<int32_t>(&p.value)) return std::to_string(*number);
    }
    return "(none)";
}

// The stored value of a preference in a dump_prefs file, or "(none)".
std::string Stored(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    if (!in) return "(no file)";
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (!prefs.contains(key)) return "(none)";
    const auto& value = prefs[key]["value"];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Cells by id (row * 3 + column) on the 3 x 3 boards of the first Beginner levels.
std::string Cell(int id) {
    return "block_" + std::to_string(id / 3) + "_" + std::to_string(id % 3);
}

std::string Taps(const std::vector<int>& ids) {
    std::string steps;
    for (int id : ids) steps += "tap " + Cell(id) + "\n";
    return steps;
}

}  // namespace

TEST(OneLinePlayScript, FromTheLobbyTileThroughThreeLevelsWithAHintAndBackNextDay) {
    const auto dir = MakeTempDir("one-line-play");
    const std::string prefsAtThird = (dir / "prefs_level3.json").string();
    const std::string prefsAtFourth = (dir / "prefs_level4.json").string();
    // Level 1's path runs 6 7 8 5 2 1 4 3 0, level 2's 4 5 8 7 6 3 0 1 2, level 3's 8 7 6 3 0 1 2 5 4.
    const std::string script =
        Script({// The tile is near the list's end: the banner collapsed, the list flung up.
                "wait 7",
                "collab_collapse",
                "wait 0.5",
                "scroll_to LVL_ONELINE",
                "tap LVL_ONELINE",
                "wait 2",
                "expect_probe window = 1",
                "expect_probe hints = 4",
                "expect_text LevelPackItem_0/tPercentCompleted 0%",
                "expect_buttons_clear",
                "screenshot one_line_packs",
                "tap LevelPackItem_0",
                "wait 1",
                "expect_probe state = PLAYING",
                "expect_probe pack = Beginner",
                "expect_probe level = 1",
                "expect_probe head = 6",
                "expect_probe open_left = 8",
                "expect_active OneLineGameplay/finger",
                "expect_text objAmountHint/txtAmountHint 4",
                "expect_buttons_clear",
                "screenshot one_line_level1_hand"}) +
        Taps({7, 8, 5}) +
        Script({"expect_probe open_left = 5", "expect_active OneLineGameplay/finger",
                // The cell before the head steps back.
                "tap " + Cell(8), "expect_probe head = 8", "expect_probe open_left = 6"}) +
        Taps({5, 2}) +
        Script({"expect_probe open_left = 4",
                // An earlier stroke cell cuts the stroke after it.
                "tap " + Cell(7), "expect_probe head = 7", "expect_probe open_left = 7",
                "screenshot one_line_cut"}) +
        Taps({8, 5, 2}) +
        Script({"drag_path 0.5 " + Cell(2) + " " + Cell(1), "expect_probe head = 1",
                "expect_probe open_left = 3", "tap " + Cell(4), "drag_path 0.5 " + Cell(4) + " " + Cell(3),
                "expect_probe open_left = 1", "tap " + Cell(0), "expect_probe state = WIN",
                "expect_probe open_left = 0", "expect_inactive OneLineGameplay/finger", "wait 0.6",
                "expect_active GW_NEXT_PUZZLE/bNext", "screenshot one_line_overlay", "wait_probe level = 2",
                "wait 0.5", "expect_pref levelBeginner 2",
                "expect_text GW_GAME_PLAY/tGamePackAndLevel \"LEVEL 2\"",
                // A hint on level 2 draws its first three steps.
                "tap GW_GAME_PLAY/bHint", "expect_probe hints = 3", "expect_probe head = 7",
                "expect_probe open_left = 5", "expect_text objAmountHint/txtAmountHint 3",
                "screenshot one_line_hint"}) +
        Taps({6, 3, 0, 1, 2}) +
        Script({"wait_probe level = 3", "wait 0.5", "dump_prefs " + prefsAtThird,
                "drag_path 0.6 " + Cell(8) + " " + Cell(7) + " " + Cell(6), "expect_probe open_left = 6"}) +
        Taps({3, 0, 1, 2, 5, 4}) +
        Script({"wait_probe level = 4", "wait 1", "expect_pref levelBeginner 4",
                "dump_prefs " + prefsAtFourth, "screenshot one_line_level4", "tap GW_GAME_PLAY/bMenu",
                "wait 1", "expect_probe window = 1", "expect_text LevelPackItem_0/tPercentCompleted 10%",
                "back_to_lobby", "wait 1", "screenshot one_line_back_in_lobby"});
    ASSERT_EQ(RunShipped(dir, script), 0);

    // The third win of the visit paid the stars; the first two did not.
    EXPECT_EQ(Stored(prefsAtThird, "_STAR_AMOUNT"), "(none)");
    EXPECT_NE(Stored(prefsAtFourth, "_STAR_AMOUNT"), "(none)");
    const auto starts = Events(dir, "level_start");
    std::vector<std::string> startLevels;
    for (const auto& start : starts)
        if (Parameter(start, "mode_play") == "LVL_ONELINE_Beginner")
            startLevels.push_back(Parameter(start, "level"));
    EXPECT_EQ(startLevels, (std::vector<std::string>{"1", "2", "3", "4"}));
    std::vector<std::string> winLevels;
    for (const auto& win : Events(dir, "level_win"))
        if (Parameter(win, "mode_play") == "LVL_ONELINE_Beginner")
            winLevels.push_back(Parameter(win, "level"));
    EXPECT_EQ(winLevels, (std::vector<std::string>{"1", "2", "3"}));
    const auto losses = Events(dir, "level_lose");
    ASSERT_EQ(losses.size(), 1u);  // the pack button leaves level 4
    EXPECT_EQ(Parameter(losses[0], "level"), "4");
    EXPECT_EQ(Parameter(losses[0], "mode_play"), "LVL_ONELINE_Beginner");

    // The next day: one more hint in the pack, and play goes on at level 4.
    const AppRun nextDay = RunScriptWith(
        AppPath(false), dir,
        Script({"wait 7", "collab_collapse", "wait 0.5", "scroll_to LVL_ONELINE",
                "tap LVL_ONELINE", "wait 2", "expect_probe hints = 4", "tap LevelPackItem_0", "wait 1",
                "expect_probe level = 4", "expect_text GW_GAME_PLAY/tGamePackAndLevel \"LEVEL 4\"",
                "expect_text objAmountHint/txtAmountHint 4", "expect_probe open_left = 8"}),
        "--now \"2026-12-02 09:00:00\"");
    EXPECT_EQ(nextDay.exitCode, 0) << nextDay.output;
}

// The play window at the narrow size: the board, the hint badge and the bottom buttons fit and stay
// clear of one another and of the banner.
TEST(OneLinePlayScript, ThePlayWindowFitsANarrowScreen) {
    const auto dir = MakeTempDir("one-line-narrow");
    const AppRun run = RunAppScript(
        dir,
        Script({"wait 7", "collab_collapse", "wait 0.5", "scroll_to LVL_ONELINE",
                "tap LVL_ONELINE", "wait 2", "expect_buttons_clear", "screenshot one_line_packs_narrow",
                "tap LevelPackItem_3", "wait 1", "expect_probe pack = Master", "expect_buttons_clear",
                "screenshot one_line_master_narrow", "tap GW_GAME_PLAY/bHint", "expect_probe hints = 3",
                "screenshot one_line_master_hint_narrow"}),
        "--window-size 540x960", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot :
         {"one_line_packs_narrow", "one_line_master_narrow", "one_line_master_hint_narrow"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
