// The blind bags in the shipped app, headless. A fresh install finds the tab locked; a player who has
// reached display level 4 with stars to spend (the two keys the app itself writes on the way there)
// opens the free bag with a video, holds it open, buys ten bags with stars, and after a restart finds
// the first bag's frame in the profile.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "LobbySteps.h"
#include "engine/prefs/Prefs.h"

namespace {

TEST(BlindBagScript, TheFreeBagTenBagsAndTheFirstBagsFrameAfterARestart) {
    const auto dir = MakeTempDir("blind-bags");
    ASSERT_EQ(RunShipped(dir, Script({"wait 7", "collab_collapse", "wait 0.5", "tap btnBlindBag", "wait 0.5",
                                      "expect_active cardNotiLockBlindBag", "expect_inactive UIBlindBag",
                                      "screenshot bb_locked"})),
              0);
    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("_PLAYER_LEVEL_CURRENT_LEVEL", engine::PrefType::Int, "3");  // shown as level 4
        prefs->Write("_STAR_AMOUNT", engine::PrefType::Int, "120");
    }
    // From the second launch on, the app-open ad comes first. The bag is held anywhere on the screen.
    ASSERT_EQ(RunShipped(dir,
                         kRelaunchToBlindBags +  // the decoration mode is announced first
                             Script({"expect_active UIBlindBag",
                                     "expect_text btnStampOpen/txtPrice 20",
                                     "screenshot bb_screen",
                                     "tap btnVideoOpen",
                                     "wait_real 6",
                                     "ad_close",
                                     "wait 1",
                                     "expect_active UIOpenBlindBag",
                                     "expect_pref ClicksTodayVidBB 1",
                                     "expect_pref FirstBlindBox 1",
                                     "expect_pref _FRAME_5_UNLOCKED 1",
                                     "expect_inactive UIOpenBlindBag/btnExit",
                                     "hold UIOpenBlindBag/Shade 3",
                                     "wait 3",
                                     "expect_active UIOpenBlindBag/btnExit",
                                     "screenshot bb_card",
                                     "tap UIOpenBlindBag/btnExit",
                                     "wait 1",
                                     "expect_inactive UIOpenBlindBag",
                                     "expect_inactive btnVideoOpen/objIconVideo",
                                     "tap btnStampOpenX10",
                                     "wait 1",
                                     "expect_pref _STAR_AMOUNT 25",
                                     "hold UIOpenBlindBag/Shade 3",
                                     "wait 12",
                                     "expect_active UIOpenBlindBag/btnExit",
                                     "screenshot bb_ten",
                                     "tap UIOpenBlindBag/btnExit",
                                     "wait 1",
                                     "expect_inactive UIOpenBlindBag"})),
              0);
    ASSERT_EQ(RunShipped(dir, Script({"ad_close 15", "wait 3", "expect_pref FirstBlindBox 1", "tap btnAvatar",
                                      "wait 0.6", "tap btnTabFrame", "wait 0.5",
                                      "expect_inactive ItemChooseFrames5/iconLockHolder",
                                      "expect_pref _FRAME_5_UNLOCKED 1", "screenshot bb_profile_frame"})),
              0);
    for (const char* shot : {"bb_locked", "bb_screen", "bb_card", "bb_ten", "bb_profile_frame"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// A preference of a dump_prefs file: its value as JSON (null when absent).
nlohmann::json DumpedValue(const std::filesystem::path& dump, const std::string& key) {
    std::ifstream in(dump);
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains(key)) return nullptr;
    return prefs[key]["value"];
}

// Ten bags bought and the app gone before any card landed: the stars they hold come at the next start,
// once.
TEST(BlindBagScript, StarPrizesOfAnOpeningCutShortComeAtTheNextStartOnce) {
    const auto dir = MakeTempDir("blind-bags-cut");
    ASSERT_EQ(RunShipped(dir, "wait 7\n"), 0);
    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("_PLAYER_LEVEL_CURRENT_LEVEL", engine::PrefType::Int, "3");
        prefs->Write("_STAR_AMOUNT", engine::PrefType::Int, "95");
    }
    const auto bought = dir / "bought.json", restarted = dir / "restarted.json", again = dir / "again.json";
    ASSERT_EQ(RunShipped(dir, kRelaunchToBlindBags +
                                  Script({"tap btnStampOpenX10", "wait 1", "expect_active UIOpenBlindBag",
                                          "expect_pref _STAR_AMOUNT 0", "dump_prefs " + bought.string()})),
              0);
    int held = 0;
    const auto records = nlohmann::json::parse(DumpedValue(bought, "PendingGrants").get<std::string>());
    for (const auto& record : records) held += record.value("amount", 0);
    ASSERT_GT(held, 0) << "ten bags held some stars: " << records.dump();

    ASSERT_EQ(RunShipped(dir, Script({"ad_close 15", "wait 3", "dump_prefs " + restarted.string()})), 0);
    EXPECT_EQ(DumpedValue(restarted, "_STAR_AMOUNT"), held);
    const auto left = DumpedValue(restarted, "PendingGrants");
    EXPECT_TRUE(left.is_null() || left == "[]" || left == "") << left;
    ASSERT_EQ(RunShipped(dir, Script({"ad_close 15", "wait 3", "dump_prefs " + again.string()})), 0);
    EXPECT_EQ(DumpedValue(again, "_STAR_AMOUNT"), held) << "once";
}

}  // namespace
