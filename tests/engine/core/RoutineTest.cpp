/*
 * Runs coroutines on behaviours and checks the exact frame in which each wait ends, along with the
 * clocks those waits depend on. StartRoutine runs a body at once up to its first suspension, and
 * later frames of 1/60 s resume it. Bodies report through the log, counters or frame numbers
 * passed by reference, so those must outlive the routine. The last tests cover suspension, the
 * wall clock and fixed steps, which follow different clocks.
 */
#include "CoreFixture.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {
struct Host : Behaviour {};

Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }

// Leaves one entry per stage, so the log tells how far a routine got. Each wait is a named local,
// which lives in the coroutine frame while the routine is suspended on it.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    WaitForSeconds half(0.5f);
    co_await half;
    log.push_back("after 0.5");
    auto frame = NextFrame();
    co_await frame;
    log.push_back("next frame");
}

// Writes the frame number only after the wait, so a caller's initial -1 means that it has not
// resumed yet.
Routine WaitGame(float seconds, int64_t& resumedFrame) {
    WaitForSeconds wait(seconds);
    co_await wait;
    resumedFrame = Time::frameCount;
}

Routine WaitReal(float seconds, int64_t& resumedFrame) {
    WaitForSecondsRealtime wait(seconds);
    co_await wait;
    resumedFrame = Time::frameCount;
}
}  // namespace

TEST_F(CoreTest, RoutineRunsToFirstWaitThenOnGameTime) {
    auto* host = MakeHost();
    host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // 29 frames make about 0.483 s, one short of the wait.
    Runtime::StepFrames(29);
    EXPECT_EQ(log.size(), 1u);
    Runtime::StepFrames(1);  // 30 frames of 1/60 s reach 0.5 s
    EXPECT_EQ(log.back(), "after 0.5");
    Runtime::StepFrames(1);
    EXPECT_EQ(log.back(), "next frame");
}

TEST_F(CoreTest, ZeroSecondWaitResumesNextFrame) {
    int64_t resumed = -1;
    MakeHost()->StartRoutine(WaitGame(0, resumed));
    // Even a wait of zero suspends; the body does not run on inside StartRoutine.
    EXPECT_EQ(resumed, -1);
    Runtime::StepFrames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(CoreTest, GameWaitsFreezeAtTimeScaleZeroRealWaitsGoOn) {
    int64_t game = -1, real = -1;
    auto* host = MakeHost();
    host->StartRoutine(WaitGame(0.5f, game));
    host->StartRoutine(WaitReal(0.5f, real));
    Time::timeScale = 0;
    Runtime::StepFrames(60);
    EXPECT_EQ(game, -1);
    // The real wait ends on frame 30 although game time has not moved.
    EXPECT_EQ(real, 30);
    EXPECT_EQ(Time::deltaTime, 0.f);
    Time::timeScale = 1;
    Runtime::StepFrames(30);
    // The 60 frozen frames add nothing to the game wait, so its 30 frames begin after them: 60 +
    // 30 = 90.
    EXPECT_EQ(game, 90);
}

TEST_F(CoreTest, RoutineEndsWithItsOwner) {
    auto* host = MakeHost();
    auto handle = host->StartRoutine(Steps(log));
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Reactivating must not revive the routine; 60 frames would be ample for its next entry.
    host->gameObject()->SetActive(true);
    Runtime::StepFrames(60);
    EXPECT_EQ(log.size(), 1u);

    auto* other = MakeHost("other");
    auto second = other->StartRoutine(Steps(log));
    Destroy(other->gameObject());
    Runtime::StepFrames(60);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(log.size(), 2u);  // only its "begin"
}

TEST_F(CoreTest, StartingOnInactiveObjectDoesNothing) {
    auto* host = MakeHost();
    host->gameObject()->SetActive(false);
    auto handle = host->StartRoutine(Steps(log));
    EXPECT_FALSE(handle.IsRunning());
    // Calling Steps only creates the coroutine. Its body begins in StartRoutine, so a refused
    // start leaves not even "begin".
    EXPECT_TRUE(log.empty());
}

TEST_F(CoreTest, StopHandleAndStopAll) {
    auto* host = MakeHost();
    auto a = host->StartRoutine(Steps(log));
    host->StartRoutine(Steps(log));
    a.Stop();
    EXPECT_FALSE(a.IsRunning());
    // Ends the second routine, whose handle was not kept.
    host->StopAllRoutines();
    Runtime::StepFrames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "begin"}));
    EXPECT_EQ(routines::RunningCount(), 0u);
}

TEST_F(CoreTest, ConditionCheckedAtOnceThenEachFrame) {
    bool flag = true;
    int steps = 0;
    // Takes its state as parameters, which are kept in the coroutine frame. Captures would stay in
    // the lambda object and be lost if that went first.
    auto body = [](bool& f, int& s) -> Routine {
        WaitUntil until([&f] { return f; });
        co_await until;
        ++s;
        // Makes the second condition false, so this time the routine has to suspend.
        f = false;
        WaitUntil again([&f] { return f; });
        co_await again;
        ++s;
    };
    MakeHost()->StartRoutine(body(flag, steps));
    EXPECT_EQ(steps, 1);  // already true: no suspension
    Runtime::StepFrames(5);
    EXPECT_EQ(steps, 1);
    flag = true;
    Runtime::StepFrames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(CoreTest, NestedRoutineAndSharedWaitObject) {
    // Several routines wait on it at once, so the progress of a wait cannot be kept in the object
    // itself.
    static const WaitForSeconds shared(0.1f);  // one wait object used by several routines
    std::vector<int> order;
    auto inner = [](std::vector<int>& o) -> Routine {
        co_await shared;
        o.push_back(1);
    };
    auto outer = [inner](std::vector<int>& o) -> Routine {
        Routine child = inner(o);
        co_await child;
        o.push_back(2);
        co_await shared;
        o.push_back(3);
    };
    auto* host = MakeHost();
    host->StartRoutine(outer(order));
    host->StartRoutine(inner(order));
    Runtime::StepFrames(6);
    // Six frames make 0.1 s. The nested child writes 1, its parent goes on in the same frame with
    // 2, and then the separate routine writes its 1. The parent's second wait takes six more
    // frames before the 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    Runtime::StepFrames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 3}));
}

TEST_F(CoreTest, InvokeAndCancel) {
    int calls = 0;
    auto* host = MakeHost();
    host->Invoke(0.2f, [&] { ++calls; });
    // Adds 100 so that a cancelled call that ran anyway would show as 101 rather than pass for the
    // first one.
    auto cancelled = host->Invoke(0.2f, [&] { calls += 100; });
    cancelled.Stop();
    Runtime::StepFrames(12);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreTest, EndOfFrameWaitResumesAfterRender) {
    Runtime::AddSystem(Phase::Render, [&] { log.push_back("render"); });
    auto body = [](std::vector<std::string>& l) -> Routine {
        WaitForEndOfFrame eof;
        co_await eof;
        l.push_back("eof");
    };
    // Starts the routine from within Update, so the end of frame it waits for is that of the same
    // frame. The flag keeps later frames from starting another.
    struct Starter : Behaviour {
        std::function<void()> go;
        bool once = false;
        void Update() override {
            if (!once) {
                once = true;
                go();
            }
        }
    };
    auto* host = GameObject::Create("h")->AddComponent<Starter>();
    host->go = [&] { host->StartRoutine(body(log)); };
    Runtime::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"render", "eof"}));
}

TEST_F(CoreTest, SuspensionHoldsTimeAndUpdatesAndNotifiesInOrder) {
    auto* go = GameObject::Create("r");
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->tag = "r";
    int overlayFrames = 0;
    Runtime::AddSystem(Phase::Overlay, [&] { ++overlayFrames; });
    Runtime::StepFrames(1);
    log.clear();
    double gameBefore = Time::time, unscaledBefore = Time::unscaledTime, mono = Clock::Monotonic();
    Runtime::SetSuspended(true);
    Runtime::StepFrames(30);
    // Pause is sent once, and 30 suspended frames bring no Update or LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Pause"}));
    EXPECT_EQ(Time::time, gameBefore);
    EXPECT_EQ(Time::unscaledTime, unscaledBefore);
    // The monotonic clock runs on through suspension: 30 / 60 = 0.5 s.
    EXPECT_NEAR(Clock::Monotonic() - mono, 0.5, 1e-9);
    // One frame before the suspension and 30 during it: the overlay phase is still run.
    EXPECT_EQ(overlayFrames, 31);
    Runtime::SetSuspended(false);
    Runtime::StepFrames(1);
    EXPECT_EQ(log[1], "r:Resume");
    EXPECT_EQ(log[2], "r:Update");
}

TEST_F(CoreTest, WallClockFollowsMonotonicFromSetTime) {
    Clock::SetNow(*DateTime::Parse("2026-03-01 23:59:30"));
    // 30 seconds reach midnight and 15 remain, so the date rolls over as well.
    Runtime::StepSeconds(45);
    EXPECT_EQ(Clock::Now().ToString(), "2026-03-02 00:00:15");
    EXPECT_FALSE(DateTime::Parse("2026-13-01 00:00:00"));
    EXPECT_FALSE(DateTime::Parse("yesterday"));
}

TEST_F(CoreTest, FixedStepsFollowGameTime) {
    struct Fixed : Behaviour {
        int count = 0;
        void FixedUpdate() override { ++count; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    Runtime::StepFrames(60);  // one second: 50 fixed steps of 0.02
    // 1 s / 0.02 s = 50; the margin of one allows for rounding in the accumulated time.
    EXPECT_NEAR(f->count, 50, 1);
    int before = f->count;
    Time::timeScale = 0;
    Runtime::StepFrames(60);
    EXPECT_EQ(f->count, before);
}
