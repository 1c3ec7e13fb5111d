// Draw line's rules, on the scene run on its own: the result's window, the pour into two circles in its
// four cases, one circle and the arch, the shown percentage, a bar of no length, and the orbit.
#include "DrawLineFixture.h"

namespace {
// The first authored level of a shape, 1-based.
int FirstLevelOf(DrawLineShape shape) {
    // If the data comes back by value, binding a reference to its member keeps the whole temporary
    // alive to the end of the function, so the list stays valid in the loop.
    const auto& levels = LoadDrawLineData(kDrawLineDataFile).levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].shape == shape) return static_cast<int>(i) + 1;
    // Levels count from 1, so 0 can only mean that no level has this shape.
    return 0;
}
}  // namespace

// The window is tested on each shape, because each works out its target length in its own way
// while the percentage and the verdict must come out the same.
TEST_F(DrawLineTest, TheResultWinsFrom99To102PercentBothEndsIncluded) {
    struct Case {
        double percent;
        bool won;
        const char* shown;
    };
    // The losing neighbours are 0.01 off each end, the smallest step the shown text can tell
    // apart.
    const Case cases[] = {
        {99, true, "99.00%"},      {102, true, "102.00%"},  {100, true, "100.00%"},
        {98.99, false, "98.99%"},  {102.01, false, "102.01%"}, {60, false, "60.00%"},
    };
    for (int level : {FirstLevelOf(DrawLineShape::ONE_CIRCLE), FirstLevelOf(DrawLineShape::TWO_CIRCLES),
                      FirstLevelOf(DrawLineShape::HALF_CIRCLE)})
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(c.percent));
            // The scene is started afresh for each of the 18 runs, so no fill or state is carried
            // over from the last pour.
            RunAlone(level);
            ASSERT_NE(Level(), nullptr);
            DrawPercent(c.percent);
            EXPECT_EQ(Level()->gameState, GameState::FILL_BALL);
            ASSERT_TRUE(PourEnded());
            // The tolerance is a tenth of the 0.01 between neighbouring cases, so 98.99 can never
            // be taken for 99.
            EXPECT_NEAR(Level()->percent, c.percent, 1e-3);
            EXPECT_EQ(Level()->isWin, c.won);
            EXPECT_EQ(Shown(), c.shown);
        }
}

// The order is read from the fills, frame by frame, and not from the game's state. With p1 = 400
// and p2 = 200, a bar of 600 or more pours 300 into the first circle, 200 into the second and the
// last 100 into the first again.
TEST_F(DrawLineTest, TwoCirclesPourThreeQuartersOfTheFirstThenTheSecondThenTheRest) {
    const int level = FirstLevelOf(DrawLineShape::TWO_CIRCLES);
    ASSERT_GT(level, 0);
    RunAlone(level);
    const float p1 = Level()->perimeterLine1, p2 = Level()->perimeterLine2;
    const float q = 0.75f * p1;
    ASSERT_NEAR(p1, engine::kPi * Authored().levels[level - 1].outlines[0].size, 0.01f);
    ASSERT_NEAR(Level()->totalHeightTarget, p1 + p2, 0.01f);
    struct Step {
        int line;
        float to;
        float length;  // poured into it
    };
    struct Case {
        const char* what;
        float length;
        std::vector<Step> steps;
    };
    // With p1 = 400 and p2 = 200 the four bars are 672, 380, 540 and 200 long. That is 112, about
    // 63, 90 and about 33 percent of the target of 600, so none of them wins.
    const float over = (p1 + p2) * 1.12f;
    const float intoSecond = q + 0.4f * p2;
    const float backToFirst = q + p2 + 0.1f * p1;
    const float inFirst = 0.5f * p1;
    // For the bar that comes back to the first circle, the fill reached is all that was poured
    // into that circle over its length: (540 - 200) / 400 = 0.85 with the lengths above, of which
    // the last step adds only 0.1.
    const Case cases[] = {
        {"longer than both", over, {{1, 0.75f, q}, {2, 1, p2}, {1, 1, p1 - q}}},
        {"into the second", intoSecond, {{1, 0.75f, q}, {2, 0.4f, 0.4f * p2}}},
        {"back in the first", backToFirst, {{1, 0.75f, q}, {2, 1, p2}, {1, (backToFirst - p2) / p1, 0.1f * p1}}},
        {"within the first", inFirst, {{1, 0.5f, inFirst}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunAlone(level);
        // The speed is in bar length per second, so a step's length divided by it is the time the
        // step should take.
        const float speed = Level()->speedFillBall;
        DrawBar(c.length);
        ASSERT_EQ(Level()->gameState, GameState::FILL_BALL);
        // Which outline moves, frame by frame: the runs give the order, their frames the durations.
        struct Run {
            int line;
            int frames;
            float reached;
        };
        std::vector<Run> runs;
        // The starting fills are taken after the release and before the first frame is stepped, so
        // the first movement already counts as a change.
        float last1 = Fill(1), last2 = Fill(2);
        // The limit of 1200 frames is 20 s and keeps a pour that never ends from hanging the test.
        for (int frame = 0; frame < 1200 && Level()->IsPouring(); ++frame) {
            Frames(1);
            const float now1 = Fill(1), now2 = Fill(2);
            // A frame may end one outline's tween and start the next one's: the one under way first.
            std::vector<int> moved;
            // Without this, the fixed order 1, 2 below would go wrong on the frame where the
            // second circle fills up and the first one resumes. It would open a run for 1, then
            // another for 2, then a third for 1 on the next frame, and the number of runs would
            // not match.
            if (!runs.empty() && (runs.back().line == 1 ? now1 != last1 : now2 != last2)) moved.push_back(runs.back().line);
            for (int line : {1, 2})
                if ((line == 1 ? now1 != last1 : now2 != last2) &&
                    std::find(moved.begin(), moved.end(), line) == moved.end())
                    moved.push_back(line);
            for (int line : moved) {
                if (runs.empty() || runs.back().line != line) runs.push_back({line, 0, 0});
                // A frame shared by two tweens counts for both runs, which is one reason for the
                // slack of two and a half frames in the durations below.
                runs.back().frames++;
                runs.back().reached = line == 1 ? now1 : now2;
            }
            last1 = now1;
            last2 = now2;
        }
        // This has to stop the test when it fails, because the loop below uses the same index for
        // the steps.
        ASSERT_EQ(runs.size(), c.steps.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(runs[i].line, c.steps[i].line);
            EXPECT_NEAR(runs[i].reached, c.steps[i].to, 1e-3);
            EXPECT_NEAR(runs[i].frames / 60.0, c.steps[i].length / speed, 2.5 / 60);
        }
        ASSERT_TRUE(PourEnded());
        EXPECT_FALSE(Level()->isWin);
        // Only the longest bar gets here. What is left over fills nothing further, both outlines
        // stop at 1, but it still counts in the percentage, which makes this a loss.
        if (c.length > p1 + p2) {
            EXPECT_FLOAT_EQ(Fill(1), 1);
            EXPECT_FLOAT_EQ(Fill(2), 1);
            EXPECT_GT(Level()->percent, 102);
        }
    }
}

// An arch is half of its circle, so its outline is complete at a fill of 0.5. With a size of 200
// the circle is about 628 long and the target about 314; at 50 percent about 157 is poured, a
// quarter of the circle.
TEST_F(DrawLineTest, OneCircleAndTheArchFillToTheirShareOfTheTarget) {
    struct Case {
        DrawLineShape shape;
        double percent;
        float fill;  // the outline's fill at the end
    };
    const Case cases[] = {
        {DrawLineShape::ONE_CIRCLE, 50, 0.5f},     {DrawLineShape::ONE_CIRCLE, 100, 1},
        {DrawLineShape::ONE_CIRCLE, 115, 1},       {DrawLineShape::HALF_CIRCLE, 50, 0.25f},
        {DrawLineShape::HALF_CIRCLE, 100, 0.5f},   {DrawLineShape::HALF_CIRCLE, 115, 0.5f},
    };
    for (const Case& c : cases) {
        const int level = FirstLevelOf(c.shape);
        SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(c.percent));
        RunAlone(level);
        const DrawLineOutlineData& outline = Authored().levels[level - 1].outlines[0];
        const float circumference = engine::kPi * outline.size;
        const float target = c.shape == DrawLineShape::HALF_CIRCLE ? circumference / 2 : circumference;
        EXPECT_NEAR(Level()->totalHeightTarget, target, 0.01f);
        // A second perimeter of zero marks a shape with a single outline.
        EXPECT_EQ(Level()->perimeterLine2, 0);
        DrawPercent(c.percent);
        // Past 100 percent there is nothing more to fill, so 115 pours for as long as 100 does.
        const float poured = static_cast<float>(std::min(c.percent, 100.0) / 100 * target);
        int frames = 0;
        // The small margin lets the loop stop on the frame that reaches the fill even when the
        // float lands just under it. The frames counted are the length of the pour.
        for (; frames < 1200 && Fill(1) < c.fill - 1e-4f; ++frames) Frames(1);
        EXPECT_NEAR(frames / 60.0, poured / Level()->speedFillBall, 2.5 / 60);
        ASSERT_TRUE(PourEnded());
        EXPECT_NEAR(Fill(1), c.fill, 1e-3);
    }
}

TEST_F(DrawLineTest, TheShownPercentageCountsUpToTheExactResultWithTwoDecimals) {
    RunAlone(FirstLevelOf(DrawLineShape::TWO_CIRCLES));
    // Before a pour the text has no decimals; a result of zero reads 0.00% instead, so the two can
    // be told apart.
    EXPECT_EQ(Shown(), "0%");
    // A third decimal is included on purpose: the text has to round it while the value behind it
    // stays exact.
    DrawPercent(87.654);
    // The result is known as soon as the bar is let go; the pour only counts up to it.
    const double result = Level()->percent;
    double before = 0;
    int counted = 0;
    while (Level()->gameState == GameState::FILL_BALL) {
        Frames(1);
        const double shown = Level()->ShownPercent();
        EXPECT_GE(shown, before);
        EXPECT_LE(shown, result);
        const std::string text = Shown();
        // Guards the index below: the shortest text with two decimals, 0.00%, has five characters
        // and its point at index 1.
        ASSERT_GE(text.size(), 4u);
        EXPECT_EQ(text.back(), '%');
        EXPECT_EQ(text[text.size() - 4], '.') << text << ": two decimals";
        // Only frames strictly between the last value and the result count, so a jump from zero
        // straight to the end would leave this at 0. More than 30 of them means over half a second
        // of counting.
        if (shown > before && shown < result) ++counted;
        before = shown;
    }
    EXPECT_GT(counted, 30) << "it counts up over the pour, not at its end";
    // Compared exactly, so the count has to end on the result itself and not on a value close to
    // it.
    EXPECT_EQ(Level()->ShownPercent(), result);
    EXPECT_EQ(Shown(), fmt::format("{:.2f}%", result));
}

// A finger on the foot or below it gives a bar of length 0, never a negative one. The pour still
// starts and ends, so the game reaches its verdict instead of waiting for a fill that cannot come.
TEST_F(DrawLineTest, ABarOfNoLengthPoursAtOnceAndLosesAtZero) {
    for (float below : {0.f, 80.f, 300.f}) {
        SCOPED_TRACE(below);
        RunAlone(1);
        DrawBar(-below);
        EXPECT_EQ(Level()->GetHeightBar(), 0);
        EXPECT_EQ(Level()->bar->rectTransform()->sizeDelta().y, 0) << "the bar is never turned over";
        ASSERT_TRUE(PourEnded(5));
        EXPECT_FALSE(Level()->isWin);
        EXPECT_EQ(Level()->percent, 0);
        EXPECT_EQ(Shown(), "0.00%");
        EXPECT_FLOAT_EQ(Fill(1), 0);
    }
}

// Before the press the bar moves without any input, and the first press ends that for good. From
// then on the height is the pointer's distance above the foot, so a pointer 333 above it gives
// 333.
TEST_F(DrawLineTest, TheFingersHintMovesTheBarUntilThePressThenTheFingerFollowsThePointer) {
    RunAlone(1);
    const float start = Level()->GetHeightBar();
    Seconds(0.5);
    EXPECT_GT(Level()->GetHeightBar(), start + 20) << "the hint lifts the bar by itself";
    EXPECT_EQ(Level()->gameState, GameState::LOBBY);
    Pointer({540, 700}, true);
    EXPECT_EQ(Level()->gameState, GameState::SCALE_BAR);
    EXPECT_TRUE(Level()->isDrag);
    const float x = Level()->transFinger->anchoredPosition().x;
    // The pointer is also moved far to the side, to show that only its height matters.
    Pointer({900, Foot() + 333}, true);
    EXPECT_NEAR(Level()->GetHeightBar(), 333, 0.01f);
    EXPECT_NEAR(Level()->bar->rectTransform()->sizeDelta().y, 333, 0.01f);
    EXPECT_EQ(Level()->transFinger->anchoredPosition().x, x) << "the finger keeps its x";
    // The hint lifted the bar by more than 20 within half a second, so a hint still running would
    // show in a full second without movement.
    Seconds(1);
    EXPECT_NEAR(Level()->GetHeightBar(), 333, 0.01f) << "the hint is gone";
    Pointer({900, Foot() + 333}, false);
    EXPECT_EQ(Level()->gameState, GameState::FILL_BALL);
    EXPECT_FALSE(Level()->isDrag);
    EXPECT_FALSE(Level()->transFinger->gameObject()->activeSelf());
}

// In the first and third phases the angle falls while the object circles the first outline, and in
// the second it rises round the second outline. Phase_1 ends once the angle drops below 1.5,
// Phase_2 once it passes 4.5, and Phase_3 has no end.
TEST_F(DrawLineTest, TheOrbitGoesRoundTheFirstCircleTheSecondThenTheFirstForGood) {
    RunAlone(FirstLevelOf(DrawLineShape::TWO_CIRCLES));
    auto* orbit = Level()->GetComponent<MoveAroundCircle>();
    ASSERT_NE(orbit, nullptr);
    const Vector2 c1 = orbit->circleImage1->anchoredPosition(), c2 = orbit->circleImage2->anchoredPosition();
    EXPECT_FLOAT_EQ(orbit->radius1, orbit->circleImage1->rect().width / 2);
    EXPECT_FLOAT_EQ(orbit->radius2, orbit->circleImage2->rect().width / 2);
    EXPECT_EQ(orbit->phase, MoveAroundCircle::MovePhase::Phase_1);
    std::vector<MoveAroundCircle::MovePhase> phases{orbit->phase};
    // Twelve seconds at 60 frames, long enough for both changes and for a stretch of the last
    // phase.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const MoveAroundCircle::MovePhase before = orbit->phase;
        const float angleBefore = orbit->angle;
        Frames(1);
        const Vector2 at = orbit->movingObject->anchoredPosition();
        switch (orbit->phase) {
            case MoveAroundCircle::MovePhase::Phase_2:
                // Distance and direction are checked only when the phase was the same before the
                // step; on the frame of a change the old angle belongs to the other circle.
                if (before == MoveAroundCircle::MovePhase::Phase_2) {
                    EXPECT_NEAR((at - c2).Length(), orbit->radius2, 0.5f);
                    EXPECT_GT(orbit->angle, angleBefore);
                }
                break;
            default:
                if (before == orbit->phase) {
                    EXPECT_NEAR((at - c1).Length(), orbit->radius1, 0.5f);
                    EXPECT_LT(orbit->angle, angleBefore);
                }
                break;
        }
        if (orbit->phase != phases.back()) {
            // The change comes on the frame the angle passes its threshold.
            if (before == MoveAroundCircle::MovePhase::Phase_1) {
                EXPECT_GE(angleBefore, 1.5f);
                // One frame turns by the speed over 60, so the old angle was still at or above the
                // threshold and one more step takes it past.
                EXPECT_LT(angleBefore - orbit->speed1 / 60, 1.5f);
            } else {
                EXPECT_LE(angleBefore, 4.5f);
                EXPECT_GT(angleBefore + orbit->speed2 / 60, 4.5f);
            }
            phases.push_back(orbit->phase);
        }
    }
    const std::vector<MoveAroundCircle::MovePhase> wanted{MoveAroundCircle::MovePhase::Phase_1,
                                                          MoveAroundCircle::MovePhase::Phase_2,
                                                          MoveAroundCircle::MovePhase::Phase_3};
    // The exact list also rules out a return to an earlier phase during the run.
    EXPECT_EQ(phases, wanted);
    EXPECT_EQ(orbit->currentSpeed, orbit->speed3);
}
