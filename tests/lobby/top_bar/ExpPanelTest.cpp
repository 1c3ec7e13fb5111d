// The experience panel and the level-up sequence: a full fill per level gained, a stop at every
// rewarded level until its window closes, the remaining fill, the slide-out and the touch blocker.
#include "../AwardFixture.h"

namespace {

// Fixture for the experience panel tests. The level data has 9 as its highest level, and a level
// takes 100 experience, so the fill values below are experience divided by 100. Levels are stored
// from 0 but shown from 1: stored level 0 reads "1" on the panel.
class ExpPanelTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        Launch({LEVEL_NAME::LVL_KLONDLIKE_SOLI});  // a game reward's game must be in the build
        UseLevelData(9);
    }
    // Fill values seen once per frame for `seconds`, and the level text at each.
    struct Trace {
        std::vector<float> fills;
        std::vector<std::string> levels;
    };
    // Steps the game one frame at a time and samples after each step, at 60 frames a second.
    // Rounding keeps the frame count right when the product falls just under a whole number: 1.3 s
    // gives 78 frames. The clock moves on by that time, so a later Seconds() continues from the
    // end of the trace.
    Trace Watch(double seconds) {
        Trace trace;
        for (int i = 0; i < std::lround(seconds * 60); ++i) {
            Frames(1);
            trace.fills.push_back(Left()->expFill->fillAmount);
            trace.levels.push_back(Left()->txtLevelLeft->text);
        }
        return trace;
    }
    // Counts drops from full to empty between neighbouring samples. A fill that reaches full but
    // is not emptied within the trace does not count, and a trace with fewer than two samples
    // gives 0.
    static int FullFills(const std::vector<float>& fills) {
        int count = 0;
        for (size_t i = 1; i < fills.size(); ++i)
            if (fills[i - 1] > 0.99f && fills[i] < 0.01f) ++count;  // full, then emptied for the next level
        return count;
    }
    float PanelX() const { return AnchoredX(Left()->leftSideHolder.get()); }
    bool Blocked() const { return Left()->noInteractPanel->activeSelf(); }
};

// 50 + 60 = 110, which is level 1 with 10 left. The data changes inside the call, while the bar
// and its level text still show the old state and catch up over the following frames.
TEST_F(ExpPanelTest, SixtyAtFiftyFillsOnceToFullShowsTheNextLevelThenFillsToATenthAndLeaves) {
    SetPlayerLevel(0, 50);
    Left()->AddExpToLeftSideHalfAnim(60);
    EXPECT_EQ(Level()->currentLevel, 1) << "credited at once";
    EXPECT_FLOAT_EQ(Level()->currentExp, 10);
    EXPECT_FLOAT_EQ(Left()->expFill->fillAmount, 0.5f) << "the bar starts from the old experience";
    EXPECT_EQ(Left()->txtLevelLeft->text, "1");
    EXPECT_EQ(Left()->txtAddedAmount->text, "+60");
    EXPECT_EQ(Left()->NumberOfLvlUp(), 1);
    EXPECT_TRUE(Blocked());

    // 0.5 s to slide in and 0.75 s for the full fill, then 0.05 s so that the check falls just
    // inside the last fill.
    Trace trace = Watch(0.5 + 0.75 + 0.05);
    EXPECT_EQ(FullFills(trace.fills), 1);
    EXPECT_EQ(Left()->txtLevelLeft->text, "2");
    EXPECT_FALSE(Blocked()) << "free again once the last fill starts";
    // The last fill also takes 0.75 s and began 0.05 s ago, so it has just ended and the 0.5 s
    // slide-out is under way.
    Seconds(0.75);
    EXPECT_NEAR(Left()->expFill->fillAmount, 0.1f, 1e-4);
    EXPECT_TRUE(Left()->isAnimating) << "sliding out";
    Seconds(0.55);
    EXPECT_FLOAT_EQ(PanelX(), Left()->pendingPosX);
    EXPECT_FALSE(Left()->isAnimating);
}

// 10 + 12.5 = 22.5 of 100, so the level stays at 2 (shown as "3") and the bar ends at 0.225. With
// no level to run, the last fill follows the slide-in directly, and the blocker goes at 0.5 s:
// still on at 0.45 s, off at 0.55 s.
TEST_F(ExpPanelTest, AnAwardWithoutALevelUpOnlyFillsToTheNewExperience) {
    SetPlayerLevel(2, 10);
    Left()->AddExpToLeftSideHalfAnim(12.5f);
    EXPECT_EQ(Left()->txtAddedAmount->text, "+12.5") << "the shortest form of the amount";
    EXPECT_EQ(Left()->txtLevelLeft->text, "3");
    int shown = 0;
    for (const auto& icon : Left()->arrMovingExp) shown += icon->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 10) << "12.5 is at least the ten icons";
    Seconds(0.45);
    EXPECT_TRUE(Blocked()) << "while the panel slides in";
    Seconds(0.1);
    EXPECT_NEAR(PanelX(), Left()->activePosX, 0.5f);
    EXPECT_FALSE(Blocked()) << "from the last fill on";
    Seconds(0.75);
    EXPECT_NEAR(Left()->expFill->fillAmount, 0.225f, 1e-4);
    Seconds(0.6);
    EXPECT_FALSE(Left()->isAnimating);
}

// 90 + 250 = 340, which is level 3 with 40 left: three full fills, then a last one to 0.4.
TEST_F(ExpPanelTest, TwoHundredFiftyAtNinetyRunsTheFullFillThreeTimes) {
    SetPlayerLevel(0, 90);
    Left()->AddExpToLeftSideHalfAnim(250);
    // Slide-in, three full fills, the last fill, and the 0.5 s slide-out with 0.1 s to spare: 4.1
    // s in all.
    Trace trace = Watch(0.5 + 3 * 0.75 + 0.75 + 0.6);
    EXPECT_EQ(FullFills(trace.fills), 3);
    // Folds the per-frame texts into the order in which they changed, so a skipped or repeated
    // level would show up in the comparison.
    std::vector<std::string> shownLevels;
    for (const auto& text : trace.levels)
        if (shownLevels.empty() || shownLevels.back() != text) shownLevels.push_back(text);
    EXPECT_EQ(shownLevels, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_NEAR(trace.fills.back(), 0.4f, 1e-4);
    EXPECT_FALSE(Left()->isAnimating);
}

TEST_F(ExpPanelTest, AtARewardedLevelTheWindowOpensGrantsAndTheFillGoesOnOnlyAfterItCloses) {
    // The rewards are keyed by the stored level, so key 2 is the level the panel shows as "3".
    UseLevelData(9, {{2, {AvatarReward(1), AvatarReward(2), AvatarReward(3)}}});
    SetPlayerLevel(0, 90);
    Left()->AddExpToLeftSideHalfAnim(250);
    EXPECT_FALSE(Data()->IsAvatarUnlocked(1)) << "nothing is granted before the window";
    EXPECT_FALSE(Shown(Window()->gameObject()));

    Seconds(0.5 + 0.75 + 0.75 + 0.05);  // the second full fill has just ended: level 2 reached
    ASSERT_TRUE(Shown(Window()->gameObject()));
    EXPECT_TRUE(Left()->IsWaitingForReward());
    for (int id : {1, 2, 3}) EXPECT_TRUE(Data()->IsAvatarUnlocked(id)) << id;
    EXPECT_TRUE(PlayerLevelDataManager::IsRewardReceived(2));
    EXPECT_EQ(Left()->txtLevelLeft->text, "3");
    EXPECT_TRUE(Blocked());

    Trace waiting = Watch(5);
    // An exact comparison with 0 works here because the bar was emptied when the level was reached
    // and must not move at all while the window is open.
    EXPECT_TRUE(std::all_of(waiting.fills.begin(), waiting.fills.end(), [](float f) { return f == 0; }))
        << "the bar waits for the window";
    EXPECT_NEAR(PanelX(), Left()->activePosX, 0.5f);

    Tap(Window()->btnTapToClose->gameObject());
    EXPECT_FALSE(Shown(Window()->gameObject()));
    // Long enough for one 0.75 s full fill. The trace has to run past its end, since the drop back
    // to empty is what FullFills counts.
    Trace after = Watch(0.8);
    EXPECT_EQ(FullFills(after.fills), 1) << "the third level";
    EXPECT_EQ(Left()->txtLevelLeft->text, "4");
    // Covers the rest of the last fill and the 0.5 s slide-out.
    Seconds(1.5);
    EXPECT_NEAR(Left()->expFill->fillAmount, 0.4f, 1e-4);
    EXPECT_FALSE(Left()->isAnimating);
    EXPECT_FALSE(Blocked());
}

// The bar's level-ups never skip a level whose window would open, whichever award reached it.
TEST_F(ExpPanelTest, AnAwardDuringTheSequenceJoinsItWithItsLevelUpsAndTheirWindows) {
    // Without the game in the build, level 2 would open no window and the test would have nothing
    // to wait for.
    ASSERT_TRUE(Game()->IsLevelRegistered(ToInt(LEVEL_NAME::LVL_KLONDLIKE_SOLI)));
    UseLevelData(9, {{2, {GameReward(LEVEL_NAME::LVL_KLONDLIKE_SOLI)}}});
    SetPlayerLevel(0, 50);
    Left()->AddExpToLeftSideHalfAnim(60);   // level 1, 10 left
    Seconds(0.8);                           // in the first full fill
    Left()->AddExpToLeftSideHalfAnim(100);  // level 2, 10 left: joins
    EXPECT_EQ(Left()->NumberOfLvlUp(), 2) << "the pending count is not reset";
    EXPECT_EQ(Left()->oldLevel, 0) << "nor the level the bar shows";
    EXPECT_EQ(Left()->txtLevelLeft->text, "1");

    // 2.1 s from the start. The second full fill ends at 0.5 + 2 * 0.75 = 2.0 s, so the level
    // added by the second award has just been reached.
    Seconds(1.3);
    ASSERT_TRUE(Shown(Window()->gameObject())) << "level 2's window opens";
    // GetUnlockLvl answers true while the game is still locked, so false here means the reward was
    // granted.
    EXPECT_FALSE(Data()->GetUnlockLvl(LEVEL_NAME::LVL_KLONDLIKE_SOLI)) << "unlocked";
    Seconds(2.5);
    Tap(Window()->btnTapToClose->gameObject());
    EXPECT_FALSE(Shown(Window()->gameObject()));
    Seconds(2);
    EXPECT_EQ(Left()->txtLevelLeft->text, "3");
    EXPECT_NEAR(Left()->expFill->fillAmount, 0.1f, 1e-4);
    EXPECT_FALSE(Left()->isAnimating);
}

// A level whose only reward is a game not in the build opens no window: the bar runs on, the game stays
// locked and the level unreceived until the game is there.
TEST_F(ExpPanelTest, ALevelWhoseGameIsNotInTheBuildOpensNoWindowAndStaysUnreceived) {
    // The opposite precondition to the test above: this game must be absent from the build.
    ASSERT_FALSE(Game()->IsLevelRegistered(ToInt(LEVEL_NAME::LVL_MUSIC_BOX)));
    UseLevelData(9, {{1, {GameReward(LEVEL_NAME::LVL_MUSIC_BOX)}}});
    SetPlayerLevel(0, 50);
    Left()->AddExpToLeftSideHalfAnim(60);
    // A run without a stop takes 0.5 + 0.75 + 0.75 + 0.5 = 2.5 s, so 3 s shows the whole of it.
    Trace run = Watch(3);
    EXPECT_EQ(FullFills(run.fills), 1);
    EXPECT_FALSE(Shown(Window()->gameObject()));
    EXPECT_EQ(Left()->txtLevelLeft->text, "2");
    EXPECT_NEAR(Left()->expFill->fillAmount, 0.1f, 1e-4);
    EXPECT_TRUE(Data()->GetUnlockLvl(LEVEL_NAME::LVL_MUSIC_BOX)) << "still locked";
    EXPECT_FALSE(PlayerLevelDataManager::IsRewardReceived(1));
}

// Two late arrivals. The first comes while the bar fills to 0.6: 60 + 45 = 105, level 1 with 5
// left. The second comes during the slide-out: 5 + 100 = 105 again, level 2 with 5 left. In both
// cases the panel must go on with the new levels instead of finishing with them unseen.
TEST_F(ExpPanelTest, AnAwardDuringTheLastFillOrTheSlideOutIsStillShown) {
    SetPlayerLevel(0, 50);
    Left()->AddExpToLeftSideHalfAnim(10);
    Seconds(0.9);                          // in the last fill, to 0.6
    Left()->AddExpToLeftSideHalfAnim(45);  // level 1, 5 left
    // 1.7 s from the start. The first last fill ended at 1.25 s and the full fill for the new
    // level runs until 2.0 s, so the text has not changed yet.
    Seconds(0.8);
    EXPECT_EQ(Left()->txtLevelLeft->text, "1") << "the last fill ends before the new level runs";
    Seconds(1.2);  // the level ran, the last fill ended, the panel is on its way out
    EXPECT_EQ(Left()->txtLevelLeft->text, "2");
    EXPECT_NEAR(Left()->expFill->fillAmount, 0.05f, 1e-4);
    ASSERT_TRUE(Left()->isAnimating);
    Left()->AddExpToLeftSideHalfAnim(100);  // level 2
    Seconds(0.55);
    EXPECT_NEAR(PanelX(), Left()->activePosX, 0.5f) << "the panel came back";
    Seconds(2.5);
    EXPECT_EQ(Left()->txtLevelLeft->text, "3");
    EXPECT_FALSE(Left()->isAnimating);
    EXPECT_EQ(Level()->currentLevel, 2);
}

TEST_F(ExpPanelTest, AtTheMaximumLevelAnAwardIsIgnoredEntirely) {
    SetPlayerLevel(9, 40);
    Left()->AddExpToLeftSideHalfAnim(80);
    EXPECT_FLOAT_EQ(Level()->currentExp, 40);
    EXPECT_FALSE(Left()->isAnimating);
    EXPECT_FALSE(Blocked());
    // Longer than the 0.5 s slide-in, so a panel that had wrongly started would be away from its
    // resting place by now.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(PanelX(), Left()->pendingPosX);
}

TEST_F(ExpPanelTest, TheBlockerStopsTapsOnTheScreenUnderIt) {
    int taps = 0;
    engine::Button* shop = Top()->btnShopStamp.get();
    shop->onClick.AddListener([&] { ++taps; });
    SetPlayerLevel(0, 0);
    Left()->AddExpToLeftSideHalfAnim(150);
    Frames(2);
    Tap(shop->gameObject());
    EXPECT_EQ(taps, 0) << "blocked while the levels run";
    // 150 from 0 is one level and 50 left, a sequence of 2.5 s, so the blocker is gone by now. The
    // second tap also proves that the listener works, without which the 0 above would mean
    // nothing.
    Seconds(3);
    Tap(shop->gameObject());
    EXPECT_EQ(taps, 1);
}

}  // namespace
