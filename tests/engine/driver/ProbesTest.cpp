/*
 * Checks named probes, values that game code publishes for test scripts, and the two script steps
 * that read them. A script line is parsed, its command is looked up, and the builder found returns
 * a tick function; calling that reads the probe, compares it and says whether the step is running,
 * done or failed. Malformed lines are refused when the step is built, whereas an unknown probe is
 * noticed only when it ticks. Probes, steps and runtime are global, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/driver/ScriptSteps.h"

namespace {

using engine::ProbeOp;
using engine::ProbeValue;

class ProbesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Probes::Clear();
        // Step dereferences the result of ScriptSteps::Find without a check, so the probe commands
        // have to be registered before a test builds one.
        engine::RegisterProbeSteps();
    }
    void TearDown() override {
        engine::Probes::Clear();
        engine::Runtime::Reset();
    }

    // The step a script line builds, or null with `error` set.
    static engine::StepTick Step(const std::string& text, std::string& error) {
        std::string parseError;
        auto lines = engine::ParseScript(text, parseError);
        EXPECT_EQ(parseError, "");
        if (lines.size() != 1) return nullptr;
        return (*engine::ScriptSteps::Find(lines[0].command))(lines[0], error);
    }
};

TEST(ProbeOps, CompareNumbersAndTexts) {
    struct Case {
        ProbeValue value;
        const char* op;
        const char* wanted;
        bool holds;
        bool fails;  // cannot be compared at all
    };
    // Equality has a tolerance: 1.00001 equals 1 but 1.01 does not. Texts can only be equal or
    // different, so ordering "busy" against "aiming" is an error, as is comparing a number with
    // "two".
    const std::vector<Case> cases = {
        {0.2, "<", "0.3333", true, false},
        {0.5, "<", "0.3333", false, false},
        {1.0, "<", "1", false, false},
        {1.0, "<=", "1", true, false},
        {1.00001, "=", "1", true, false},
        {1.01, "=", "1", false, false},
        {3.0, ">=", "3", true, false},
        {2.0, ">=", "3", false, false},
        {3.0, ">", "3", false, false},
        {4.0, ">", "3", true, false},
        {3.0, "!=", "3", false, false},
        {-2.0, "!=", "3", true, false},
        {std::string("aiming"), "=", "aiming", true, false},
        {std::string("busy"), "=", "aiming", false, false},
        {std::string("busy"), "!=", "aiming", true, false},
        {std::string("busy"), "<", "aiming", false, true},
        {2.0, "=", "two", false, true},
        {2.0, "<", "", false, true},
    };
    for (const Case& c : cases) {
        ProbeOp op{};
        ASSERT_TRUE(engine::ParseProbeOp(c.op, op)) << c.op;
        std::string error;
        const std::string label = engine::ProbeText(c.value) + " " + c.op + " " + c.wanted;
        EXPECT_EQ(engine::ProbeHolds(c.value, op, c.wanted, error), c.holds) << label;
        // A comparison that cannot be made also gives false, so `error` is what tells it apart
        // from one that simply does not hold.
        EXPECT_EQ(!error.empty(), c.fails) << label << ": " << error;
    }
    for (const char* bad : {"==", "<>", "", "lt"}) {
        ProbeOp op{};
        EXPECT_FALSE(engine::ParseProbeOp(bad, op)) << bad;
    }
}

TEST_F(ProbesTest, MalformedStepsAreRejectedWithTheirForm) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The operator is one word and "==" is not among those known, so that line gets the same
    // answer as one with missing words. The optional seconds must be a number and not negative.
    const std::vector<Case> cases = {
        {"expect_probe aim", "expect_probe needs NAME OP VALUE"},
        {"expect_probe aim == 1", "expect_probe needs NAME OP VALUE"},
        {"expect_probe aim < 1 2", "expect_probe needs NAME OP VALUE"},
        {"wait_probe aim <", "wait_probe needs NAME OP VALUE [SECONDS]"},
        {"wait_probe aim < 1 soon", "wait_probe needs NAME OP VALUE [SECONDS]"},
        {"wait_probe aim < 1 -1", "wait_probe needs NAME OP VALUE [SECONDS]"},
        {"wait_probe aim < 1 2 3", "wait_probe needs NAME OP VALUE [SECONDS]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Step(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    }
}

TEST_F(ProbesTest, AProbeNobodyPublishesFailsWithItsName) {
    // Both steps build without trouble, because the name is looked up at each tick. The wait fails
    // on its first tick and does not use up its 5 seconds.
    for (const char* line : {"expect_probe score >= 1", "wait_probe score >= 1 5"}) {
        std::string error;
        auto tick = Step(line, error);
        ASSERT_TRUE(tick) << error;
        const engine::StepResult result = tick();
        EXPECT_EQ(result.status, engine::StepResult::Failed) << line;
        EXPECT_EQ(result.message, "no loaded game publishes the probe 'score'") << line;
    }
}

TEST_F(ProbesTest, APublicationEndsWithItsOwner) {
    auto* first = engine::GameObject::Create("First");
    auto* second = engine::GameObject::Create("Second");
    // Both objects publish under one name. The second hides the first without replacing it, which
    // is why 1.0 comes back once its owner is destroyed.
    engine::Probes::Publish(*first, "score", [] { return ProbeValue{1.0}; });
    engine::Probes::Publish(*second, "score", [] { return ProbeValue{2.0}; });
    EXPECT_EQ(engine::Probes::Read("score"), ProbeValue{2.0});  // the later publication wins

    // Destroy takes effect in two stages: the probe stops counting at once, while the object
    // itself remains until FlushDestroyed. The read between the two must already give the first
    // owner's value.
    engine::Destroy(second);
    EXPECT_EQ(engine::Probes::Read("score"), ProbeValue{1.0});  // gone from the moment it is destroyed
    engine::Runtime::FlushDestroyed();
    EXPECT_EQ(engine::Probes::Names(), std::vector<std::string>{"score"});

    engine::DestroyImmediate(first);
    EXPECT_FALSE(engine::Probes::Read("score"));
    EXPECT_TRUE(engine::Probes::Names().empty());
}

TEST_F(ProbesTest, ExpectJudgesOnceAndWaitWaitsUntilItHoldsOrTimesOut) {
    auto* owner = engine::GameObject::Create("Game");
    double aim = 2;
    // The probe captures `aim` by reference, so the test changes what the next tick sees by
    // assigning to it.
    engine::Probes::Publish(*owner, "aim", [&aim] { return ProbeValue{aim}; });
    std::string error;

    auto expect = Step("expect_probe aim < 1", error);
    ASSERT_TRUE(expect) << error;
    EXPECT_EQ(expect().message, "probe 'aim' is 2, wanted < 1");

    auto wait = Step("wait_probe aim < 1 0.5", error);
    ASSERT_TRUE(wait) << error;
    // No frames run here, so the test moves the clock by hand.
    engine::Time::unscaledTime = 10;
    EXPECT_EQ(wait().status, engine::StepResult::Running);
    aim = 0.25;
    EXPECT_EQ(wait().status, engine::StepResult::Done);

    auto late = Step("wait_probe aim > 1 0.5", error);
    ASSERT_TRUE(late) << error;
    EXPECT_EQ(late().status, engine::StepResult::Running);
    // The first tick of `late` was at 10, so exactly 0.5 s has passed. Reaching the limit is
    // enough to time out, and the message gives the last value read.
    engine::Time::unscaledTime = 10.5;
    const engine::StepResult timedOut = late();
    EXPECT_EQ(timedOut.status, engine::StepResult::Failed);
    EXPECT_EQ(timedOut.message, "probe 'aim' is 0.25, wanted > 1 after 0.5 s");

    auto text = Step("wait_probe aim = aiming", error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text().status, engine::StepResult::Failed);  // a number is never a text: no point waiting
}

}  // namespace
