// When a tween moves and when it lands, on the headless clock (exactly 1/60 s a frame, 0.02 s fixed steps).
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tween_test::TweenFixture;
using tween_test::TweenValue;

namespace {

// Checks on which frame tweens start, move and land under delays, update phases and time scales. A
// table pins the landing frame for several durations in normal, late and fixed updates, and single
// tests cover frozen or slowed game time and a tween's own scale. Two small behaviours act from
// inside the frame loop to show how tween updates are ordered against Update and LateUpdate. The
// runtime is reset before each test, so absolute frame numbers can be compared.
class TweenTiming : public TweenFixture {};

// One timing set-up and the frame it must land on, which is (delay + duration) * 60: 0.5 s and 1 s
// give 90. Fixed rows obey the same rule although a second holds 50 fixed steps rather than 60.
struct LandingCase {
    const char* name;
    float duration;
    float delay;
    UpdateType update;
    int landingFrame;
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }
};

class TweenLanding : public TweenFixture, public ::testing::WithParamInterface<LandingCase> {};

// Float drift in the frame steps must neither finish a tween a frame early nor leave it a frame late.
TEST_P(TweenLanding, ReachesItsEndOnExactlyTheRightFrame) {
    const LandingCase& c = GetParam();
    float value = 0;
    int completedOn = -1, completions = 0;
    TweenValue(value, 10, c.duration).SetDelay(c.delay).SetUpdate(c.update).OnComplete([&] {
        // The frame is noted inside the callback, so it is the one the tween really ended on and
        // not the one on which the test looks.
        completedOn = static_cast<int>(Time::frameCount);
        ++completions;
    });
    // Stopping one frame short catches an early landing and the single frame after it a late one.
    // The end is compared exactly, so an interpolated value just beside 10 does not pass.
    Frames(c.landingFrame - 1);
    EXPECT_LT(value, 10.f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completedOn, c.landingFrame);
    Frames(5);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenLanding,
                         ::testing::Values(LandingCase{"OneSecond", 1.f, 0, UpdateType::Normal, 60},
                                           LandingCase{"HalfSecond", 0.5f, 0, UpdateType::Normal, 30},
                                           LandingCase{"PointThree", 0.3f, 0, UpdateType::Normal, 18},
                                           LandingCase{"PointOne", 0.1f, 0, UpdateType::Normal, 6},
                                           LandingCase{"TwoSeconds", 2.f, 0, UpdateType::Normal, 120},
                                           LandingCase{"WithDelay", 1.f, 0.5f, UpdateType::Normal, 90},
                                           LandingCase{"Late", 0.25f, 0.25f, UpdateType::Late, 30},
                                           LandingCase{"FixedStep", 1.f, 0, UpdateType::Fixed, 60},
                                           LandingCase{"FixedWithDelay", 0.5f, 0.5f, UpdateType::Fixed, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, MovesEvenlyWithALinearEase) {
    float value = 0;
    TweenValue(value, 10, 1.f);
    Frames(15);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 5.f, 1e-4f);
}

TEST_F(TweenTiming, DelayHoldsTheStartValueUntilItHasRun) {
    float value = 0;
    bool started = false;
    TweenValue(value, 10, 1.f).SetDelay(0.5f).OnStart([&] { started = true; });
    Frames(29);
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(started);
    // The thirtieth frame uses up the 0.5 s of delay and starts the tween; movement counts from
    // here, so 30 more frames reach half way.
    Frames(1);
    EXPECT_TRUE(started);
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-4f);
}

TEST_F(TweenTiming, UnscaledTweensGoOnWhileTheGameIsFrozen) {
    float scaled = 0, unscaled = 0, fixedScaled = 0;
    TweenValue(scaled, 10, 1.f);
    TweenValue(unscaled, 10, 1.f).SetUpdate(true);
    TweenValue(fixedScaled, 10, 1.f).SetUpdate(UpdateType::Fixed);
    // Set after the tweens were made, which shows that the scale is read as they run and not fixed
    // at creation.
    Time::timeScale = 0;
    Frames(30);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(fixedScaled, 0.f);
    EXPECT_NEAR(unscaled, 5.f, 1e-4f);
    Frames(30);
    EXPECT_EQ(unscaled, 10.f);
    Time::timeScale = 1;
    Frames(30);
    EXPECT_NEAR(scaled, 5.f, 1e-4f);
    // One fixed step moves the value by 10 * 0.02 = 0.2, so the tolerance leaves room for a step
    // that is not yet due.
    EXPECT_NEAR(fixedScaled, 5.f, 0.2f);  // whole fixed steps only
}

TEST_F(TweenTiming, TimeScalesSlowScaledTweensOnly) {
    float scaled = 0, unscaled = 0, fixedUnscaled = 0, fast = 0;
    TweenValue(scaled, 10, 1.f);
    TweenValue(unscaled, 10, 1.f).SetUpdate(true);
    TweenValue(fixedUnscaled, 10, 1.f).SetUpdate(UpdateType::Fixed, true);
    TweenValue(fast, 10, 1.f).SetTimeScale(2);
    Time::timeScale = 0.5f;
    // One real second is half a second of game time. The scaled tween gets half way, while the one
    // with its own scale of 2 runs at 2 * 0.5 = 1 and lands.
    Frames(60);
    EXPECT_NEAR(scaled, 5.f, 1e-3f);
    EXPECT_EQ(unscaled, 10.f);
    // Half as many fixed steps run, each counted at real-time length.
    EXPECT_EQ(fixedUnscaled, 10.f);
    EXPECT_EQ(fast, 10.f);
}

TEST_F(TweenTiming, OwnTimeScaleHalvesTheDuration) {
    float value = 0;
    TweenValue(value, 10, 1.f).SetTimeScale(2);
    EXPECT_EQ(tween_test::FrameWhen([&] { return value == 10.f; }), 30);
}

// A tween started during a frame's Update begins counting on the next frame, so it lasts its full
// duration from the frame that started it.
class StartsTweenOnFrame : public Behaviour {
public:
    float* value = nullptr;
    int64_t startFrame = 0;
    int64_t completedOn = -1;
    void Update() override {
        // Testing for equality makes the tween start once, on the chosen frame alone.
        if (Time::frameCount != startFrame) return;
        TweenValue(*value, 10, 1.f).OnComplete([this] { completedOn = Time::frameCount; });
    }
};

TEST_F(TweenTiming, TweenStartedInUpdateMovesFromTheNextFrame) {
    float value = 0;
    auto* starter = GameObject::Create("starter")->AddComponent<StartsTweenOnFrame>();
    starter->value = &value;
    starter->startFrame = 5;
    Frames(5);
    EXPECT_EQ(value, 0.f);
    Frames(1);
    // Frame 5 created the tween and frame 6 gives it its first step, a sixtieth of the way; 60
    // steps after frame 5 it lands on 65.
    EXPECT_NEAR(value, 10.f / 60.f, 1e-4f);
    Frames(60);
    EXPECT_EQ(starter->completedOn, 65);
}

// Late tweens run after LateUpdate: a LateUpdate reads their value of the frame before.
class RecordsInLateUpdate : public Behaviour {
public:
    // Both pointers must be set before a frame is stepped, because LateUpdate reads through them
    // unconditionally.
    const float* normal = nullptr;
    const float* late = nullptr;
    float seenNormal = 0, seenLate = 0;
    void LateUpdate() override {
        seenNormal = *normal;
        seenLate = *late;
    }
};

TEST_F(TweenTiming, LateTweensApplyAfterLateUpdate) {
    float normal = 0, late = 0;
    auto* recorder = GameObject::Create("recorder")->AddComponent<RecordsInLateUpdate>();
    recorder->normal = &normal;
    recorder->late = &late;
    // Going to 60 in 60 frames moves one unit a frame, so a lag of one frame shows as 29 against
    // 30.
    TweenValue(normal, 60, 1.f);
    TweenValue(late, 60, 1.f).SetUpdate(UpdateType::Late);
    Frames(30);
    EXPECT_NEAR(recorder->seenNormal, 30.f, 1e-3f);
    EXPECT_NEAR(recorder->seenLate, 29.f, 1e-3f);
    EXPECT_NEAR(late, 30.f, 1e-3f);
}

}  // namespace
