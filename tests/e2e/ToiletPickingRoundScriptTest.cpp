// Toilet picking in the shipped app, headless, from a fresh install: the lobby tile, the start panel and
// Play, the first level solved by dragging guests apart with the glide, the emoji and the win screen, the
// replay straight into the second level and its hint, and the back button home; a seated guest taken out
// and a broken toilet repaired, each after a rewarded video; and a level left to run out, revived free,
// then through a video, then lost.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

// Matches come back in the order ReadAnalyticsLog yields them, which the first test relies on when
// it reads starts[0] as level 1 and starts[1] as level 2. An event that was not logged gives an
// empty vector, so callers check the size before they index.
std::vector<platform::AnalyticsRecord> Named(const std::filesystem::path& dir, const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    // The records are copied out because the vector being looped over is a temporary that ends
    // with the loop.
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

// Gives -1 when the record has no usable "level" parameter. The tests expect levels 1 and 2, so a
// missing level shows up as a failed comparison and cannot pass for a real one.
int LevelOf(const platform::AnalyticsRecord& record) {
    // The type is tested before the read because std::get throws on a variant that holds another
    // type. A level logged as text or as a wider integer is therefore passed over and ends in -1.
    for (const auto& p : record.parameters)
        if (p.name == "level" && std::holds_alternative<int32_t>(p.value)) return std::get<int32_t>(p.value);
    return -1;
}

// Same search as LevelOf, but for the text parameter "mode_play". An absent or differently typed
// value gives an empty string, which cannot equal the mode name the tests compare with.
std::string ModeOf(const platform::AnalyticsRecord& record) {
    for (const auto& p : record.parameters)
        if (p.name == "mode_play" && std::holds_alternative<std::string>(p.value))
            return std::get<std::string>(p.value);
    return {};
}

// Each name must match a "screenshot" step of the script: "toilet_hud" is looked for as
// shots/toilet_hud.png under the run's directory. Renaming a step means renaming it here too.
void ExpectShots(const std::filesystem::path& dir, std::initializer_list<const char*> shots) {
    // EXPECT rather than ASSERT, so one missing picture does not hide the others; the name is
    // streamed because the failing line is the same for all of them.
    for (const char* shot : shots)
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// The level the game itself stores after that many wins.
void SeedLevelReached(const std::filesystem::path& dir, int wins) {
    // SQLite creates a missing database file but not a missing directory, so the directory has to
    // be there before the store is opened.
    std::filesystem::create_directories(dir);
    // This must be the same file the app opens in its run directory, and it has to be written
    // before RunAt starts the app, or the level would open as on a fresh install. The handle is
    // local and is dropped when the function returns, ahead of that start.
    auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
    // The stored number counts wins while the "level" probe counts from one, so the level played
    // is wins + 1: a seed of 2 opens level 3 and a seed of 3 opens level 4. The first test sees
    // the other side of this, with 1 stored after level 1 is won. The value is passed as text
    // along with its Int type.
    prefs->Write("_TOILETPICKING_DISPLAY_LEVEL", engine::PrefType::Int, std::to_string(wins));
}

// Returns the whole AppRun and not just the exit code, so that a failed assertion can print the
// app's output, where a failing step is reported.
AppRun RunAt(const std::filesystem::path& dir, const std::string& script, const char* size) {
    return RunAppScript(dir, script, std::string("--window-size ") + size, false);
}

// Level 1 is first filled wrongly on purpose. Guest_0 on Toilet_1_0 and Guest_1 on Toilet_2_0
// leave two unhappy guests and the state still "playing", so seating everyone is not enough to
// win. Moving the already seated Guest_0 to Toilet_0_0 brings unhappy from 2 to 0, and only then
// does the state turn to "won".
TEST(ToiletPickingRoundScript, FromTheTileTheFirstLevelIsWonByDragsAndTheReplayPlaysTheSecond) {
    for (const char* size : {"1080x1920", "540x960"}) {
        // Adds the window size to every failure in this pass, including those raised inside
        // ExpectShots, which does not know the size.
        SCOPED_TRACE(size);
        const auto dir = MakeTempDir("toilet-round-win");
        // The "frames 3" after a drop gives the game a few frames to take it in before the probes
        // are read. The state is "won" well before the win screen is up, so the script waits 0.6
        // for the glide picture and another 1.5 before it looks for UIGameWin.
        const AppRun run = RunAt(dir,
                                 Script({"wait 7",
                                         "collab_collapse",
                                         "wait 0.5",
                                         "scroll_to LVL_TOILET_PICKING",
                                         "tap LVL_TOILET_PICKING",
                                         "wait 1.5",
                                         "expect_probe state = lobby",
                                         "expect_active UiLobby/Card/btnPlay",
                                         "expect_inactive UiIngame",
                                         "screenshot toilet_start_panel",
                                         "tap UiLobby/Card/btnPlay",
                                         "wait 0.5",
                                         "expect_probe state = playing",
                                         "expect_probe level = 1",
                                         "expect_probe waiting = 2",
                                         "expect_active FirstTutorial",
                                         "expect_inactive SecondTutorial",
                                         "expect_probe time_left > 119",
                                         "screenshot toilet_hud",
                                         "expect_buttons_clear",
                                         "drag_path 0.5 Guest_0 Toilet_1_0",
                                         "frames 3",
                                         "expect_probe waiting = 1",
                                         "drag_path 0.5 Guest_1 Toilet_2_0",
                                         "frames 3",
                                         "expect_probe unhappy = 2",
                                         "expect_probe state = playing",
                                         "drag_path 0.5 Guest_0 Toilet_0_0",
                                         "frames 3",
                                         "expect_probe unhappy = 0",
                                         "expect_probe waiting = 0",
                                         "expect_probe state = won",
                                         "expect_inactive FirstTutorial",
                                         "wait 0.6",
                                         "screenshot toilet_glide",
                                         "wait 1.5",
                                         "expect_active UIGameWin/objUI",
                                         "expect_pref _TOILETPICKING_DISPLAY_LEVEL 1",
                                         "screenshot toilet_win",
                                         "wait 3.5",
                                         "tap objUI/Card/btnNextCampain",
                                         "wait 1.5",
                                         "expect_probe state = playing",
                                         "expect_probe level = 2",
                                         "expect_inactive UiLobby",
                                         "expect_active SecondTutorial",
                                         "expect_inactive FirstTutorial",
                                         "expect_probe waiting = 3",
                                         "screenshot toilet_level2",
                                         "tap UiIngame/btnBack",
                                         "wait 3",
                                         "expect_active btnPlayChallenge"}),
                                 size);
        // A failed step makes the app exit non-zero. Stopping here keeps the checks on pictures
        // and logs from adding noise about things the script never reached; it also ends the test,
        // so the second size is not run.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ExpectShots(dir, {"toilet_start_panel", "toilet_hud", "toilet_glide", "toilet_win", "toilet_level2"});
        const auto starts = Named(dir, "level_start");
        // One start for Play and one for the replay. ASSERT is needed because the next lines index
        // both entries.
        ASSERT_EQ(starts.size(), 2u);
        // The logged level is the one-based number the "level" probe shows, not the stored count
        // of wins.
        EXPECT_EQ(LevelOf(starts[0]), 1);
        EXPECT_EQ(LevelOf(starts[1]), 2);
        EXPECT_EQ(ModeOf(starts[0]), "LVL_TOILET_PICKING");
        const auto wins = Named(dir, "level_win");
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(LevelOf(wins[0]), 1);
        EXPECT_EQ(ModeOf(wins[0]), "LVL_TOILET_PICKING");
        // Level 2 was left through the back button, and that counts neither as a loss here nor as
        // a second win above.
        EXPECT_TRUE(Named(dir, "level_lose").empty());
    }
}

// Starts on level 3, where the remove button is offered and the plunger is not. Guest_0 on
// Toilet_1_0 makes one guest unhappy; taking Guest_2 away brings that to 0 and uses the button up.
// Seating Guest_1 then wins, which shows that a removed guest no longer needs a toilet.
TEST(ToiletPickingRoundScript, ASeatedGuestIsTakenOutAfterAVideo) {
    const auto dir = MakeTempDir("toilet-round-remove");
    SeedLevelReached(dir, 2);
    const AppRun run = RunAt(dir,
                             Script({"wait 7",
                                     "collab_collapse",
                                     "wait 0.5",
                                     "scroll_to LVL_TOILET_PICKING",
                                     "tap LVL_TOILET_PICKING",
                                     "wait 1.5",
                                     "tap UiLobby/Card/btnPlay",
                                     "wait 0.5",
                                     "expect_probe level = 3",
                                     "expect_inactive UiIngame/boosterHolder/btnPlung",
                                     "expect_active UiIngame/boosterHolder/btnRemove",
                                     "drag_path 0.5 Guest_0 Toilet_1_0",
                                     "frames 3",
                                     "expect_probe unhappy = 1",
                                     "screenshot toilet_remove_before",
                                     "tap UiIngame/boosterHolder/btnRemove",
                                     "wait_real 6",
                                     "ad_close",
                                     "wait 0.5",
                                     "expect_probe state = booster",
                                     "expect_inactive UiIngame/boosterHolder",
                                     "screenshot toilet_remove_arrows",
                                     "tap Guest_2",
                                     "wait 0.3",
                                     "expect_probe state = playing",
                                     "expect_probe unhappy = 0",
                                     "expect_inactive Guest_2",
                                     "expect_inactive UiIngame/boosterHolder/btnRemove",
                                     "screenshot toilet_removed",
                                     "drag_path 0.5 Guest_1 Toilet_4_0",
                                     "wait_probe state = won"}),
                             "1080x1920");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectShots(dir, {"toilet_remove_before", "toilet_remove_arrows", "toilet_removed"});
}

// Starts on level 4, where the two boosters swap places: plunger offered, remove button hidden.
// Tapping Toilet_2_0 must leave the booster mode on, and only the tap on Toilet_1_0 ends it.
// Guest_0 is then dropped on that same toilet, and waiting = 2 shows that it takes guests again.
TEST(ToiletPickingRoundScript, ABrokenToiletIsRepairedAfterAVideoWithTheClockStandingMeanwhile) {
    const auto dir = MakeTempDir("toilet-round-plung");
    SeedLevelReached(dir, 3);
    // The clock is read twice with "wait 2" between. Were it running, a reading of 119.8 would
    // drop to 117.8 and fail the second "> 119"; the first reading already covers the time spent
    // on the video.
    const AppRun run = RunAt(dir,
                             Script({"wait 7",
                                     "collab_collapse",
                                     "wait 0.5",
                                     "scroll_to LVL_TOILET_PICKING",
                                     "tap LVL_TOILET_PICKING",
                                     "wait 1.5",
                                     "tap UiLobby/Card/btnPlay",
                                     "wait 0.5",
                                     "expect_probe level = 4",
                                     "expect_active UiIngame/boosterHolder/btnPlung",
                                     "expect_inactive UiIngame/boosterHolder/btnRemove",
                                     "tap UiIngame/boosterHolder/btnPlung",
                                     "wait_real 6",
                                     "ad_close",
                                     "wait 0.5",
                                     "expect_probe state = booster",
                                     "screenshot toilet_plung_arrows",
                                     "expect_buttons_clear",
                                     "expect_probe time_left > 119",
                                     "wait 2",
                                     "expect_probe time_left > 119",
                                     "expect_probe state = booster",
                                     "tap Toilet_2_0",
                                     "wait 0.2",
                                     "expect_probe state = booster",
                                     "tap Toilet_1_0",
                                     "wait 0.2",
                                     "expect_probe state = playing",
                                     "screenshot toilet_plunger",
                                     "wait 1",
                                     "screenshot toilet_repaired",
                                     "drag_path 0.5 Guest_0 Toilet_1_0",
                                     "frames 3",
                                     "expect_probe waiting = 2",
                                     "drag_path 0.5 Guest_1 Toilet_4_0",
                                     "drag_path 0.5 Guest_2 Toilet_2_0",
                                     "frames 3",
                                     "expect_probe unhappy = 2"}),
                             "540x960");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectShots(dir, {"toilet_plung_arrows", "toilet_plunger", "toilet_repaired"});
}

// Without a seeded level this plays level 1. Seating only Guest_0 leaves one guest waiting, so the
// level cannot be won while the clock runs down. After the free revive waiting is still 1: the
// board is kept and only time is added. The stored toilet_picking_first_time_free is what the
// script checks for the spent free turn, and the next offer carries the video icon.
TEST(ToiletPickingRoundScript, OutOfTimeTheReviveIsFreeThenByVideoAndNoThanksLoses) {
    const auto dir = MakeTempDir("toilet-round-lose");
    // The last number of each long wait_probe has to exceed the clock it waits out: 125 for a
    // level that starts above 119, and 65 after a revive, which gives back about 60. Lengthening
    // either clock means raising these numbers.
    const AppRun run = RunAt(dir,
                             Script({"wait 7",
                                     "collab_collapse",
                                     "wait 0.5",
                                     "scroll_to LVL_TOILET_PICKING",
                                     "tap LVL_TOILET_PICKING",
                                     "wait 1.5",
                                     "tap UiLobby/Card/btnPlay",
                                     "wait 0.5",
                                     "drag_path 0.5 Guest_0 Toilet_0_0",
                                     "wait_probe state = revive 125",
                                     "expect_probe time_left = 0",
                                     "expect_active UiRevive/Card/btnRevive",
                                     "expect_inactive UiRevive/Card/btnRevive/imgVideo",
                                     "wait 1.5",
                                     "screenshot toilet_revive",
                                     "tap UiRevive/Card/btnRevive",
                                     "wait 0.2",
                                     "expect_probe state = playing",
                                     "expect_probe time_left > 59.5",
                                     "expect_probe waiting = 1",
                                     "expect_inactive UiRevive",
                                     "expect_pref toilet_picking_first_time_free 1",
                                     "wait_probe state = revive 65",
                                     "expect_active UiRevive/Card/btnRevive/imgVideo",
                                     "screenshot toilet_revive_video",
                                     "tap UiRevive/Card/btnRevive",
                                     "wait_real 6",
                                     "ad_close",
                                     "wait 0.5",
                                     "expect_probe state = playing",
                                     "expect_probe time_left > 59",
                                     "wait_probe state = revive 65",
                                     "tap UiRevive/Card/btnNoThanks",
                                     "wait 0.3",
                                     "expect_probe state = lost",
                                     "expect_active UILoseNormal",
                                     "screenshot toilet_lost"}),
                             "1080x1920");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectShots(dir, {"toilet_revive", "toilet_revive_video", "toilet_lost"});
    const auto loses = Named(dir, "level_lose");
    // Time runs out three times in this run but just one loss is logged, because the two revived
    // rounds do not count as lost; only refusing the third offer does.
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(LevelOf(loses[0]), 1);
    EXPECT_EQ(ModeOf(loses[0]), "LVL_TOILET_PICKING");
    EXPECT_TRUE(Named(dir, "level_win").empty());
}

}  // namespace
