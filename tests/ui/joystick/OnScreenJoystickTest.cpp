// The on-screen joystick read through the event system: grab, follow within the radius, release, and
// every way it goes back to zero.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "ui/UiBuild.h"
#include "ui/UiFixture.h"
#include "ui/joystick/OnScreenJoystick.h"

namespace {

using engine::Vector2;

// The stick's base sits at canvas (540, 400) with a radius of 150; a button lies inside the area at
// its right end.
class OnScreenJoystickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* canvas = UiBuild::CanvasRoot("Canvas", 0);
        stick = UiBuild::Joystick(
            "Joystick", canvas->transform(),
            {.anchor = {0.5f, 0}, .size = {1080, 800}, .offset = {0, 400}, .baseDiameter = 300});
        button = UiBuild::LabelledButton("btnShield", stick->transform(),
                                         {.caption = "S", .anchor = {0.9f, 0.5f}, .size = {160, 160}});
        button->onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }
    static void Pointer(Vector2 canvas, bool down) {
        engine::Input::InjectPointer(engine::UISystem::CanvasToScreen(canvas), down);
        Frames(1);
    }
    OnScreenJoystick* stick = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

struct StickCase {
    const char* name;
    Vector2 press, moveTo;              // canvas points
    bool grabs;                         // whether the press takes the stick
    Vector2 value;                      // read while held at moveTo
    void (*before)(OnScreenJoystick&);  // what happens to the stick before the press
};

void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class StickCases : public OnScreenJoystickTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickCases, ReadsThePointerWithinTheBase) {
    const StickCase& c = GetParam();
    if (c.before) c.before(*stick);
    Pointer(c.press, true);
    Pointer(c.moveTo, true);
    EXPECT_EQ(stick->held(), c.grabs);
    EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-3f);
    EXPECT_LE(stick->Direction().Length(), 1.f + 1e-6f);
    if (c.grabs) {
        // The knob is drawn where the value says, within the base.
        Vector2 knob = stick->knob->anchoredPosition();
        EXPECT_NEAR(knob.x, c.value.x * 150, 0.5f);
        EXPECT_NEAR(knob.y, c.value.y * 150, 0.5f);
    }
    Pointer(c.moveTo, false);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->Direction().Length(), 0.f);
    EXPECT_EQ(stick->knob->anchoredPosition().Length(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StickCases,
    ::testing::Values(
        StickCase{"PressInTheArea", {540, 400}, {615, 400}, true, {0.5f, 0}, nullptr},
        // Off the base but in the area still grabs; the value is where the pointer is from the centre.
        StickCase{"PressAwayFromTheBase", {300, 200}, {540, 475}, true, {0, 0.5f}, nullptr},
        // 3-4-5: 500 pixels away along (0.6, 0.8) reads length 1 in that direction.
        StickCase{"DragPastTheRadius", {540, 400}, {840, 800}, true, {0.6f, 0.8f}, nullptr},
        StickCase{"PressOverAButtonInTheArea", {1080 * 0.9f, 400}, {540, 400}, false, {0, 0}, nullptr},
        StickCase{"Disabled",
                  {540, 400},
                  {615, 400},
                  false,
                  {0, 0},
                  [](OnScreenJoystick& s) { s.SetInteractable(false); }},
        StickCase{
            "Hidden", {540, 400}, {615, 400}, false, {0, 0}, [](OnScreenJoystick& s) { s.Show(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnScreenJoystickTest, ThePressOverTheButtonClicksIt) {
    Pointer({1080 * 0.9f, 400}, true);
    Pointer({1080 * 0.9f, 400}, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(stick->held());
}

struct ZeroCase {
    const char* name;
    void (*act)(OnScreenJoystick&);
};

class GoesToZero : public OnScreenJoystickTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(GoesToZero, WhileHeldAndReadsZeroAfterwards) {
    Pointer({540, 400}, true);
    Pointer({540, 300}, true);
    ASSERT_NEAR(stick->Vertical(), -100.f / 150, 1e-3f);
    GetParam().act(*stick);
    EXPECT_EQ(stick->Direction().Length(), 0.f);
    EXPECT_FALSE(stick->held());
    // Moving on with the same press does not take the stick back.
    Pointer({600, 300}, true);
    EXPECT_EQ(stick->Direction().Length(), 0.f);
    Pointer({600, 300}, false);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoesToZero,
                         ::testing::Values(ZeroCase{"Disabled",
                                                    [](OnScreenJoystick& s) { s.SetInteractable(false); }},
                                           ZeroCase{"Hidden", [](OnScreenJoystick& s) { s.Show(false); }},
                                           ZeroCase{"AppPaused",
                                                    [](OnScreenJoystick&) {
                                                        engine::Runtime::SetSuspended(true);
                                                        engine::Runtime::SetSuspended(false);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnScreenJoystickTest, ShownAndEnabledAgainItGrabsAgain) {
    stick->Show(false);
    stick->SetInteractable(false);
    stick->Show(true);
    stick->SetInteractable(true);
    Pointer({540, 400}, true);
    Pointer({465, 400}, true);
    EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-3f);
    Pointer({465, 400}, false);
}

}  // namespace
