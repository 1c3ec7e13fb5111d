// Tracks on the headless frame clock: loops and completions, held ends, time set and scaled, mixes,
// queued animations, events across frames and loops, and handlers that change what plays.
#include <gtest/gtest.h>

#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Reads the arm's direction from its world matrix, so parent bones count too. The result lies
// between -180 and 180 degrees: a turn to 190 reads as -170.
float ArmAngle(const Skeleton& s) {
    const Affine2& m = s.bones()[2].world;
    return std::atan2(m.b, m.a) * kRad2Deg;
}

class AnimationStateTest : public ::testing::Test {
protected:
    // The reset before and after keeps objects and clock state of one test out of the next. The
    // handlers capture the fixture, so the figure must not go on updating once the fixture is
    // gone.
    void SetUp() override {
        Runtime::Reset();
        figure = GameObject::Create("figure")->AddComponent<WorldSkeleton>();
        ASSERT_TRUE(figure->SetRig("test_figure"));
        state = figure->state();
        // All four handlers write to one log, so tests can check the order across kinds of
        // notification. A test that assigns its own handler replaces the logging one and has to
        // push its own lines.
        state->onComplete = [this](TrackEntry& e) { log.push_back("complete " + e.name()); };
        state->onStart = [this](TrackEntry& e) { log.push_back("start " + e.name()); };
        state->onEnd = [this](TrackEntry& e) { log.push_back("end " + e.name()); };
        state->onEvent = [this](TrackEntry&, const AnimationEvent& ev) { log.push_back("event " + ev.name); };
    }
    void TearDown() override { Runtime::Reset(); }
    // Converts to whole frames at 60 per second, rounded to the nearest: 0.25 s is 15 frames.
    static void Seconds(float s) { Runtime::StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // Not owned by the fixture; a test that destroys the figure must not use these pointers
    // afterwards.
    WorldSkeleton* figure = nullptr;
    AnimationState* state = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, ALoopCompletesEachPassAndAOnceAnimationHoldsItsEnd) {
    state->SetAnimation(0, "wave", true);
    Seconds(2.5f);
    EXPECT_EQ(Count("complete wave"), 2);
    // The wave turns the arm 90 degrees over its one-second pass, so 2.5 s is two completions and
    // half of 90.
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 45, 1.f);  // halfway through the third pass

    state->SetAnimation(0, "spin", false);
    Seconds(3);
    // Holding the end for the rest of the three seconds must not raise further completions.
    EXPECT_EQ(Count("complete spin"), 1);
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), -170, 0.5f);  // the last key, held
    EXPECT_EQ(Count("end wave"), 1);
}

TEST_F(AnimationStateTest, TimeSetAndResumedGoesOnFromThere) {
    TrackEntry* entry = state->SetAnimation(0, "wave", true);
    Seconds(0.2f);
    entry->SetTrackTime(0.8f);  // past the event at 0.75: skipped, not raised
    // Six frames on from 0.8 s is 0.9 s, where the wave stands at 0.9 * 90 = 81 degrees.
    Seconds(0.1f);
    EXPECT_NEAR(entry->trackTime(), 0.9f, 0.01f);
    EXPECT_EQ(Count("event down"), 0);
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 81, 1.f);
}

// The three scales multiply, so a zero in any one stops the track. With a track scale of 2, a
// quarter second advances it by 0.5 s.
TEST_F(AnimationStateTest, TrackAndGameTimeScalesOfZeroFreeze) {
    struct Case {
        const char* what;
        float trackScale, stateScale, gameScale;
        bool moves;
    };
    const Case cases[] = {{"all 1", 1, 1, 1, true},
                          {"track 0", 0, 1, 1, false},
                          {"state 0", 1, 0, 1, false},
                          {"game time 0", 1, 1, 0, false},
                          {"track 2", 2, 1, 1, true}};
    for (const Case& c : cases) {
        TrackEntry* entry = state->SetAnimation(0, "wave", true);
        entry->timeScale = c.trackScale;
        state->timeScale = c.stateScale;
        Time::timeScale = c.gameScale;
        Seconds(0.25f);
        // Only the track scale enters here because the other two are 1 in the rows that move; a
        // moving row with another state or game scale would need them in the product.
        float expected = c.moves ? 0.25f * c.trackScale : 0.f;
        EXPECT_NEAR(entry->trackTime(), expected, 0.01f) << c.what;
        // The state and the game clock are shared by all rows, so their scales are put back before
        // the next one.
        state->timeScale = 1;
        Time::timeScale = 1;
    }
}

TEST_F(AnimationStateTest, HalfwayThroughAMixThePoseLiesBetweenTheTwo) {
    state->SetAnimation(0, "raise", true);  // the arm held at 90
    Runtime::StepFrames(6);
    // The mix is set before spin starts, so that the change from raise to spin uses it.
    state->SetMix("raise", "spin", 0.5f);
    TrackEntry* spin = state->SetAnimation(0, "spin", false);
    Runtime::StepFrames(15);  // a quarter second: halfway through the mix
    // Spin reaches 170 degrees at 0.5 s. At 0.25 s it stands at 85, so the even blend with 90 is
    // 87.5. The formula holds only for the first half second.
    float spinAngle = 170 * spin->trackTime() / 0.5f;
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), (90 + spinAngle) / 2, 0.5f);
    EXPECT_EQ(Count("end raise"), 0);  // still mixing out
    // Fifteen and sixteen frames make 31, one past the half-second mix, so raise has ended by now.
    Runtime::StepFrames(16);
    EXPECT_EQ(Count("end raise"), 1);
    // After 0.5 s spin turns at 40 degrees per second, so at 31 frames the arm is at about 170.7.
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 170 + 40 * (spin->trackTime() - 0.5f), 0.5f);  // spin alone

    // An animation that does not key a bone mixes it back to the set-up pose.
    state->SetAnimation(0, "raise", true);
    Runtime::StepFrames(6);
    state->SetMix("raise", "step", 0.5f);
    state->SetAnimation(0, "step", false);
    Runtime::StepFrames(15);
    // The set-up angle is 0, so halfway from 90 is 45, and the finished mix below leaves 0.
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 45, 0.5f);
    Runtime::StepFrames(16);
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 0, 0.01f);
}

// The delay counts from the end of raise's pass, not from its start: 0.5 + 0.25 puts the change at
// 0.75 s. So raise is still current at 0.7 s, and at 0.8 s wave is 0.05 s in.
TEST_F(AnimationStateTest, QueuedAnimationsFollowAfterAPassAndTheirDelay) {
    state->SetAnimation(0, "raise", false);  // 0.5 s
    state->AddAnimation(0, "wave", true, 0.25f);
    Seconds(0.7f);
    EXPECT_EQ(state->GetCurrent(0)->name(), "raise");
    Seconds(0.1f);
    ASSERT_EQ(state->GetCurrent(0)->name(), "wave");
    EXPECT_NEAR(state->GetCurrent(0)->trackTime(), 0.05f, 0.02f);
    // The old animation's completion and end are both reported before the new one starts.
    EXPECT_EQ(log, (std::vector<std::string>{"start raise", "complete raise", "end raise", "start wave"}));
}

TEST_F(AnimationStateTest, EventsFireOncePerPassAcrossLongFramesAndLoops) {
    state->SetAnimation(0, "wave", true);
    // One frame more than a full pass, so the completion at 1 s is included.
    Runtime::StepFrames(61);
    EXPECT_EQ(log, (std::vector<std::string>{"start wave", "event up", "event down", "complete wave"}));
    log.clear();
    Runtime::Step(0.7);  // one frame from about 1.02 to 1.72 passes the next "up" only
    EXPECT_EQ(log, (std::vector<std::string>{"event up"}));
    log.clear();
    Runtime::Step(0.6);  // to about 2.32: "down", the loop boundary, then "up" again
    // Events passed in a single long frame must come in time order, with the completion between
    // those of the two passes.
    EXPECT_EQ(log, (std::vector<std::string>{"event down", "complete wave", "event up"}));
}

TEST_F(AnimationStateTest, ACompletionHandlerStartingTheNextNeitherSkipsNorDoubles) {
    state->SetAnimation(0, "raise", false);
    // Changes the track from inside its own notification. The line is logged before SetAnimation
    // is called, so a start reported during that call still comes second.
    state->onComplete = [this](TrackEntry& e) {
        log.push_back("complete " + e.name());
        if (e.name() == "raise") state->SetAnimation(0, "wave", true);
    };
    Seconds(2.6f);
    EXPECT_EQ(Count("complete raise"), 1);
    EXPECT_EQ(Count("start wave"), 1);
    EXPECT_EQ(Count("end raise"), 1);
    EXPECT_EQ(Count("complete wave"), 2);  // from 0.5 s: passes end at 1.5 and 2.5
    auto start = std::find(log.begin(), log.end(), "start wave");
    auto complete = std::find(log.begin(), log.end(), "complete raise");
    EXPECT_LT(complete, start);
}

TEST_F(AnimationStateTest, AHandlerDestroyingTheFigureEndsTheUpdateSafely) {
    Ref<GameObject> owner(figure->gameObject());
    state->SetAnimation(0, "wave", true);
    // The first event destroys the figure while the update that raised it is still running. The
    // log belongs to the fixture, so writing to it afterwards does not touch the figure.
    state->onEvent = [&](TrackEntry&, const AnimationEvent& e) {
        if (owner) Destroy(owner.get());
        log.push_back("event " + e.name);
    };
    Runtime::Step(1.0);  // one frame spans both events: the second still reaches a live handler
    Seconds(2);
    EXPECT_FALSE(owner);
    // Two more seconds of a live wave would add four events, so a count of 2 shows that the
    // updates stopped.
    EXPECT_EQ(Count("event up") + Count("event down"), 2);  // nothing after the frame it was destroyed in
}

// An unknown name gives null and leaves the track empty, so callers must check the entry before
// using it.
TEST_F(AnimationStateTest, UnknownAnimationsAreRefused) {
    EXPECT_EQ(state->SetAnimation(0, "moonwalk", true), nullptr);
    EXPECT_EQ(state->AddAnimation(0, "moonwalk", true), nullptr);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
}

}  // namespace
