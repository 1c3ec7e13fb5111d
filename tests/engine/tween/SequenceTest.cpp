// Sequences: placement on the timeline, callbacks, intervals, loops, backwards play and nesting.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tween_test::FrameWhen;
using tween_test::TweenFixture;
using tween_test::TweenValue;

namespace {

// GoogleTest builds a new fixture object for each test, so these values start at 0 every time and
// outlive the handles declared in a test body.
class SequenceTest : public TweenFixture {
protected:
    float a = 0, b = 0, c = 0, d = 0;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(TweenValue(a, 1, 1.f))            // 0 .. 1
        .Join(TweenValue(b, 1, 0.5f))            // 0 .. 0.5
        .Append(TweenValue(c, 1, 1.f))           // 1 .. 2
        .Insert(0.25f, TweenValue(d, 1, 0.5f));  // 0.25 .. 0.75
    EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
    // Sixty frames make one second, so this stops at 0.5 s: a is halfway, b has just ended, d has
    // run 0.25 of its 0.5 s and c is not due yet.
    Frames(30);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.f);
    EXPECT_NEAR(d, 0.5f, 1e-4f);
    EXPECT_EQ(c, 0.f);
    // At exactly 1 s a ends and c begins, so c must still read 0. Finished values are compared
    // exactly because a tween has to land on its end value.
    Frames(30);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(d, 1.f);
    EXPECT_EQ(c, 0.f);
    Frames(30);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    // FrameWhen gives the frame count of the whole run, not the frames it stepped itself: 90 are
    // already played and 30 more bring the 2 s timeline to 120.
    EXPECT_EQ(FrameWhen([&] { return !seq.IsActive(); }), 120);
    EXPECT_EQ(c, 1.f);
}

TEST_F(SequenceTest, JoinFollowsTheLastInsertedTween) {
    Sequence seq = Tweens::NewSequence();
    // Join takes the start time of the tween added last, even when that one was inserted. So c
    // runs with b from 1 s to 1.5 s; had it joined a, it would already read 1 at 1.25 s.
    seq.Append(TweenValue(a, 1, 0.5f)).Insert(1.f, TweenValue(b, 1, 0.5f)).Join(TweenValue(c, 1, 0.5f));
    Frames(75);  // 1.25 s
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, CallbacksFireOnceEachOnTheirFrame) {
    // Pairing each name with its frame lets one comparison check the order, the timing and that
    // nothing fires twice.
    std::vector<std::pair<std::string, int64_t>> fired;
    auto log = [&](const char* name) {
        // The name is captured by copy because the parameter is gone once the outer lambda
        // returns, long before the callback runs.
        return [&fired, name] { fired.push_back({name, Time::frameCount}); };
    };
    Sequence seq = Tweens::NewSequence();
    seq.InsertCallback(0, log("zero"))
        .Append(TweenValue(a, 1, 0.5f))
        .AppendCallback(log("between"))
        .Append(TweenValue(b, 1, 0.5f))
        .InsertCallback(0.25f, log("quarter"))
        .AppendCallback(log("end"))
        .OnComplete(log("complete"));
    // Runs for twice the length of the sequence, so a callback that fired again after the end
    // would show up as an extra entry.
    Frames(120);
    using Fired = std::vector<std::pair<std::string, int64_t>>;
    // Times become frames at 60 per second: 0.25 s is 15, 0.5 s is 30. A callback at 0 waits for
    // the first played frame, and a callback at the very end fires before OnComplete on the same
    // frame.
    EXPECT_EQ(fired, (Fired{{"zero", 1}, {"quarter", 15}, {"between", 30}, {"end", 60}, {"complete", 60}}));
}

TEST_F(SequenceTest, ALongStepOverSeveralCallbacksFiresEachOnce) {
    int first = 0, second = 0, third = 0;
    Sequence seq = Tweens::NewSequence();
    seq.InsertCallback(0.1f, [&] { ++first; })
        .InsertCallback(0.2f, [&] { ++second; })
        .InsertCallback(0.9f, [&] { ++third; })
        .Insert(0, TweenValue(a, 1, 1.f));
    // One step of 0.5 s jumps over 0.1 and 0.2 but not 0.9. The next step goes from 0.5 to 1.2,
    // past the end at 1, and a must still stop at 1.
    Runtime::Step(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
    Runtime::Step(0.7);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(a, 1.f);
    Frames(10);
    EXPECT_EQ(first + second + third, 3);
}

TEST_F(SequenceTest, IntervalsMoveWhatComesAfter) {
    Sequence seq = Tweens::NewSequence();
    // Prepending shifts what is already placed: the tween stood at 0.5 s to 1 s and moves to 0.75
    // s to 1.25 s.
    seq.AppendInterval(0.5f).Append(TweenValue(a, 1, 0.5f)).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Frames(45);  // 0.75 s: a starts now
    EXPECT_EQ(a, 0.f);
    Frames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, NestedTweenDelayCountsOnTheTimeline) {
    Sequence seq = Tweens::NewSequence();
    // The delay takes up room on the timeline: a waits until 0.5 s and runs to 1 s, and only then
    // does b start.
    seq.Append(TweenValue(a, 1, 0.5f).SetDelay(0.5f)).Append(TweenValue(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Frames(30);
    EXPECT_EQ(a, 0.f);
    Frames(30);
    EXPECT_EQ(a, 1.f);
    Frames(15);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    int halfway = 0, childCompletes = 0, steps = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(TweenValue(a, 1, 0.5f).OnComplete([&] { ++childCompletes; }))
        .AppendCallback([&] { ++halfway; })
        .Append(TweenValue(b, 1, 0.5f))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    // At 1.25 s one loop of 1 s is over. b reading 0 again shows that a new loop puts later
    // children back to their start, and the callback at 0.5 s is not yet due a second time.
    Frames(75);  // second loop, 0.25 s in
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.f);
    EXPECT_EQ(halfway, 1);
    Frames(45);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(halfway, 2);
    EXPECT_EQ(childCompletes, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBack) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(TweenValue(a, 1, 0.5f)).Append(TweenValue(b, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // The second loop runs from 1 s back to 0, so after 1.25 s the position is 1 - 0.25 = 0.75: b
    // is half undone and a is still complete.
    Frames(75);  // back at 0.75 on the timeline
    EXPECT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Frames(30);  // 0.25
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.f);
    Frames(15);
    EXPECT_EQ(a, 0.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PlaysBackwardsWithCallbacksAndRewindsToTheStart) {
    int middle = 0;
    bool rewound = false;
    Sequence seq = Tweens::NewSequence();
    seq.Append(TweenValue(a, 1, 0.5f))
        .AppendCallback([&] { ++middle; })
        .Append(TweenValue(b, 1, 0.5f))
        .SetAutoKill(false)
        .OnRewind([&] { rewound = true; });
    // Plays exactly to the end. With auto kill off the sequence outlives its completion, which
    // PlayBackwards below depends on.
    Frames(60);
    EXPECT_EQ(middle, 1);
    seq.PlayBackwards();
    Frames(15);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_EQ(a, 1.f);
    Frames(30);
    EXPECT_EQ(b, 0.f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(middle, 2);  // passed again on the way back
    Frames(15);
    EXPECT_EQ(a, 0.f);
    EXPECT_TRUE(rewound);
    EXPECT_FALSE(seq.IsPlaying());
}

TEST_F(SequenceTest, SmoothRewindFromTheMiddleReturnsEveryChild) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(TweenValue(a, 1, 0.5f)).Append(TweenValue(b, 1, 0.5f));
    Frames(45);
    seq.SmoothRewind();
    // Rewinding takes as long as was played: 45 frames forward and 45 back make 90. b is undone
    // first, then a, which had already finished.
    EXPECT_EQ(FrameWhen([&] { return !seq.IsPlaying(); }), 90);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 0.f);
}

TEST_F(SequenceTest, SequencesNest) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(TweenValue(b, 1, 0.5f)).Append(TweenValue(c, 1, 0.5f));
    Sequence outer = Tweens::NewSequence();
    // The inner sequence takes up its full 1 s from 0.5 s on, so b runs from 0.5 s to 1 s and c
    // from 1 s to 1.5 s.
    outer.Append(TweenValue(a, 1, 0.5f)).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Frames(45);
    EXPECT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_EQ(c, 0.f);
    Frames(30);
    EXPECT_EQ(b, 1.f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(c, 1.f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenByTheirSequenceOnly) {
    Tween child = TweenValue(a, 1, 1.f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(child);
    // Once appended, the child ignores its own handle. Any of these calls getting through would
    // change the result: a would stand at 0 or the child would be gone.
    child.Pause();
    child.Kill();
    child.SetLoops(5);
    Frames(30);
    EXPECT_TRUE(child.IsActive());
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Frames(30);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
    Tween started = TweenValue(a, 1, 1.f);
    Frames(1);
    Tween endless = TweenValue(b, 1, 0.5f).SetLoops(-1);
    Sequence seq = Tweens::NewSequence();
    // The first tween has already played a frame and the last is the sequence itself, so both are
    // refused. The endless one is taken with a single loop, as an infinite child would leave the
    // timeline without an end.
    seq.Append(started).Append(endless).Append(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);  // only the endless one, played once
    Frames(30);
    EXPECT_EQ(b, 1.f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(endless.IsActive());
    EXPECT_TRUE(started.IsActive());  // the refused tween runs on by itself
    EXPECT_NEAR(a, 31 / 60.f, 1e-4f);
}

TEST_F(SequenceTest, CannotChangeOnceStarted) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(TweenValue(a, 1, 0.5f));
    Frames(1);
    // One played frame fixes the timeline, so both calls are ignored; otherwise the duration would
    // grow to 2 s.
    seq.Append(TweenValue(b, 1, 0.5f)).AppendInterval(1.f);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
}

TEST_F(SequenceTest, EmptySequenceWithACallbackCompletesAtOnce) {
    int calls = 0;
    bool completed = false;
    Sequence seq = Tweens::NewSequence();
    // There is no tween here, so the length is zero. Both callbacks still have to wait for the
    // first frame, and the extra frames below check that the callback does not repeat.
    seq.AppendCallback([&] { ++calls; }).OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
