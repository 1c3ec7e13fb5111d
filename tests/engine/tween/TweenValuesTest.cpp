// The tweened value types through Tweens::To: ints, vectors, quaternions, colours.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

// Runs tweens on ints, vectors, colours and quaternions and checks what the setters wrote on the
// way and at the end. Getter and setter lambdas work on locals of the test, which then steps the
// runtime and compares. Further tests cover an ease that overshoots, start values of another type
// and a tween asked for without a getter.
class TweenValues : public TweenFixture {};

TEST_F(TweenValues, IntsRoundToTheNearestAndLandExactly) {
    int value = 0;
    // Every write is kept, so the sort check below can see a step backwards that the two sampled
    // values would miss.
    std::vector<int> seen;
    Tweens::To<int>([&] { return value; },
                    [&](int v) {
                        value = v;
                        seen.push_back(v);
                    },
                    10, 1.f);
    // A fifth of the way is 2. Rounding gives that even if float drift leaves the position
    // slightly below, where truncation would give 1.
    engine::Runtime::StepFrames(12);
    EXPECT_EQ(value, 2);
    engine::Runtime::StepFrames(48);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenValues, VectorsAndColoursMovePerComponent) {
    Vector2 v2{0, 10};
    Color color{1, 0, 0, 1};
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {4, 0}, 1.f);
    Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{0, 1, 0, 0}, 1.f);
    Frames(15);
    EXPECT_NEAR(v2.x, 1.f, 1e-4f);
    EXPECT_NEAR(v2.y, 7.5f, 1e-4f);
    EXPECT_NEAR(color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(color.a, 0.75f, 1e-4f);
    Frames(45);
    EXPECT_EQ(v2, (Vector2{4, 0}));
    EXPECT_EQ(color, (Color{0, 1, 0, 0}));
}

TEST_F(TweenValues, QuaternionsTurnAlongTheShortArc) {
    Quaternion q = Quaternion::identity();
    Tweens::To<Quaternion>([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.f);
    Frames(30);
    // The angle between the rotations is compared instead of their components, since q and -q
    // stand for the same rotation.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.f, 0.05f);
    Frames(30);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 90, 0)), 0.f, 0.05f);
}

TEST_F(TweenValues, BackEaseOvershootsBothEnds) {
    float value = 0;
    float lowest = 0, highest = 0;
    tween_test::TweenValue(value, 1, 1.f).SetEase(Ease::InOutBack);
    // The overshoot shows only on the way, below 0 early and above 1 late, so the extremes are
    // gathered frame by frame.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenValues, FromOfAnotherTypeIsRefused) {
    Color color{1, 1, 1, 1};
    Tween tween =
        Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 0, 0}, 1.f);
    // A float cannot start a colour tween, so the call leaves the colour as it was; the int
    // further down converts to float and is applied at once.
    tween.From(0.5f);
    EXPECT_EQ(color, (Color{1, 1, 1, 1}));
    float value = 0;
    tween_test::TweenValue(value, 1, 1.f).From(3);  // an int for a float tween is fine
    EXPECT_EQ(value, 3.f);
}

TEST_F(TweenValues, MissingGetterOrSetterGivesADeadHandle) {
    Tween tween = Tweens::To<float>(
        nullptr, [](float) {}, 1.f, 1.f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
