// The glass bridge in the shipped app, headless, from a fresh install: the tile found in the lobby's
// list, the hint watched through the safe side of each next step, four right taps and the goal (win
// screen, the theme and the level moved on); the second visit opens the skin chooser, a free pick
// starts the hint, and a tap on the wrong side breaks the tile (lava, lose screen).
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

std::vector<std::string> FromTheTile() {
    return {"collab_collapse", "wait 0.5", "scroll_to LVL_GLASS_BRIDGE", "tap LVL_GLASS_BRIDGE", "wait 1.5"};
}

// A jump to the side the hint showed for the next step (the seed draws the same path every run).
std::vector<std::string> JumpTo(const std::string& side) {
    return {"expect_probe safe_side = " + side, side == "left" ? "tap_at 270 1000" : "tap_at 810 1000",
            "wait_probe state != jumping"};
}

std::string Play(const std::vector<std::vector<std::string>>& parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return Script(all);
}

}  // namespace

TEST(GlassBridgeScript, TheRememberedPathWinsAndAWrongTileOnTheNextLevelLoses) {
    const auto dir = MakeTempDir("glass-bridge");
    const std::string script = Play({
        {"wait 7"},
        FromTheTile(),
        {"expect_probe state = hint", "expect_probe safe_side = none", "expect_probe step = 0",
         "screenshot gb_hint",
         // A tap during the hint does nothing.
         "tap_at 270 1000", "expect_probe step = 0", "wait_probe state = aiming", "screenshot gb_aiming"},
        JumpTo("left"),
        {"expect_probe step = 1"},
        JumpTo("left"),
        JumpTo("right"),
        {"expect_probe safe_side = left", "tap_at 270 1000",
         // A tap in the air does nothing.
         "wait 0.2", "tap_at 810 1000", "expect_probe step = 4", "wait_probe state = over", "screenshot gb_goal",
         "wait 2.1", "expect_active UIGameWin/objUI", "screenshot gb_win", "expect_pref MapGlassDown 1",
         "expect_pref level_glass_down 1", "back_to_lobby", "wait 1"},
        FromTheTile(),
        {"expect_probe state = hint", "expect_active UIChooseSkinGlass/btnSkinOne",
         "expect_inactive UIChooseSkinGlass/objVideo1", "screenshot gb_chooser", "tap UIChooseSkinGlass/btnSkinOne",
         "expect_pref free_glass 1", "wait_probe state = aiming",
         "expect_probe theme = 1", "screenshot gb_lava", "expect_probe safe_side = left", "tap_at 810 1000",
         "wait 1.5", "screenshot gb_falling", "wait_probe state = over", "wait 1.2", "expect_active UILoseNormal/Card",
         "screenshot gb_lose", "expect_pref level_glass_down 1", "expect_pref MapGlassDown 1"},
    });
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(LevelOf(wins[0]), 1);
    EXPECT_EQ(ModeOf(wins[0]), "LVL_GLASS_BRIDGE");
    const auto loses = Named(dir, "level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(LevelOf(loses[0]), 2);
}
