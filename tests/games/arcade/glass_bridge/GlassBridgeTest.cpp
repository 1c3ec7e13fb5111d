// The glass bridge on the headless clock under the real master scene: the theme by the stored counter
// (a negative one included), the hint's delay by level and its length, the first level starting
// without the chooser and the second opening it, jumps ignored during the hint and in the air, the
// remembered path to the win (theme and level moved on), a wrong tile breaking into the lose screen,
// and the time-out.
#include <gtest/gtest.h>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "games/arcade/glass_bridge/GlassBridgeScenes.h"
#include "games/arcade/glass_bridge/GlassDownManager.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {

// Plays the glass bridge by calling the manager's Jump directly and stepping frames until a named
// state is reached. PlayNormal stores the level and the theme counter and loads the scene; from
// there a round goes from hint to aiming, through jumping for each step, and ends in over. The
// tests read the safe side of each step from the manager, so they can win or fall at will with any
// drawn path.
class GlassBridgeTest : public MasterSceneFixture {
protected:
    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960);
        RegisterGlassBridgeScenes();
        LaunchMaster();
    }
    // Both prefs are written before the load, since the scene is built from them.
    void PlayNormal(int level, int map = 0) {
        engine::Prefs::SetInt(GlassDownManager::kLevelKey, level);
        engine::Prefs::SetInt(GlassDownManager::kMapKey, map);
        Game()->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_GLASS_BRIDGE));
        ASSERT_TRUE(Settle());
        ASSERT_NE(Manager(), nullptr);
    }
    static GlassDownManager* Manager() { return GlassDownManager::Ins.get(); }
    static void Seconds(double s) { engine::Runtime::StepFrames(static_cast<int>(s * 60 + 0.5)); }
    // Returns false when the state has not come within maxFrames; the default of 900 is 15 s. The
    // manager is looked up on each frame.
    static bool Until(const std::string& state, int maxFrames = 900) {
        return engine::Runtime::StepUntil([&] { return Manager()->StateName() == state; }, maxFrames);
    }
    // A 0 marks the left tile as the one that holds. Jump takes true for left, so the result can
    // be passed to it as it is.
    static bool Safe(int step) { return Manager()->numChooses[static_cast<size_t>(step)] == 0; }
};

TEST(GlassBridgeRules, ThemeIndexAndHintDelayTables) {
    // The counter wraps by the number of themes: 5 over 4 gives 1 and 8 gives 0. For -5 the C++
    // remainder alone would be -1, which is no index, while the expected result is 3.
    const struct { int stored, index; } themes[] = {{0, 0}, {3, 3}, {5, 1}, {8, 0}, {-1, 3}, {-5, 3}};
    for (const auto& c : themes) EXPECT_EQ(GlassDownManager::ThemeIndex(c.stored, 4), c.index) << c.stored;
    // The pairs sit on both sides of each change: 1 and 2, 4 and 5, 9 and 10.
    const struct { int level; float delay; } delays[] = {{0, 0.75f}, {1, 0.75f}, {2, 0.65f}, {4, 0.65f},
                                                         {5, 0.5f},  {9, 0.5f},  {10, 0.4f}, {40, 0.4f}};
    for (const auto& c : delays) EXPECT_FLOAT_EQ(GlassDownManager::HintDelay(c.level), c.delay) << c.level;
}

TEST_F(GlassBridgeTest, StoredCounterFiveBuildsTheSecondTheme) {
    PlayNormal(0, 5);
    GlassTheme* theme = Manager()->Theme();
    ASSERT_NE(theme, nullptr);
    // Counter 5 wraps to index 1, the lava theme, and the death mask is switched on with it.
    EXPECT_TRUE(theme->isLavaMap);
    EXPECT_TRUE(Manager()->objMaskDead->activeSelf());
}

TEST_F(GlassBridgeTest, FirstLevelHintRunsAtOnceAndIgnoresJumpsUntilItEnds) {
    PlayNormal(0);
    GlassDownManager* game = Manager();
    EXPECT_FALSE(game->uIChooseSkinGlass->IsShow());
    EXPECT_EQ(game->StateName(), "hint");
    game->Jump(true);
    // -1 means that no step has been taken, so the jump during the hint left no trace.
    EXPECT_EQ(game->numNow, -1);
    // 0.75 s + 4 x 0.75 s in all: no longer from here.
    ASSERT_TRUE(Until("aiming", static_cast<int>(3.75 * 60) + 2));
    EXPECT_TRUE(game->objLeftRight->activeSelf());
    game->Jump(Safe(0));
    EXPECT_EQ(game->StateName(), "jumping");
    game->Jump(Safe(1));  // in the air
    // The second jump came before the landing, so the runner is still on its way to step 0.
    EXPECT_EQ(game->numNow, 0);
}

TEST_F(GlassBridgeTest, SecondLevelOpensTheChooserAndTheFreePickStartsTheHintOnce) {
    PlayNormal(1);
    GlassDownManager* game = Manager();
    EXPECT_TRUE(game->uIChooseSkinGlass->IsShow());
    EXPECT_EQ(game->timesStarted, 0);
    // Longer than the whole first-level hint of 3.75 s, so a hint running behind the chooser would
    // have ended by now. The state reads "hint" before it starts as well, which is why
    // timesStarted is checked too.
    Seconds(5);
    EXPECT_EQ(game->StateName(), "hint");  // no hint while choosing
    game->uIChooseSkinGlass->OnClickBtnOne();
    // Closing the chooser after the free pick is a second way to start, and the count below must
    // still be 1.
    game->uIChooseSkinGlass->OnClickNoThank();
    EXPECT_EQ(game->timesStarted, 1);
    EXPECT_EQ(engine::Prefs::GetInt("free_glass"), 1);
    ASSERT_TRUE(Until("aiming", 400));
}

TEST_F(GlassBridgeTest, TheRememberedPathWinsAndMovesThemeAndLevelOn) {
    PlayNormal(0);
    GlassDownManager* game = Manager();
    ASSERT_TRUE(Until("aiming"));
    for (int step = 0; step < GlassDownManager::kSteps; ++step) {
        // A jump is ignored in the other states, so each one has to begin from aiming.
        ASSERT_EQ(game->StateName(), "aiming") << step;
        game->Jump(Safe(step));
        // The last jump leads to the win and not back to aiming, so there is nothing to wait for
        // after it.
        if (step < GlassDownManager::kSteps - 1) {
            ASSERT_TRUE(Until("aiming", 120)) << step;
        }
    }
    ASSERT_TRUE(Until("over", 200));
    // The waits of 1.9 s and 0.2 s close in on the two-second delay from both sides.
    Seconds(1.9);
    EXPECT_FALSE(game->uIGameWin->IsShow());  // two seconds, not one and a half
    Seconds(0.2);
    EXPECT_TRUE(game->uIGameWin->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt(GlassDownManager::kMapKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt(GlassDownManager::kLevelKey), 1);
}

TEST_F(GlassBridgeTest, AWrongTileBreaksAndTheFallOpensTheLoseScreen) {
    PlayNormal(0);
    GlassDownManager* game = Manager();
    ASSERT_TRUE(Until("aiming"));
    // If the left tile holds, the wrong side is the right one and this is false; otherwise it is
    // true.
    const bool wrongLeft = !Safe(0);
    game->Jump(wrongLeft);
    Seconds(0.8);
    // The first index is the side, 0 for left, and the second is the step.
    GlassSquid* tile = game->glassSquids[wrongLeft ? 0 : 1][0].get();
    EXPECT_FALSE(tile->objGlass->activeSelf());
    EXPECT_TRUE(tile->objSpine->activeSelf());
    EXPECT_FALSE(game->objLeftRight->activeSelf());
    ASSERT_TRUE(Until("over", 90));
    Seconds(1.1);
    EXPECT_TRUE(game->uILoseNormal->IsShown());
    // A loss moves neither the level nor the theme on.
    EXPECT_EQ(engine::Prefs::GetInt(GlassDownManager::kLevelKey), 0);
    EXPECT_EQ(engine::Prefs::GetInt(GlassDownManager::kMapKey), 0);
}

TEST_F(GlassBridgeTest, TheCountdownRunningOutEndsTheRound) {
    PlayNormal(0);
    GlassDownManager* game = Manager();
    // Runs just past the full countdown without a jump, so time alone ends the round.
    Seconds(game->missionTime->numTime + 0.2);
    EXPECT_EQ(game->StateName(), "over");
    EXPECT_FALSE(game->objTxtYou->activeSelf());
    game->Jump(true);
    // The round is over, so this jump is dropped and the runner has still not taken a step.
    EXPECT_EQ(game->numNow, -1);
}

}  // namespace
