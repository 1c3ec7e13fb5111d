// Cached waits and the helpers that time steps with them.
#include <gtest/gtest.h>

#include "core/helpers/PavlekStringHelper.h"
#include "core/helpers/Yielders.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
// StartRoutine and CoroutineDelayedCall both run on a component, so an empty behaviour is enough
// to carry them.
struct Host : engine::Behaviour {};

class TimedHelpersTest : public ::testing::Test {
protected:
    // The runtime is static state shared by the whole process, so it is reset on both sides of a
    // test.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

// The coroutine keeps `done` as a reference across its suspension, so the caller's bool has to
// outlive the routine.
engine::Routine WaitHalfSecond(bool& done) {
    const engine::WaitForSeconds& wait = Yielders::Get(0.5f);
    co_await wait;
    done = true;
}
}  // namespace

TEST(YieldersTest, WaitsAreSharedByLengthRoundedHalfToEven) {
    EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.504f));
    // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths goes to the even 12. 0.504
    // above is 50.4 hundredths and shares the wait of 50.
    EXPECT_EQ(&Yielders::Get(0.125f), &Yielders::Get(0.12f)) << "0.125 rounds to the even 0.12";
    const engine::WaitForSeconds& longer = Yielders::Get(0.126f);
    EXPECT_NE(&longer, &Yielders::Get(0.12f));
    // The shared wait carries the rounded length, not the requested one: 12.6 hundredths becomes
    // 13, so the caller waits 0.13 s.
    EXPECT_FLOAT_EQ(longer.seconds(), 0.13f);
    EXPECT_FLOAT_EQ(Yielders::Get(0.135f).seconds(), 0.14f);
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
    // 0.5 was already requested at the top of this test, so asking again must find it and leave
    // the count as it is.
    size_t cached = Yielders::CachedCount();
    Yielders::Get(0.5f);
    EXPECT_EQ(Yielders::CachedCount(), cached) << "a repeated wait allocates nothing";
}

TEST_F(TimedHelpersTest, CachedWaitRunsInGameTime) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(WaitHalfSecond(done));
    // The wait outlasts 25 running frames but not 35. The 60 frames at scale 0 in between must add
    // nothing to it, or `done` would be set too early.
    engine::Runtime::StepFrames(25);
    EXPECT_FALSE(done);
    engine::Time::timeScale = 0;
    engine::Runtime::StepFrames(60);
    EXPECT_FALSE(done) << "frozen while the time scale is 0";
    engine::Time::timeScale = 1;
    engine::Runtime::StepFrames(10);
    EXPECT_TRUE(done);
}

TEST_F(TimedHelpersTest, DelayedCallEndsWithItsEntity) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    int calls = 0;
    PavlekStringHelper::CoroutineDelayedCall(host, 0.5f, [&] { ++calls; });
    engine::Runtime::StepFrames(40);
    EXPECT_EQ(calls, 1);

    auto handle = PavlekStringHelper::CoroutineDelayedCall(host, 0.5f, [&] { ++calls; });
    // The handle reports running before any frame has passed. Deactivating the host then drops the
    // call, where a late run would raise the count to 2.
    EXPECT_TRUE(handle.IsRunning());
    host->gameObject()->SetActive(false);
    engine::Runtime::StepFrames(40);
    EXPECT_EQ(calls, 1) << "ended unrun when its object was deactivated";
    // A null host yields a handle that is not running instead of a failure.
    EXPECT_FALSE(PavlekStringHelper::CoroutineDelayedCall(nullptr, 0.1f, [] {}).IsRunning());
}

TEST(PavlekStringHelperTest, TimerTextTable) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // Seconds are cut, not rounded: 75.9 gives 1 minute 15, and 59.99 stays at 00:59. Minutes
    // never carry into hours, so 6000 / 60 shows as three digits.
    for (Case c : {Case{75.9f, "01:15"}, Case{3600, "60:00"}, Case{59.99f, "00:59"}, Case{0, "00:00"},
                   Case{6000, "100:00"}}) {
        EXPECT_EQ(PavlekStringHelper::UpdateTimerDisplay(c.seconds), c.expected) << c.seconds;
    }
}
