// Kill by target and id, targets destroyed under a tween, handles outliving their tween, pools and resets.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using tween_test::FrameWhen;
using tween_test::TweenFixture;
using tween_test::TweenValue;

namespace {

class TweenLifetime : public TweenFixture {};

TEST_F(TweenLifetime, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform* first = GameObject::Create("first")->transform();
    Transform* second = GameObject::Create("second")->transform();
    bool firstCompleted = false, firstKilled = false;
    DOMove(first, {10, 0, 0}, 1.f).OnComplete([&] { firstCompleted = true; }).OnKill([&] {
        firstKilled = true;
    });
    // A second tween on the same target, of another kind, so Kill has to find both and return 2.
    DOScale(first, 2.f, 1.f);
    DOMove(second, {10, 0, 0}, 1.f);
    Frames(30);
    EXPECT_TRUE(Tweens::IsTweening(first));
    EXPECT_EQ(Tweens::Kill(first), 2);
    EXPECT_FALSE(Tweens::IsTweening(first));
    EXPECT_TRUE(Tweens::IsTweening(second));
    EXPECT_TRUE(firstKilled);
    // Enough for the second object to arrive. The first stays at 5, where the kill left it,
    // because a plain kill neither finishes the movement nor reports completion.
    Frames(30);
    EXPECT_FALSE(firstCompleted);
    EXPECT_NEAR(first->position().x, 5.f, 1e-3f);
    EXPECT_EQ(second->position().x, 10.f);
    EXPECT_FALSE(Tweens::IsTweening(second));  // finished and gone
}

TEST_F(TweenLifetime, KillByTargetCanCompleteFirst) {
    Transform* t = GameObject::Create("t")->transform();
    bool completed = false;
    DOMove(t, {4, 0, 0}, 1.f).OnComplete([&] { completed = true; });
    Frames(10);
    // Passing true moves the tween to its end before removing it: x jumps to 4 although only 10 of
    // the 60 frames have played, and OnComplete runs.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t->position().x, 4.f);
}

TEST_F(TweenLifetime, KillByIdMatchesStringAndIntIdsApart) {
    float named = 0, numbered = 0, other = 0;
    // The tweens are killed before their first frame, so those values stay exactly 0. The returned
    // counts show that each id matched one tween and that an unknown id matches none.
    TweenValue(named, 1, 1.f).SetId("panel");
    TweenValue(numbered, 1, 1.f).SetId(7);
    TweenValue(other, 1, 1.f).SetId("other");
    EXPECT_EQ(Tweens::KillById("panel"), 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::KillById("missing"), 0);
    EXPECT_EQ(Tweens::KillById(8), 0);
    Frames(30);
    EXPECT_EQ(named, 0.f);
    EXPECT_EQ(numbered, 0.f);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

// The getter and setter hold a raw pointer to the transform: touching it after destruction would be a
// use-after-free (the sanitizer build reports one).
TEST_F(TweenLifetime, DestroyedTargetKillsTheTweenWithoutCallingIntoIt) {
    GameObject* go = GameObject::Create("mover");
    Transform* t = go->transform();
    int sets = 0, callbacks = 0;
    // Built from To instead of a transform helper so that the test can count the calls to the
    // setter. The first argument is the target whose destruction ends the tween.
    Tween tween = Tweens::To<Vector3>(
                      t, [t] { return t->position(); },
                      [t, &sets](Vector3 p) {
                          ++sets;
                          t->SetPosition(p);
                      },
                      {10, 0, 0}, 1.f)
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; })
                      .OnUpdate([&] { ++callbacks; });
    Frames(10);
    EXPECT_EQ(sets, 10);
    // OnUpdate has been counting up to here. Clearing it makes any later callback visible, OnKill
    // included.
    callbacks = 0;
    Destroy(go);  // pending until the end of the frame: already off limits
    Frames(1);
    EXPECT_EQ(sets, 10);
    Frames(60);
    EXPECT_EQ(sets, 10);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_EQ(callbacks, 0);
}

// Destroys its victim from Update on one chosen frame, which puts the destruction ahead of the
// tweens of that same frame. The fields have to be set before that frame comes.
class DestroysDuringUpdate : public Behaviour {
public:
    GameObject* victim = nullptr;
    int64_t onFrame = 0;
    void Update() override {
        if (Time::frameCount == onFrame) Destroy(victim);
    }
};

TEST_F(TweenLifetime, TargetDestroyedEarlierInTheFrameIsNotTouchedThatFrame) {
    GameObject* victim = GameObject::Create("victim");
    auto* killer = GameObject::Create("killer")->AddComponent<DestroysDuringUpdate>();
    killer->victim = victim;
    killer->onFrame = 5;
    int sets = 0;
    Transform* t = victim->transform();
    Tweens::To<float>(
        t, [] { return 0.f; }, [&sets](float) { ++sets; }, 1, 1.f);
    Frames(10);
    // Frames 1 to 4 reach the setter. On frame 5 Update runs first, so the tween must notice the
    // destroyed target before it writes; a fifth call would mean it checked too late.
    EXPECT_EQ(sets, 4);
}

TEST_F(TweenLifetime, NestedTweenWhoseTargetGoesStaysInertInItsSequence) {
    GameObject* go = GameObject::Create("child target");
    Transform* t = go->transform();
    float other = 0;
    Sequence seq = Tweens::NewSequence();
    // The joined value sets the length of 1 s, so the sequence has to go on for 50 more frames
    // after its other child has lost its target.
    seq.Append(DOMove(t, {1, 0, 0}, 0.5f)).Join(TweenValue(other, 1, 1.f));
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Destroy(go);
    Frames(50);
    EXPECT_EQ(other, 1.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenLifetime, SequenceTargetDestroyedKillsTheWholeSequence) {
    GameObject* owner = GameObject::Create("owner");
    float value = 0;
    bool completed = false;
    Sequence seq = Tweens::NewSequence();
    // The target is set on the sequence and not on the child, so losing it has to stop the child
    // as well.
    seq.Append(TweenValue(value, 1, 1.f)).SetTarget(owner).OnComplete([&] { completed = true; });
    Frames(30);
    Destroy(owner);
    Frames(60);
    // The tolerance of 0.02 leaves room for one more frame of movement, 1/60 or about 0.017,
    // around the destruction.
    EXPECT_NEAR(value, 0.5f, 0.02f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenLifetime, AHandleToARecycledTweenDoesNothing) {
    // With room for a single tween, the second one has to take over the record that the first
    // leaves behind.
    Tweens::SetCapacity(1, 0);
    float first = 0, second = 0;
    bool secondCallback = false;
    Tween old = TweenValue(first, 1, 0.1f);
    Frames(6);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = TweenValue(second, 1, 1.f).OnComplete([&] { secondCallback = true; });
    // Stops the test if the record is not shared, because the calls through the old handle would
    // then prove nothing.
    ASSERT_EQ(old.id().index, fresh.id().index);  // the same pooled record, a new generation
    old.Pause();
    old.Complete();
    old.Kill();
    old.SetLoops(5).SetDelay(3).OnComplete([] { FAIL() << "reached the new tween through an old handle"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    // The first tween took 6 frames and the new one needs 60, so it ends at 66. A pause, loop
    // count or delay that leaked through the old handle would move this frame.
    EXPECT_EQ(FrameWhen([&] { return secondCallback; }), 66);
    EXPECT_EQ(second, 1.f);
}

TEST_F(TweenLifetime, CapacityGrowsWhenExceeded) {
    Tweens::SetCapacity(200, 125);
    EXPECT_GE(Tweens::TweenCapacity(), 200);
    EXPECT_GE(Tweens::SequenceCapacity(), 125);
    // Counted from the real capacity, which may be larger than requested, so that both pools are
    // certain to overflow.
    const int tweens = Tweens::TweenCapacity() + 30, sequences = Tweens::SequenceCapacity() + 5;
    // Both vectors get their full size here and are not resized later, because the tweens keep
    // writing to their elements.
    std::vector<float> values(tweens, 0.f), nested(sequences, 0.f);
    for (auto& v : values) TweenValue(v, 1, 0.5f);
    for (auto& v : nested) Tweens::NewSequence().Append(TweenValue(v, 2, 0.5f));
    // Each nested tween needs a tween record in addition to its sequence record.
    EXPECT_GE(Tweens::TweenCapacity(), tweens + sequences);
    EXPECT_GE(Tweens::SequenceCapacity(), sequences);
    // A sequence and its child count as one; counting the children separately would give tweens +
    // 2 * sequences.
    EXPECT_EQ(Tweens::ActiveCount(), tweens + sequences);
    Frames(30);
    for (float v : values) EXPECT_EQ(v, 1.f);
    for (float v : nested) EXPECT_EQ(v, 2.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Runtime::Reset ends the tweens of that run without a callback (they may point at the test's locals).
TEST_F(TweenLifetime, RuntimeResetDropsEveryTweenSilently) {
    int callbacks = 0;
    float value = 0;
    TweenValue(value, 1, 1.f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    // The delay of 30 frames keeps this callback from firing during the 10 frames before the
    // reset, so any count must come from the reset or from later.
    Tweens::NewSequence().AppendCallback([&] { ++callbacks; }).SetDelay(0.5f);
    Frames(10);
    Runtime::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(callbacks, 0);
    // A new tween after the reset has to run at the normal rate, while those 30 frames also give
    // leftovers of the old run a chance to show.
    float after = 0;
    TweenValue(after, 1, 1.f);
    Frames(30);
    EXPECT_NEAR(after, 0.5f, 1e-4f);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
