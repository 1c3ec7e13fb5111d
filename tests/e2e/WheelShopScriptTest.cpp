// The lucky wheel, the skin shop and the tickets in the test executable's host scene, driven headless
// by taps from a fresh data directory, across restarts.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AppRunner.h"

namespace {

// Selects the host scene on the command line; the runs below differ only in data directory and
// script.
constexpr const char* kScene = "--scene WheelShopTest";
// The shop's cells, by index in the grid of the first tab (masks).
std::string MaskCell(int index, const std::string& button) {
    // Builds the node path that a script step taps or checks: MaskCell(1, "btnCoin") gives
    // "Item_1/Shop/ItemSkinShop/Cell/btnCoin".
    return "Item_" + std::to_string(index) + "/Shop/ItemSkinShop/Cell/" + button;
}

// The stored preferences of a run that ended with "dump_prefs <dir>/<name>".
nlohmann::json Prefs(const std::filesystem::path& file) {
    // A file that cannot be opened leaves the text empty. The last argument of parse turns
    // exceptions off, so empty or malformed text gives a discarded value, on which contains() is
    // false: it reads as having no preferences at all.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}
// A stored preference is an object whose "value" member holds the data. The contains() check has
// to come first, because indexing a const json with a missing key is undefined. Pick a fallback
// that differs from the expected number when a missing key should fail the test.
int IntPref(const nlohmann::json& prefs, const std::string& key, int fallback = 0) {
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : fallback;
}
bool Shot(const std::filesystem::path& dir, const std::string& name) {
    return std::filesystem::exists(dir / "shots" / (name + ".png"));
}

// What a slice drawn by the wheel pays: gold, or the skin's unlock key.
struct Prize {
    // PrizeOf fills one of the two: an empty skinKey means the slice pays gold, and a set skinKey
    // goes with zero gold.
    int gold = 0;
    std::string skinKey;
};
// Works out what a slice should pay from the slice itself and the preferences stored before
// payment. Passing preferences taken after payment would give the wrong answer: the skin just won
// would look already owned and be counted as gold.
Prize PrizeOf(const nlohmann::json& slice, const nlohmann::json& prefsBefore) {
    const std::string type = slice["Type"];
    if (type == "GOLD") return {slice["Amount"].get<int>(), ""};
    // Any type other than GOLD, HAT and SKIN falls to the last category. A HAT slice with IdType 4
    // gives the key "DataTypeSkinHat4".
    const std::string category = type == "HAT" ? "Hat" : type == "SKIN" ? "DO_RE_MI" : "CHICKEN_SCREAM";
    const std::string key = "DataTypeSkin" + category + std::to_string(slice["IdType"].get<int>());
    // A skin already owned pays its replacement coins instead of the unlock.
    if (IntPref(prefsBefore, key) != 0) return {slice["NumberCoinReplace"].get<int>(), ""};
    return {0, key};
}

// The first dump falls 1.5 s into the turn, when the prize is drawn and recorded but not paid; the
// second comes after the turn has ended. The clock runs from the tap: 3.5 s of waiting leaves 29
// min 56.5 s, shown as 29M 57S, and one more second shows 29M 56S. The network goes off after the
// last dump, so the offline tap cannot affect the stored values compared below.
TEST(WheelShopScript, AFreeSpinTurnsThenPaysItsSliceAndStartsTheClock) {
    auto dir = MakeTempDir("wheel-free-spin");
    AppRun run = RunAppScript(dir,
                              Script({"wait_real 2",
                                      "expect_text txtState \"ready\"",
                                      "tap btnOpenWheel",
                                      "wait 0.5",
                                      "expect_inactive objClockFreeSpin",
                                      "screenshot wheel",
                                      "tap LuckyWheel/btnFreeSpin",
                                      "expect_text txtClockFreeSpin \"30M 00S\"",
                                      "wait 1.5",
                                      "screenshot wheel_mid_turn",
                                      "dump_prefs " + (dir / "turning.json").string(),
                                      "wait 2",
                                      "screenshot wheel_after",
                                      "expect_text txtClockFreeSpin \"29M 57S\"",
                                      "wait 1",
                                      "expect_text txtClockFreeSpin \"29M 56S\"",
                                      "expect_text txtNumberWatchVideo 1",
                                      "dump_prefs " + (dir / "after.json").string(),
                                      "network off",
                                      "tap LuckyWheel/btnVideoSpin",
                                      "frames 3",
                                      "expect_text PopupDialogCanvas/Canvas/Card/text \"No Internet!\"",
                                      "screenshot wheel_no_internet",
                                      "expect_pref NumberWatchDailyVideo 3"}),
                              kScene);
    // Stops here on failure, since a script that broke off may not have written the dumps read
    // below.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"wheel", "wheel_mid_turn", "wheel_after", "wheel_no_internet"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;

    const nlohmann::json turning = Prefs(dir / "turning.json");
    ASSERT_TRUE(turning.contains("PendingGrants")) << turning.dump();
    // The record is JSON nested in strings: the preference's value is the text of an array, and
    // the payload of its first element is the text of the slice. Each level needs its own parse.
    const nlohmann::json record = nlohmann::json::parse(turning["PendingGrants"]["value"].get<std::string>());
    const nlohmann::json slice = nlohmann::json::parse(record.at(0)["payload"].get<std::string>());
    const Prize prize = PrizeOf(slice, turning);
    EXPECT_EQ(IntPref(turning, "GOLD"), 0) << "nothing paid mid-turn";

    const nlohmann::json after = Prefs(dir / "after.json");
    // The pending record has to go once the prize is paid, or a later opening of the wheel could
    // pay it again.
    EXPECT_FALSE(after.contains("PendingGrants"));
    // The run starts with no gold, so the balance equals the prize. This holds for a skin too,
    // where prize.gold is 0.
    EXPECT_EQ(IntPref(after, "GOLD"), prize.gold);
    if (!prize.skinKey.empty()) {
        EXPECT_EQ(IntPref(after, prize.skinKey), 1);
    }
    // The fallback of 1 makes a missing key fail, so the check passes only if a 0 was really
    // stored.
    EXPECT_EQ(IntPref(after, "FreeSpin", 1), 0);
    EXPECT_EQ(IntPref(after, "NumberWatchVideoSpin"), 1);
}

// The first run ends 1 s into the turn, with the prize recorded but unpaid. The second run uses
// the same data directory and so starts from what the first one stored.
TEST(WheelShopScript, ASpinCutShortByQuittingIsPaidOnceAtTheNextOpening) {
    auto dir = MakeTempDir("wheel-restart");
    AppRun first =
        RunAppScript(dir,
                     Script({"wait_real 2", "tap btnOpenWheel", "wait 0.5", "tap LuckyWheel/btnFreeSpin",
                             "wait 1", "dump_prefs " + (dir / "quit.json").string()}),
                     kScene);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json quit = Prefs(dir / "quit.json");
    ASSERT_TRUE(quit.contains("PendingGrants"));
    const nlohmann::json record = nlohmann::json::parse(quit["PendingGrants"]["value"].get<std::string>());
    // The expected prize comes from the slice recorded before quitting, so the second run must pay
    // that slice and not a newly drawn one.
    const Prize prize = PrizeOf(nlohmann::json::parse(record.at(0)["payload"].get<std::string>()), quit);

    // The order matters: dump before the wheel opens, open it, go back, open it again, then dump.
    // The second opening is there to show a repeated payment as a doubled balance.
    AppRun again = RunAppScript(
        dir,
        Script({"wait_real 2", "dump_prefs " + (dir / "before_opening.json").string(), "tap btnOpenWheel",
                "wait 0.5", "tap LuckyWheel/btnBack", "wait 0.5", "tap btnOpenWheel", "wait 0.5",
                "screenshot wheel_reopened", "dump_prefs " + (dir / "paid.json").string()}),
        kScene);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(IntPref(Prefs(dir / "before_opening.json"), "GOLD"), 0) << "the wheel pays, when it opens";
    const nlohmann::json paid = Prefs(dir / "paid.json");
    EXPECT_FALSE(paid.contains("PendingGrants"));
    EXPECT_EQ(IntPref(paid, "GOLD"), prize.gold) << "paid once, over two openings";
    if (!prize.skinKey.empty()) {
        EXPECT_EQ(IntPref(paid, prize.skinKey), 1);
    }
    EXPECT_TRUE(Shot(dir, "wheel_reopened"));
}

// Gold of 300 drops to 0 on buying mask 1, so the later tap on mask 3 finds nothing to pay with
// and its equip button must stay hidden.
TEST(WheelShopScript, ASkinBoughtWithGoldAndEquippedIsStillWornAfterARestart) {
    auto dir = MakeTempDir("shop-buy");
    AppRun first =
        RunAppScript(dir,
                     Script({"wait_real 2", "set_gold 300", "tap btnOpenShop", "wait 0.5", "screenshot shop",
                             "tap " + MaskCell(1, "btnCoin"), "wait 0.3", "expect_text txtGold \"GOLD 0\"",
                             "expect_active " + MaskCell(1, "btnEquip"), "tap " + MaskCell(1, "btnEquip"),
                             "wait 0.3", "expect_text txtWearing \"BODY -  HAT -  MASK 1  PET -\"",
                             "expect_active " + MaskCell(1, "btnUnequip"), "screenshot shop_wearing",
                             "tap " + MaskCell(3, "btnCoin"), "wait 0.4", "screenshot shop_not_enough",
                             "expect_inactive " + MaskCell(3, "btnEquip")}),
                     kScene);
    // The second run checks what this one stored, so it is pointless after a failure.
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Neither gold nor skin is set again here: the balance, the worn mask and the unequip button
    // must all come from the stored data.
    AppRun again =
        RunAppScript(dir,
                     Script({"wait_real 2", "expect_text txtGold \"GOLD 0\"", "tap btnOpenShop", "wait 0.5",
                             "expect_text txtWearing \"BODY -  HAT -  MASK 1  PET -\"",
                             "expect_active " + MaskCell(1, "btnUnequip"), "expect_pref DataTypeSkinMask1 1",
                             "expect_pref DataEquipSkinMask 1", "screenshot shop_after_restart"}),
                     kScene);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    for (const char* shot : {"shop", "shop_wearing", "shop_not_enough", "shop_after_restart"})
        EXPECT_TRUE(Shot(dir, shot)) << shot;
}

// With one ticket, the first tap takes gold from 0 to 50 and tickets from 1 to 0, both on screen
// and in the stored count. The second tap must leave the gold at 50.
TEST(WheelShopScript, ATicketIsSpentOnGoldAndNoneLeftPaysNothing) {
    auto dir = MakeTempDir("tickets");
    AppRun run = RunAppScript(
        dir,
        Script({"wait_real 2", "set_tickets 1", "frames 2", "expect_text amountDisplay 1", "tap btnTicket",
                "frames 2", "expect_text txtGold \"GOLD 50\"", "expect_text amountDisplay 0",
                "expect_pref TicketCount 0", "screenshot ticket_spent", "tap btnTicket", "frames 2",
                "expect_text txtGold \"GOLD 50\""}),
        kScene);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shot(dir, "ticket_spent"));
}

}  // namespace
