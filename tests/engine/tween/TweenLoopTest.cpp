// Loop types, loop counts and endless loops.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tween_test::FrameWhen;
using tween_test::TweenFixture;
using tween_test::TweenValue;

namespace {

// Steps tweens on a plain float through several loops and checks the value, the step and
// completion callbacks and the handle's state at chosen frames. One parameterised body runs over a
// table of loop types, while single scenarios cover mirrored easing, endless loops, backwards play
// and a loop count of zero. The base fixture resets the runtime and sets a linear ease, so
// expected values are plain fractions of the way unless a test picks an ease itself.
class TweenLoops : public TweenFixture {};

struct LoopCase {
    const char* name;
    LoopType type;
    // The value after 30, 60, 90, 120 and 180 frames of a 1 s tween 0 -> 10 with three loops.
    float at30, at60, at90, at120, at180;
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class TweenLoopValues : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopValues, FollowTheLoopType) {
    const LoopCase& c = GetParam();
    float value = 0;
    int steps = 0, completions = 0;
    TweenValue(value, 10, 1.f).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completions;
    });
    Frames(30);
    EXPECT_NEAR(value, c.at30, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, c.at60, 1e-3f);
    EXPECT_EQ(steps, 1);
    Frames(30);
    EXPECT_NEAR(value, c.at90, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, c.at120, 1e-3f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 0);
    Frames(60);
    // The last boundary has no next loop to show, so Restart rests at 10 here although it read 0
    // at frames 60 and 120. Yoyo ends on its third leg, a forward one, and Incremental has added
    // 10 three times.
    EXPECT_EQ(value, c.at180);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

// At a loop boundary a restart loop shows its new start; yoyo and incremental carry on without a jump.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopValues,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 5, 0, 5, 0, 10},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 5, 10, 5, 0, 10},
                                           LoopCase{"Incremental", LoopType::Incremental, 5, 10, 15, 20, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLoops, YoyoPlaysTheEaseBackMirroredInTime) {
    float value = 0;
    TweenValue(value, 10, 1.f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Frames(15);
    EXPECT_NEAR(value, 10 * EvaluateEase(Ease::OutQuad, 0.25f), 1e-3f);
    Frames(60);  // a quarter into the way back
    // Frame 75 is 0.25 into the second leg, so the ease is read at 1 - 0.25 = 0.75 and gives
    // 9.375. Easing the way back afresh would give 10 * (1 - 0.4375) = 5.625.
    EXPECT_NEAR(value, 10 * EvaluateEase(Ease::OutQuad, 0.75f), 1e-3f);
    Frames(45);
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenLoops, EndlessYoyoNeverCompletesButCanBeKilled) {
    float value = 0;
    int steps = 0;
    bool completed = false;
    Tween tween = TweenValue(value, 10, 0.5f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completed = true; });
    Frames(600);
    EXPECT_EQ(steps, 20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 0.f);  // an even number of half-second legs
    tween.Complete();       // no end to jump to
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
    // Fifteen frames are half of leg 21, a forward one, so reading 5 also shows that Complete()
    // left the position alone.
    Frames(15);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLoops, IncrementalLoopsGoOnFromTheLastEndEvenBackwards) {
    float value = 0;
    // Auto-kill is off so that the tween outlives its end at frame 180 and can be turned round.
    Tween tween = TweenValue(value, 2, 1.f).SetLoops(3, LoopType::Incremental).SetAutoKill(false);
    Frames(180);
    EXPECT_EQ(value, 6.f);
    tween.PlayBackwards();
    // This leaves 1.5 s of the 3 s played: one whole loop gives 2 and half of the next gives 1.
    Frames(90);
    EXPECT_NEAR(value, 3.f, 1e-3f);
    Frames(90);
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenLoops, BadLoopCountsFallBackToOneLoop) {
    float value = 0;
    Tween tween = TweenValue(value, 10, 1.f).SetLoops(0);
    EXPECT_EQ(FrameWhen([&] { return !tween.IsActive(); }), 60);
}

}  // namespace
