// The shared pause: each owner takes and releases its own hold; the game runs only when none is taken.
#include <memory>

#include "CoreFixture.h"
#include "engine/core/PauseHold.h"

using namespace engine;

namespace {
// Owns its hold as a plain member, so destroying the component destroys the hold and thereby
// releases it.
struct Holder : Behaviour {
    PauseHold hold;
};
}  // namespace

TEST_F(CoreTest, TheGameRunsOnlyWhileNoHoldIsTaken) {
    struct Step {
        const char* what;
        int owner;  // 0 or 1
        bool take;
        float expectedScale;
    };
    const Step steps[] = {
        {"a takes", 0, true, 0},           {"a takes again", 0, true, 0},
        {"b takes", 1, true, 0},           {"a releases", 0, false, 0},
        {"a releases again", 0, false, 0}, {"b releases: none left", 1, false, 1},
        {"b releases again", 1, false, 1},
    };
    // The holds keep their state from step to step, so the rows of the table depend on their
    // order.
    PauseHold holds[2];
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // One hold is enough to pause: after "a releases" the scale stays 0 because of b, and it
        // returns to 1 only when b lets go.
        step.take ? holds[step.owner].Take() : holds[step.owner].Release();
        Runtime::StepFrames(1);
        EXPECT_EQ(Time::timeScale, step.expectedScale);
        EXPECT_EQ(PauseHold::AnyTaken(), step.expectedScale == 0);
    }
}

TEST_F(CoreTest, AWriteToTheTimeScaleDoesNotResumeAPauseSomeoneHolds) {
    PauseHold tea;
    tea.Take();
    Time::timeScale = 1;  // someone resuming by hand
    const double before = Time::time;
    Runtime::StepFrames(30);
    // Exact equality shows that the hold is applied again before the first frame advances time,
    // not after it.
    EXPECT_EQ(Time::time, before);
    EXPECT_EQ(Time::timeScale, 0);
    tea.Release();
    Runtime::StepFrames(30);
    // All 30 frames of 1/60 s count, so game time moves from the first frame after the release.
    EXPECT_NEAR(Time::time - before, 0.5, 1e-6);
}

TEST_F(CoreTest, AHoldGoesWithItsOwner) {
    auto* holder = GameObject::Create("menu")->AddComponent<Holder>();
    holder->hold.Take();
    Runtime::StepFrames(1);
    EXPECT_EQ(Time::timeScale, 0);
    Destroy(holder->gameObject());
    Runtime::StepFrames(2);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(PauseHold::AnyTaken());
}

TEST_F(CoreTest, AResetForgetsEveryHoldAndALaterReleaseChangesNothing) {
    auto early = std::make_unique<PauseHold>();
    early->Take();
    PauseHold::ResetAll();
    Time::timeScale = 1;
    PauseHold now;
    now.Take();
    // Destroying the hold releases it. Its take was forgotten by the reset, so this must not be
    // counted against the one taken since.
    early.reset();  // released after the reset: the new hold stays
    Runtime::StepFrames(1);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(PauseHold::Count(), 1);
    now.Release();
    // Releasing the last hold restores the scale at once, with no frame in between.
    EXPECT_EQ(Time::timeScale, 1);
}
