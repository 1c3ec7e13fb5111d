// Pause, resume, directions, rewinds, restarts, completion and kill, on a plain float.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tween_test::FrameWhen;
using tween_test::TweenFixture;
using tween_test::TweenValue;

namespace {

// Puts a one-float tween through the playback controls and checks the value together with the
// order of its callbacks. The fixture builds a tween whose callbacks append their names to a
// shared log, so a test acts on the handle, steps frames and compares the log as a whole. A
// derived fixture reuses this for a small table of kill modes. Frame numbers count from the
// runtime reset before each test, at 60 frames a second.
class TweenPlayback : public TweenFixture {
protected:
    float value = 0;
    std::vector<std::string> events;
    // A 1 s tween 0 -> 10 that logs its callbacks (updates only counted).
    Tween Logged(float duration = 1.f) {
        // The tween refers to value and the callbacks capture this, so both rely on the fixture,
        // which outlives the test body and resets the runtime in TearDown while its members still
        // exist.
        return TweenValue(value, 10, duration)
            .OnStart([this] { events.push_back("start"); })
            .OnUpdate([this] { ++updates; })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnRewind([this] { events.push_back("rewind"); })
            .OnKill([this] { events.push_back("kill"); });
    }
    int updates = 0;
    using Events = std::vector<std::string>;
};

TEST_F(TweenPlayback, RunsItsCallbacksInOrderAndDiesAtTheEnd) {
    Tween tween = Logged();
    Frames(60);
    // A single loop still reports its step before complete, and kill comes last because auto-kill
    // is left on.
    EXPECT_EQ(events, (Events{"start", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPlayback, PauseHoldsAndPlayResumesWhereItStood) {
    Tween tween = Logged();
    Frames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-4f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    // 30 frames played, 30 paused and 30 left to play make 90, so the pause adds nothing to the
    // time played.
    EXPECT_EQ(FrameWhen([&] { return !events.empty() && events.back() == "kill"; }), 90);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenPlayback, PlayBackwardsFromTheMiddleRetracesToTheStart) {
    Tween tween = Logged();
    Frames(30);
    tween.PlayBackwards();
    EXPECT_TRUE(tween.IsBackwards());
    Frames(15);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(tween.IsPlaying());
    // Arriving at the start logs rewind rather than step or complete, and the tween stays alive,
    // which is why it can play forwards below without a second start.
    EXPECT_EQ(events, (Events{"start", "rewind"}));
    // Forwards again from the start.
    tween.PlayForward();
    Frames(60);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(events, (Events{"start", "rewind", "step", "complete", "kill"}));
}

TEST_F(TweenPlayback, PlayBackwardsAtTheStartDoesNothing) {
    Tween tween = Logged().SetDelay(0.5f);
    tween.PlayBackwards();
    EXPECT_FALSE(tween.IsPlaying());
    Frames(60);
    EXPECT_EQ(value, 0.f);
    // There is nothing to play back at position zero, so the tween only stops: neither start nor
    // rewind fires, and the delay does not run on.
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenPlayback, SmoothRewindFromTheMiddlePlaysBackWithoutAJump) {
    Tween tween = Logged();
    Frames(36);  // 6
    tween.SmoothRewind();
    float last = value;
    // At 10 / 60 a frame the way back from 6 takes 36 frames. The loop walks 35 of them, leaving
    // one frame's worth for the exact landing after it.
    for (int i = 0; i < 35; ++i) {
        Frames(1);
        EXPECT_LT(value, last);
        EXPECT_GT(last - value, 0.1f);  // a steady walk back, not a jump
        last = value;
    }
    EXPECT_NEAR(value, 10.f / 60.f, 1e-3f);
    Frames(1);
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(events, (Events{"start", "rewind"}));
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenPlayback, SmoothRewindSkipsThePastLoops) {
    Tween tween = Logged().SetLoops(3);
    Frames(90);  // half way through the second loop: 5
    tween.SmoothRewind();
    // Playing everything back would take 90 frames and stop at 180. With the finished first loop
    // skipped only 30 remain, hence 90 + 30.
    EXPECT_EQ(FrameWhen([&] { return !tween.IsPlaying(); }), 120);  // back from 5 in half a loop
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(tween.CompletedLoops(), 0);
}

TEST_F(TweenPlayback, RewindJumpsToTheStartPausedAndRunsTheDelayAgain) {
    Tween tween = Logged().SetDelay(0.5f).SetAutoKill(false);
    Frames(60);
    tween.Rewind();
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(events.back(), "rewind");
    tween.Play();
    // The half-second delay runs again after a rewind, so these 30 frames hold the value at 0 and
    // the next 30 bring it to half way.
    Frames(30);
    EXPECT_EQ(value, 0.f);
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-4f);
}

TEST_F(TweenPlayback, RestartRunsTheDelayAgainButStartsOnlyOnce) {
    Tween tween = Logged().SetDelay(0.5f);
    Frames(60);
    tween.Restart();
    EXPECT_EQ(value, 0.f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(29);
    EXPECT_EQ(value, 0.f);
    // The restart came at frame 60 and is followed by 30 frames of delay and 60 of movement; the
    // 29 frames already stepped are part of those.
    EXPECT_EQ(FrameWhen([&] { return !tween.IsActive(); }), 60 + 90);
    EXPECT_EQ(events, (Events{"start", "step", "complete", "kill"}));

    Tween quick = TweenValue(value, 20, 1.f).SetDelay(0.5f);
    Frames(45);
    // Passing false leaves out the delay. The value started from 10, where the first tween left
    // it, so 30 frames later it is half way to 20, at 15; with the delay it would still be 10.
    quick.Restart(false);
    Frames(30);
    EXPECT_NEAR(value, 15.f, 1e-3f);
}

TEST_F(TweenPlayback, CompleteJumpsToTheEndAndFiresOnce) {
    Tween tween = Logged().SetDelay(1.f).SetLoops(4);
    // No frame is stepped: the jump passes over the delay and all four loops, yet start still
    // fires before step and complete.
    tween.Complete();
    EXPECT_EQ(value, 10.f);
    // One step completion for the jump, not one per skipped loop.
    EXPECT_EQ(events, (Events{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
}

// One way of killing a half-played tween and what it leaves behind. A plain kill keeps the value
// at 5, a completing one first jumps to 10 and logs step and complete ahead of kill.
struct KillCase {
    const char* name;
    bool completeOnKill;
    float expectedValue;
    std::vector<std::string> expectedEvents;
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
};

class TweenKill : public TweenPlayback, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, FiresOnCompleteOnlyWhenAskedTo) {
    const KillCase& c = GetParam();
    Tween tween = Logged();
    Frames(30);
    tween.Kill(c.completeOnKill);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(value, c.expectedValue, 1e-4f);
    EXPECT_EQ(events, c.expectedEvents);
    // Another second of frames shows that the kill is final: the value stays put and the log does
    // not grow.
    Frames(60);
    EXPECT_NEAR(value, c.expectedValue, 1e-4f);
    EXPECT_EQ(events, c.expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Kill, TweenKill,
    ::testing::Values(KillCase{"Plain", false, 5.f, {"start", "kill"}},
                      KillCase{"Completing", true, 10.f, {"start", "step", "complete", "kill"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPlayback, WithoutAutoKillItCanBePlayedBackAndForthAgain) {
    Tween tween = Logged().SetAutoKill(false);
    Frames(60);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    tween.PlayForward();  // already there
    EXPECT_FALSE(tween.IsPlaying());
    tween.PlayBackwards();
    Frames(60);
    EXPECT_EQ(value, 0.f);
    tween.PlayForward();
    Frames(60);
    EXPECT_EQ(value, 10.f);
    // Two forward runs log step and complete twice but start once, and there is no kill because
    // auto-kill is off.
    EXPECT_EQ(events, (Events{"start", "step", "complete", "rewind", "step", "complete"}));
    tween.Restart();
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-4f);
}

TEST_F(TweenPlayback, FromSetsTheStartValueAtOnce) {
    value = 7;
    // From() writes 2 through the setter at once, replacing the 7 before any delay or frame. After
    // 60 frames of delay and 30 of movement the value is 2 + 8 / 2 = 6.
    TweenValue(value, 10, 1.f).From(2.f).SetDelay(1.f);
    EXPECT_EQ(value, 2.f);
    Frames(90);
    EXPECT_NEAR(value, 6.f, 1e-3f);
}

TEST_F(TweenPlayback, RelativeEndCountsFromTheValueAtTheStart) {
    value = 3;
    TweenValue(value, 10, 1.f).SetRelative().SetDelay(0.5f);
    value = 4;  // read when the tween starts, after its delay
    Frames(90);
    // The end is 4 + 10; reading the base when the tween was made would have given 13.
    EXPECT_EQ(value, 14.f);
}

TEST_F(TweenPlayback, CallbacksMayKillOrReplaceTheirOwnTween) {
    // Declared before it is assigned so that the update lambda can capture the handle by reference
    // and kill the tween from inside its own callback.
    Tween tween;
    int updates = 0;
    tween = TweenValue(value, 10, 1.f).OnUpdate([&] {
        if (++updates == 10) tween.Kill();
    });
    Frames(30);
    EXPECT_EQ(updates, 10);
    // The setter has run before the update callback, so the value keeps its tenth step, 10 * 10 /
    // 60.
    EXPECT_NEAR(value, 10.f / 6.f, 1e-3f);

    int first = 0, second = 0;
    Tween reused = TweenValue(value, 0, 0.5f).SetAutoKill(false);
    // The lambda holds its own copy of the handle, and mutable lets it call OnComplete() on that
    // copy. Both handles name the same tween, so the callback replaces itself while running: the
    // first end counts in first, the one after Restart() in second.
    reused.OnComplete([&, reused]() mutable {
        ++first;
        reused.OnComplete([&] { ++second; });
    });
    Frames(30);
    reused.Restart();
    Frames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenPlayback, DefaultEaseAppliesToTweensMadeAfterwards) {
    float eased = 0, linear = 0;
    // The default is global and is taken up when a tween is made, so it has to be set before the
    // two below. At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, while the explicit linear ease
    // overrides it.
    Tweens::SetDefaultEase(Ease::OutQuad);
    TweenValue(eased, 1, 1.f);
    TweenValue(linear, 1, 1.f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(eased, 0.75f, 1e-3f);
    EXPECT_NEAR(linear, 0.5f, 1e-3f);
}

}  // namespace
