/*
 * Checks a toggle on its own and then two in a group, both by setting them from code and by
 * tapping them. MakeToggle builds a 100 x 100 image with a check mark inside and appends each
 * notified change to a log that the test owns, so a test can compare the state as well as the
 * order of the listener calls.
 */
#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // The listener copies name, because the reference may be gone by the time it runs, but keeps
    // just a pointer to log, which must therefore outlive any later change of the toggle.
    Toggle* MakeToggle(const std::string& name, float x, std::vector<std::string>* log) {
        GameObject* go = MakeImage(name, canvas, x, 0, 100, 100);
        auto* toggle = go->AddComponent<Toggle>();
        toggle->graphic = MakeImage(name + "Check", go, 20, 20, 60, 60)->GetComponent<Image>();
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.AddListener(
            [log, name](bool on) { log->push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    GameObject* canvas = nullptr;
};

TEST_F(ToggleTest, WithoutNotifyChangesStateButCallsNoListener) {
    std::vector<std::string> log;
    Toggle* sound = MakeToggle("sound", 0, &log);
    Graphic* check = sound->graphic.get();
    EXPECT_FALSE(check->enabled());

    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(check->enabled()) << "the check mark follows";
    EXPECT_TRUE(log.empty());

    sound->SetIsOn(false);
    EXPECT_EQ(log, (std::vector<std::string>{"sound off"}));
    sound->SetIsOn(false);
    EXPECT_EQ(log.size(), 1u) << "no change, no call";

    Tap({50, 50});
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(log.back(), "sound on");
}

TEST_F(ToggleTest, GroupKeepsOneOnAndAllowSwitchOffDecidesTheLast) {
    std::vector<std::string> log;
    Toggle* easy = MakeToggle("easy", 0, &log);
    Toggle* hard = MakeToggle("hard", 200, &log);
    auto* group = canvas->AddComponent<ToggleGroup>();
    easy->SetGroup(group);
    hard->SetGroup(group);
    easy->SetIsOn(true);
    log.clear();

    // The point falls in hard, which spans x 200 to 300. The toggle that gives way reports first,
    // so "easy off" comes before "hard on".
    Tap({250, 50});
    EXPECT_TRUE(hard->isOn());
    EXPECT_FALSE(easy->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"easy off", "hard on"}));

    Tap({250, 50});
    EXPECT_TRUE(hard->isOn()) << "the only one on stays on";

    group->allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(hard->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    easy->SetIsOnWithoutNotify(true);
    log.clear();
    hard->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(easy->isOn()) << "the group still switches the other off";
    EXPECT_TRUE(log.empty()) << "quietly";
}

}  // namespace
}  // namespace engine::testing
