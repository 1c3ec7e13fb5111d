// Animator state machines on the headless frame clock: transitions, play and query, blends, freezing,
// clip events on every loop, and a skeleton posed by the animator's states.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// A clip scaling its object's x to `scaleX` (from 1) over `duration`, with optional events.
std::shared_ptr<const AnimationClip> ScaleClip(float scaleX, float duration, bool loop,
                                               std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = duration;
    clip->loop = loop;
    ClipCurve curve;
    curve.property = ClipProperty::Scale;
    // Both keys hold the same value, so the scale is constant for the whole clip and a test can
    // read the state from the pose without caring how far the clip has played.
    curve.keys = {{0, {scaleX, 1, 0, 0}, {}, {}}, {duration, {scaleX, 1, 0, 0}, {}, {}}};
    clip->curves.push_back(curve);
    clip->events = std::move(events);
    return clip;
}

// Wraps one clip in a state with a single motion. The motion has its own loop flag beside the
// clip's, so a one-shot state such as Jump passes false to both. The empty middle field is where
// the skeleton tests below put an animation name instead of a clip.
AnimatorState ClipState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                        bool loop = true) {
    AnimatorState s;
    s.name = name;
    s.motions.push_back({std::move(clip), {}, loop});
    return s;
}

// The threshold matters for Greater and Less; If and IfNot conditions leave it at 0.
AnimatorCondition When(const std::string& parameter, AnimatorCondition::Mode mode, float threshold = 0) {
    return {parameter, mode, threshold};
}

// Idle <-> Run on a bool; Idle -> Walk above a speed; any state -> Jump on a trigger; Jump -> Idle at
// its end. Each state's clip sets a distinct scale, so the pose tells the state.
std::shared_ptr<AnimatorController> Locomotion() {
    using Mode = AnimatorCondition::Mode;
    auto c = std::make_shared<AnimatorController>();
    // Bool and trigger start at 0, which reads as unset, and speed starts below the Walk
    // threshold, so a fresh animator stays in Idle.
    c->parameters = {{"isRun", AnimatorParameterType::Bool, 0},
                     {"speed", AnimatorParameterType::Float, 0},
                     {"Jump", AnimatorParameterType::Trigger, 0}};
    // The transitions below refer to these states by position: 0 Idle, 1 Run, 2 Walk, 3 Jump.
    // Reordering the list without renumbering them would rewire the machine.
    c->states = {ClipState("Idle", ScaleClip(1, 1, true)), ClipState("Run", ScaleClip(2, 0.5f, true)),
                 ClipState("Walk", ScaleClip(3, 1, true)),
                 ClipState("Jump", ScaleClip(4, 0.5f, false), false)};
    // Each row is from, to and conditions, then optionally whether an exit time applies and its
    // value. A from of -1 means any state. The last row has no conditions and leaves at normalised
    // time 1, which is 0.5 s or 30 frames into Jump.
    c->transitions = {
        {0, 1, {When("isRun", Mode::If)}},
        {1, 0, {When("isRun", Mode::IfNot)}},
        {0, 2, {When("speed", Mode::Greater, 0.5f)}},
        {2, 0, {When("speed", Mode::Less, 0.5f)}},
        {-1, 3, {When("Jump", Mode::If)}},
        {3, 0, {}, true, 1.f},
    };
    return c;
}

// Gives each test a fresh runtime and one animator already running the locomotion controller.
// Tests that need another machine replace the controller. The animator pointer is borrowed from
// its GameObject and must not be deleted here.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the object is created, so nothing left over from another test shares
        // the runtime with it.
        Runtime::Reset();
        animator = GameObject::Create("hero")->AddComponent<Animator>();
        animator->SetController(Locomotion());
    }
    void TearDown() override { Runtime::Reset(); }
    float ScaleX() const { return animator->transform()->localScale().x; }
    Animator* animator = nullptr;
};

// The steps share one animator, so each begins with the state and parameters the previous one
// left. Their order is part of the test: speed is still 0.6 when Jump is triggered, for example.
TEST_F(AnimatorTest, TransitionsOnBoolsFloatsTriggersAndExitTime) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    };
    const Step steps[] = {
        {"starts in the default state", [](Animator&) {}, 2, "Idle"},
        {"a bool", [](Animator& a) { a.SetBool("isRun", true); }, 2, "Run"},
        {"the bool back", [](Animator& a) { a.SetBool("isRun", false); }, 2, "Idle"},
        {"a float at the threshold is not above it", [](Animator& a) { a.SetFloat("speed", 0.5f); }, 2,
         "Idle"},
        {"a float above it", [](Animator& a) { a.SetFloat("speed", 0.6f); }, 2, "Walk"},
        {"a trigger from any state", [](Animator& a) { a.SetTrigger("Jump"); }, 2, "Jump"},
        {"no re-entry into itself", [](Animator& a) { a.SetTrigger("Jump"); }, 10, "Jump"},
    };
    for (const Step& s : steps) {
        s.act(*animator);
        Runtime::StepFrames(s.frames);
        EXPECT_EQ(animator->CurrentStateName(), s.state) << s.what;
    }
    // About 12 frames have run since Jump began, which is 0.2 s of a 0.5 s clip, or 0.4. Had the
    // second trigger restarted it, at most 10 frames would have counted, giving 0.33, so 0.35
    // separates the two outcomes.
    EXPECT_GT(animator->NormalizedTime(), 0.35f);  // the jump went on instead of starting again
    // Nothing took the second trigger: it waits, and sends Idle straight back into Jump once, as
    // soon as the exit time brings the animator there.
    EXPECT_TRUE(animator->GetBool("Jump"));
    // Speed is still 0.6 from the Walk step; left there, Idle would go on to Walk and the last
    // check would fail.
    animator->SetFloat("speed", 0);
    // The first jump has about 18 of its 30 frames left, so 20 more carry the animator through
    // Idle and into the second jump.
    Runtime::StepFrames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    // The state name alone cannot tell the second jump from the first; the spent trigger can.
    EXPECT_FALSE(animator->GetBool("Jump"));
    // 40 frames outlast the 30 of the second jump, and no trigger is left to start a third.
    Runtime::StepFrames(40);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TheTriggerIsConsumedByTheTransitionThatTakesIt) {
    animator->SetTrigger("Jump");
    Runtime::StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
    // 40 frames are 0.67 s, past the end of the 0.5 s clip. A trigger that stayed set would have
    // sent Idle into Jump again.
    Runtime::StepFrames(40);  // back to Idle at the end of Jump, and no second jump
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(ScaleX(), 1, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->SetBool("isRun", true);  // so that Run stays
    // Play takes effect at once: the state and time are checked below before a frame has run.
    EXPECT_TRUE(animator->Play("Run", 0.5f));
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    Runtime::StepFrames(15);  // a quarter second of a half-second clip
    // 0.25 s of a 0.5 s clip adds 0.5 to the starting 0.5. The time reads 1.0 here rather than
    // wrapping to 0, although the state loops.
    EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 0.01f);
    // An unknown state name is reported by the return value and leaves the current state alone.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(animator->IsInState("Run"));
}

// Checks the weights on their own first, then the same values through a controller, where the pose
// must be the weighted sum of both clips.
TEST_F(AnimatorTest, ABlendWeighsItsTwoClipsByTheParameter) {
    struct Case {
        float value;
        float low, high;
        float scaleX;
    };
    // In the middle case each clip weighs 0.5, so the scale is 0.5 * 1 + 0.5 * 3 = 2. At either
    // end one clip has the full weight.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{0.5f, 0.5f, 0.5f, 2}, Case{1, 0, 1, 3}}) {
        std::vector<float> w = Animator::BlendWeights({0, 1}, c.value);
        EXPECT_FLOAT_EQ(w[0], c.low) << c.value;
        EXPECT_FLOAT_EQ(w[1], c.high) << c.value;
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Blend", AnimatorParameterType::Float, 0}};
        AnimatorState blend;
        blend.name = "Move";
        blend.blendParameter = "Blend";
        blend.thresholds = {0, 1};
        // Motions pair with thresholds by position: scale 1 belongs to threshold 0 and scale 3 to
        // threshold 1.
        blend.motions = {{ScaleClip(1, 1, true), {}, true}, {ScaleClip(3, 1, true), {}, true}};
        controller->states = {blend};
        animator->SetController(controller);
        // Set after SetController, because the Blend parameter is declared by this controller and
        // not by the fixture's.
        animator->SetFloat("Blend", c.value);
        Runtime::StepFrames(1);
        EXPECT_NEAR(ScaleX(), c.scaleX, 1e-4f) << c.value;
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    animator->SetBool("isRun", true);
    Runtime::StepFrames(2);
    EXPECT_NEAR(ScaleX(), 2, 1e-4f);
    animator->SetEnabled(false);
    // A running animator would now return to Idle, so staying in Run shows that transitions are
    // frozen as well as the pose.
    animator->SetBool("isRun", false);
    // Neither Run (2) nor Idle (1) writes 7, so finding it later proves that the animator did not
    // touch the transform.
    animator->transform()->SetLocalScale({7, 1, 1});
    Runtime::StepFrames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_NEAR(ScaleX(), 7, 1e-4f);
    // Nor does it run on an inactive object.
    animator->SetEnabled(true);
    // No frame runs between enabling the animator and deactivating its object. With isRun still
    // false, a single update would have moved it to Idle.
    animator->gameObject()->SetActive(false);
    Runtime::StepFrames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, AClipEventFiresOnEveryLoopOfALoopingState) {
    AnimationEvent shot;
    // Halfway through the 0.5 s clip, clear of the loop point, so each pass crosses it once.
    shot.time = 0.25f;
    shot.name = "Shot";
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {ClipState("Fire", ScaleClip(1, 0.5f, true, {shot}))};
    animator->SetController(controller);
    int shots = 0;
    animator->SetEventHandler("Shot", [&](const AnimationEvent&) { ++shots; });
    Runtime::StepFrames(120);  // two seconds: four passes
    EXPECT_EQ(shots, 4);
    // The argument is in seconds. The frame runs from 2.0 s to 3.0 s and crosses the event at 2.25
    // s and 2.75 s.
    Runtime::Step(1.0);  // one long frame spanning two passes still fires twice
    EXPECT_EQ(shots, 6);
}

// States whose motion has a null clip and an animation name drive the WorldSkeleton on the same
// object. The transition's duration and the state's speed must arrive on the skeleton's track
// entry.
TEST_F(AnimatorTest, ASkeletonTakesItsAnimationsFromTheStatesWithMixes) {
    auto* figure = animator->gameObject()->AddComponent<WorldSkeleton>();
    ASSERT_TRUE(figure->SetRig("test_figure"));
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"isUp", AnimatorParameterType::Bool, 0}};
    AnimatorState wave, raise;
    wave.name = "Wave";
    wave.motions = {{nullptr, "wave", true}};
    raise.name = "Raise";
    raise.motions = {{nullptr, "raise", true}};
    raise.speed = 2;
    controller->states = {wave, raise};
    // The last three fields are no exit time, its unused value, and a transition lasting 0.25 s,
    // which is checked below as the mix duration.
    controller->transitions = {{0, 1, {When("isUp", AnimatorCondition::Mode::If)}, false, 1, 0.25f}};
    animator->SetController(controller);
    // SetController starts the first state's animation immediately, with no frame in between.
    EXPECT_EQ(figure->state()->GetCurrent(0)->name(), "wave");
    animator->SetBool("isUp", true);
    Runtime::StepFrames(2);
    TrackEntry* entry = figure->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name(), "raise");
    EXPECT_FLOAT_EQ(entry->mixDuration, 0.25f);
    EXPECT_FLOAT_EQ(entry->timeScale, 2);
}

TEST_F(AnimatorTest, ASkeletonStateStartsItsAnimationAtTheCycleOffset) {
    auto* figure = animator->gameObject()->AddComponent<WorldSkeleton>();
    ASSERT_TRUE(figure->SetRig("test_figure"));
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"offset", AnimatorParameterType::Float, 0},
                              {"go", AnimatorParameterType::Trigger, 0}};
    AnimatorState rest, wave;
    rest.name = "Rest";
    // Rest plays a different animation, so the name found on the track later proves that Wave was
    // entered.
    rest.motions = {{nullptr, "raise", true}};
    wave.name = "Wave";
    wave.motions = {{nullptr, "wave", true}};  // one second long
    // Names the float parameter that says where in its cycle the state begins, as a fraction of
    // the animation's length.
    wave.cycleOffsetParameter = "offset";
    controller->states = {rest, wave};
    controller->transitions = {{0, 1, {When("go", AnimatorCondition::Mode::If)}, false, 1, 0}};
    animator->SetController(controller);
    // The offset is set before the trigger so that it is in place when Wave is entered.
    animator->SetFloat("offset", 0.25f);
    animator->SetTrigger("go");
    Runtime::StepFrames(1);
    TrackEntry* entry = figure->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name(), "wave");
    // The tolerance of 0.02 leaves room for the one frame stepped, about 0.017 s.
    EXPECT_NEAR(entry->trackTime(), 0.25f, 0.02f) << "a quarter of the way into its one second";
}

TEST(AnimatorControllerTest, ControllersFromDataAreCheckedByFileAndField) {
    // The JSON is passed in directly; the path is there to be quoted in error messages.
    auto good = ParseAnimatorController(nlohmann::json::parse(R"({
        "parameters": [{"name": "isOpen", "type": "bool"}],
        "defaultState": "Closed",
        "states": [{"name": "Open", "skeleton": "open", "loop": false}, {"name": "Closed", "skeleton": "idle"}],
        "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "isOpen", "mode": "if"}]}]
    })"),
                                        "animators/good.json");
    ASSERT_NE(good, nullptr);
    // The default state is given by name but stored as an index: Closed is second in the list,
    // hence 1.
    EXPECT_EQ(good->defaultState, 1);
    EXPECT_FALSE(good->states[0].motions[0].loop);

    // In order: no states, a default state that does not exist, a transition with neither
    // conditions nor an exit time, a condition on an undeclared parameter, and a clip that cannot
    // be found.
    const char* broken[] = {
        R"({"states": []})",
        R"({"states": [{"name": "A", "skeleton": "a"}], "defaultState": "B"})",
        R"({"states": [{"name": "A", "skeleton": "a"}], "transitions": [{"from": "A", "to": "A"}]})",
        R"({"states": [{"name": "A", "skeleton": "a"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "nope", "mode": "if"}]}]})",
        R"({"states": [{"name": "A", "clip": "no_such_clip"}]})",
    };
    for (const char* json : broken) {
        std::vector<std::string> lines;
        Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(ParseAnimatorController(nlohmann::json::parse(json), "animators/broken.json"), nullptr)
            << json;
        // Detached before the end of the iteration, because the sink holds a reference to the
        // local lines vector.
        Log::SetSink(nullptr);
        bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("animators/broken.json") != std::string::npos;
        });
        EXPECT_TRUE(named) << json;
    }
}

}  // namespace
