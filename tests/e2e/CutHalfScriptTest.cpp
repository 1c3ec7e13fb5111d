// The cutting game in the shipped app, headless, from a fresh install: each scene from its lobby tile,
// the knife dragged with press and move until it lies where the cut halves the item (or cuts off the
// target's weight), let go, the counts and the win screen; the next round cut far off and lost; and
// the campaign with "LevelNow" at 2 and at 3.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"
#include "support/AnalyticsParameters.h"

namespace {

std::vector<platform::AnalyticsRecord> Named(const std::filesystem::path& dir, const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

std::vector<std::string> OpenFromTile(const std::string& tile) {
    return {"wait 7", "collab_collapse", "wait 0.5", "scroll_to " + tile, "tap " + tile,
            "wait 1.5"};
}

void Append(std::vector<std::string>& steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

}  // namespace

TEST(CutHalfScript, TheRadishCutInHalfWinsAndACutFarOffLoses) {
    const auto dir = MakeTempDir("cut-half");
    std::vector<std::string> steps = OpenFromTile("LVL_CUT50_RADISH");
    Append(steps, {"expect_probe state = aiming", "expect_probe item = 0", "expect_active objTut",
                   "expect_buttons_clear", "screenshot cut_half_knife",
                   // Over the board, clear of the strip: the knife follows the finger sideways.
                   "press_at 300 1150", "expect_inactive objTut", "move 1000 1150 4 until aim_gap < 1.2",
                   "screenshot cut_half_aimed", "release", "expect_probe state = measuring",
                   "wait_probe left_percent >= 48 4", "expect_probe left_percent <= 52",
                   "screenshot cut_half_pieces", "wait_probe state = over", "wait 1.7",
                   "expect_active UIGameWin/objUI", "expect_pref index_cut_50 1", "screenshot cut_half_win",
                   // The next round (the next unlocked item): the knife dragged to the far left.
                   "wait 3.5", "tap objUI/Card/btnNextCampain", "wait 1.5", "expect_probe state = aiming",
                   "expect_probe item = 1", "press_at 540 1150", "move 20 1150 0.5", "release", "wait 0.2",
                   "expect_probe state = over", "wait 0.6", "expect_active UILoseNormal/Card",
                   "screenshot cut_half_lose"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 1);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_CUT50_RADISH");
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(IntParameter(loses[0], "level"), 2);
}

TEST(CutHalfScript, TheTargetWeightCutOffWinsAndAThinSliceLoses) {
    const auto dir = MakeTempDir("cut-meat");
    std::vector<std::string> steps = OpenFromTile("LVL_CUT50_MEAT");
    Append(steps, {"expect_probe state = aiming", "expect_probe target >= 1", "expect_probe target <= 5",
                   "expect_buttons_clear", "screenshot cut_meat_knife",
                   // The knife starts at the slab's top and goes down with the finger.
                   "press_at 900 1100", "move 900 200 5 until aim_gap < 0.3", "screenshot cut_meat_aimed",
                   "release", "wait_probe weight >= 1 4", "screenshot cut_meat_weighed", "wait_probe state = over",
                   "wait 1.7", "expect_active UIGameWin/objUI", "expect_pref ChangeCutMeat 0",
                   "expect_pref TutCutMeat 1", "screenshot cut_meat_win", "wait 3.5",
                   "tap objUI/Card/btnNextCampain", "wait 1.5", "expect_probe state = aiming",
                   "expect_inactive objTut", "press_at 900 1100", "move 900 100 0.5", "release",
                   "wait_probe state = over 4", "expect_probe weight = 0", "wait 0.6",
                   "expect_active UILoseNormal/Card", "screenshot cut_meat_lose"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_CUT50_MEAT");
    EXPECT_EQ(Named(dir, "level_lose").size(), 1u);
}

TEST(CutHalfScript, TheCampaignPlaysBothScenesWithTheCountdown) {
    struct Visit {
        const char* levelNow;
        std::vector<std::string> steps;
    };
    const Visit visits[] = {
        // The halves' first campaign item, cut in half: the next campaign item is the second.
        {"2",
         {"expect_probe target = 50", "expect_probe item = 0", "expect_inactive ItemChooserPanel",
          "screenshot cut_challenge_halves", "press_at 300 1150", "move 1000 1150 4 until aim_gap < 1.2", "release",
          "wait_probe state = over 5", "wait 1.7", "expect_active UIGameWin/objUI", "expect_pref currentLevelCut50 2"}},
        {"3",
         {"expect_probe target >= 1", "expect_probe target <= 5", "expect_active Meat",
          "screenshot cut_challenge_weight"}},
    };
    for (const Visit& visit : visits) {
        const auto dir = MakeTempDir(std::string("cut-challenge-") + visit.levelNow);
        {
            auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
            prefs->Write("LevelNow", engine::PrefType::Int, visit.levelNow);
        }
        std::vector<std::string> steps = {"wait 7", "tap btnPlayChallenge", "wait 1.5", "expect_pref LevelNow " + std::string(visit.levelNow),
                                          "expect_probe state = aiming", "expect_active MissionTime/txtTime"};
        Append(steps, visit.steps);
        ASSERT_EQ(RunShipped(dir, Script(steps)), 0) << visit.levelNow;
    }
}
