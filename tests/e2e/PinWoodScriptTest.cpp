// Pin wood in the shipped app, headless, from a fresh install: the lobby tile, sixteen pins shot each
// when a pin waits and the cats are clear, the win; the next visit's skin chooser, a free pick, and a
// pin shot while a cat sits on the pins' line; a visit left to the countdown; and a campaign win.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"
#include "support/AnalyticsParameters.h"

namespace {

// Over the sky to the right of the pole, where no button or widget lies.
const std::string kShoot = "tap_at 850 900";

std::vector<platform::AnalyticsRecord> Named(const std::filesystem::path& dir, const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

// The lobby's list flung up to its end, where the tile is, and the tile tapped.
std::vector<std::string> OpenFromTile() {
    return {"wait 7", "collab_collapse", "wait 0.5", "drag 540 500 540 1300 0.4", "wait 1", "drag 540 1100 540 1500 0.4", "wait 1", "tap LVL_PIN_WOOD",
            "wait 1.5"};
}

// A pin shot the way a careful player shoots it: once one waits and every cat is up clear of its line.
void ShootClear(std::vector<std::string>& steps, int pins, int shotAfter = -1) {
    for (int i = 0; i < pins; ++i) {
        steps.insert(steps.end(), {"wait_probe pin_ready = 1", "wait_probe cat_gap > 1 30", kShoot});
        if (i == shotAfter) steps.insert(steps.end(), {"wait 0.3", "screenshot pin_wood_midgame"});
    }
}

void Append(std::vector<std::string>& steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

}  // namespace

TEST(PinWoodScript, SixteenClearPinsWinThenTheChooserAndAStruckCatLose) {
    const auto dir = MakeTempDir("pin-wood");
    std::vector<std::string> steps = OpenFromTile();
    Append(steps, {"expect_probe state = LOBBY", "expect_probe target = 16", "expect_probe pin_ready = 1",
                   "expect_inactive UIChooseSkinPinWood", "expect_active finger", "expect_buttons_clear",
                   "screenshot pin_wood_pole"});
    ShootClear(steps, 16, 6);
    Append(steps, {"wait_probe state = END_GAME", "expect_probe pins = 16", "wait 1.7",
                   "expect_active UIGameWin/objUI", "expect_pref WinPinWood 1", "screenshot pin_wood_win",
                   // The next visit: the chooser before play, a free pick, the cats in their new look.
                   "wait 3.5", "tap objUI/Card/btnNextCampain", "wait 1.5", "expect_active UIChooseSkinPinWood",
                   "wait 1", "expect_buttons_clear", "screenshot pin_wood_chooser", "tap UIChooseSkinPinWood/btnSkinOne", "wait 1",
                   "expect_inactive UIChooseSkinPinWood", "expect_probe target >= 10", "expect_probe target < 20",
                   "screenshot pin_wood_new_look"});
    ShootClear(steps, 1);  // the first tap wakes the cats
    Append(steps, {"wait_probe pin_ready = 1", "wait_probe cat_gap < 0.5 30", kShoot, "wait 0.4",
                   "expect_probe state = END_GAME", "screenshot pin_wood_struck", "wait 1.5",
                   "expect_active UILoseNormal/Card", "screenshot pin_wood_lose"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    for (const char* shot : {"pin_wood_pole", "pin_wood_midgame", "pin_wood_win", "pin_wood_chooser",
                             "pin_wood_new_look", "pin_wood_struck", "pin_wood_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_PIN_WOOD");
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(IntParameter(loses[0], "level"), 0);
    const auto starts = Named(dir, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& start : starts) EXPECT_EQ(IntParameter(start, "level"), 0);
}

TEST(PinWoodScript, AVisitWithNoTapRunsOutOfTimeWithOneLoseScreen) {
    const auto dir = MakeTempDir("pin-wood-time");
    std::vector<std::string> steps = OpenFromTile();
    Append(steps, {"expect_probe state = LOBBY", "wait 72", "expect_probe state = LOBBY", "wait_probe state = END_GAME",
                   "wait 1.7", "expect_active UILoseNormal/Card", "screenshot pin_wood_time_out", "wait 2",
                   "expect_active UILoseNormal/Card"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    EXPECT_EQ(Named(dir, "level_lose").size(), 1u);
    EXPECT_EQ(Named(dir, "level_win").size(), 0u);
}

TEST(PinWoodScript, ACampaignWinFromTheChallengeButton) {
    const auto dir = MakeTempDir("pin-wood-challenge");
    {
        // The campaign's keys as the campaign leaves them when pin wood is its next game.
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("LevelDisplay", engine::PrefType::Int, "15");
        prefs->Write("LevelNow", engine::PrefType::Int, "39");
    }
    std::vector<std::string> steps = {"wait 7", "tap btnPlayChallenge", "wait 1.5", "expect_pref LevelNow 39",
                                      "expect_probe state = LOBBY", "expect_probe target = 16",
                                      "expect_inactive UIChooseSkinPinWood", "expect_active MissionTime/txtTime",
                                      "screenshot pin_wood_challenge"};
    ShootClear(steps, 16);
    Append(steps, {"wait_probe state = END_GAME", "wait 1.7", "expect_active UIGameWin/objUI",
                   "screenshot pin_wood_challenge_win"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    EXPECT_EQ(Named(dir, "level_win").size(), 1u);
    EXPECT_EQ(Named(dir, "level_lose").size(), 0u);
}
