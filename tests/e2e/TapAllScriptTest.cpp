// The levelled tap game in the shipped app, headless, from a fresh install: its tile opens level 1, a
// timed tap on each part fills the ticks and wins it; level 2 is missed on its third part, revived for
// free from the offer and then won; level 3 is missed on its third part and the offer refused, which
// opens the lose screen. Taps land on the play field when the "aim" probe says the tool is over its mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "AppRunner.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

const std::string kHit =
    "wait_probe state = aiming\n"
    "wait_probe aim < 0.33\n"
    "tap_at 540 1100\n";
const std::string kMiss =
    "wait_probe state = aiming\n"
    "wait_probe aim > 3\n"
    "tap_at 540 1100\n";
// A hit on a part that is not the last: the strike, the step and the next part swinging.
const std::string kHitAndNext = kHit + "wait 1.9\n";

class TapAllScript : public ::testing::TestWithParam<const char*> {};

TEST_P(TapAllScript, WinsALevelRevivesFreeAndRefusesTheOfferOnALaterLoss) {
    const std::string size = GetParam();
    const auto dir = MakeTempDir("tap-all-" + size);
    const std::string script =
        "wait 7\n"
        "expect_active UIChooseLevel\n"
        "collab_collapse\n"
        "wait 0.5\n"
        "scroll_to LVL_TAP_ALL\n"
        "tap LVL_TAP_ALL\n"
        "wait 1.5\n"
        "expect_probe level = 0\n"
        "expect_probe parts = 2\n"
        "expect_probe part = 0\n"
        "expect_buttons_clear\n"
        "screenshot tapall_play\n" +
        kHitAndNext +
        "expect_probe part = 1\n"
        "screenshot tapall_tick\n" +
        kHit +
        "wait 3\n"
        "expect_active UIGameWin/objUI\n"
        "expect_pref levelTapNow 1\n"
        "screenshot tapall_win\n"
        "tap objUI/Card/btnNextCampain\n"
        "wait 1.5\n"
        "expect_probe level = 1\n"
        "expect_probe parts = 3\n" +
        kHitAndNext + kHitAndNext + "expect_probe part = 2\n" + kMiss +
        "wait 2\n"
        "expect_active UiRevive/Card/btnRevive\n"
        "expect_inactive UiRevive/Card/btnRevive/imgVideo\n"
        "screenshot tapall_revive\n"
        "tap UiRevive/Card/btnRevive\n"
        "wait 0.5\n"
        "expect_pref tap_all_first_time_free 1\n"
        "expect_probe part = 2\n"
        "screenshot tapall_revived\n" +
        kHit +
        "wait 3\n"
        "expect_active UIGameWin/objUI\n"
        "expect_pref levelTapNow 2\n"
        "tap objUI/Card/btnNextCampain\n"
        "wait 1.5\n"
        "expect_probe level = 2\n" +
        kHitAndNext + kHitAndNext + kMiss +
        "wait 2\n"
        "expect_active UiRevive/Card/btnRevive/imgVideo\n"
        // A fresh banner opened enlarged over the offer's lower half: the player folds it first.
        "collab_collapse\n"
        "wait 0.3\n"
        "expect_buttons_clear\n"
        "tap UiRevive/Card/btnNoThanks\n"
        "wait 0.5\n"
        "expect_inactive UiRevive/Card\n"
        "expect_active UILoseNormal/Card\n"
        "expect_pref levelTapNow 2\n"
        "screenshot tapall_lost\n";
    ASSERT_EQ(RunShippedAt(dir, script, size), 0);
    for (const char* shot : {"tapall_play", "tapall_tick", "tapall_win", "tapall_revive", "tapall_revived",
                             "tapall_lost"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto records = platform::ReadAnalyticsLog((dir / "analytics.jsonl").string());
    const auto count = [&](const char* name) {
        return std::count_if(records.begin(), records.end(),
                             [&](const platform::AnalyticsRecord& r) { return r.name == name; });
    };
    EXPECT_EQ(count("level_win"), 2);
    EXPECT_EQ(count("level_lose"), 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TapAllScript, ::testing::Values("1080x1920", "540x960"),
                         [](const auto& info) { return std::string(info.param) == "540x960" ? "Narrow" : "Tall"; });

}  // namespace
