/*
 * Drives the input system with injected or SDL events and checks what a game would read back.
 * Events queue up when they are fed in and show in the getters after the next frame, so each test
 * feeds first, steps second and reads last. Down and up edges last a single frame, while held
 * state carries on until a release arrives. Every test shares the global runtime state, which is
 * why the fixture resets it on both sides of a test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the install because it clears every system; in the other order
        // the input phase would be wiped out again before the test began.
        Runtime::Reset();
        Input::EnsureInstalled();
    }
    void TearDown() override { Runtime::Reset(); }
    static void Step() { Runtime::StepFrames(1); }
};

TEST_F(InputTest, MouseIsTouchZeroWithPerFrameEdges) {
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointer({100, 200}, true);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing changes before the input phase";
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));

    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // The delta is measured from the last position: 130 - 100 = 30 and 240 - 200 = 40.
    Input::InjectPointer({130, 240}, true);
    Step();
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.deltaPosition, (Vector2{30, 40}));

    Input::InjectPointer({130, 240}, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1) << "the releasing frame still has the touch";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    // Both events land in one frame. Held state reflects the end of that frame, so it reads false
    // although both edges are reported.
    Input::InjectPointer({5, 5}, true);
    Input::InjectPointer({5, 5}, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An assertion that stops the test, since the lines below index samples 1 and 2.
    ASSERT_EQ(Input::pointerSamples().size(), 3u);  // move there, down, up
    EXPECT_EQ(Input::pointerSamples()[1].kind, PointerSample::Kind::Down);
    EXPECT_EQ(Input::pointerSamples()[2].kind, PointerSample::Kind::Up);
}

TEST_F(InputTest, KeysByNameIgnoringCaseWithEscapeAsBack) {
    Input::InjectKey("Escape", true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    Input::InjectKey("Escape", false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));

    // Escape was released above, so a fresh down edge here can come only from the back key's
    // alias.
    Input::InjectKey("AC Back", true);  // the device back key
    Input::InjectKey("Enter", true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("Return"));
}

TEST_F(InputTest, TypedTextKeepsOrderWithBackspaceAndReturn) {
    Input::InjectText("hé");
    // Backspace is recorded as a character of its own and does not erase the "é" before it; the
    // matching key release adds nothing to the string.
    Input::InjectKey("Backspace", true);
    Input::InjectKey("Backspace", false);
    Input::InjectText("!");
    Input::InjectKey("Return", true);
    Step();
    EXPECT_EQ(Input::inputString(), "hé\b!\n");
    Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, SdlEventsFeedTheSameState) {
    // Stands in for the window mapping: doubles the scale and turns y upward, so the click at
    // (100, 60) becomes (200, 1920 - 120) = (200, 1800).
    auto flipInto1080x1920 = [](Vector2 window) { return Vector2{window.x * 2, 1920 - window.y * 2}; };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 60;
    Input::FeedSdlEvent(down, flipInto1080x1920);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Input::FeedSdlEvent(key, flipInto1080x1920);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ß");
    Input::FeedSdlEvent(text, flipInto1080x1920);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 1800}));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_EQ(Input::inputString(), "ß");

    // The position stays zero because only the button matters here. SDL's right button must come
    // out as button 1.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Input::FeedSdlEvent(right, flipInto1080x1920);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the left button is still held";
}

TEST_F(InputTest, ReinstallsAfterRuntimeResetWithFreshState) {
    Input::InjectPointer({1, 1}, true);
    Input::InjectKey("Space", true);
    Step();
    ASSERT_TRUE(Input::GetMouseButton(0));
    Runtime::Reset();  // clears every system
    // The input system is not installed again by hand, so injecting after the reset has to be
    // enough. This release has no press in the new run and must pass without an up edge.
    Input::InjectPointer({2, 2}, false);
    Step();
    EXPECT_FALSE(Input::GetKey("Space")) << "nothing held over from before the reset";
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "no release of a press that belonged to the old run";
    Input::InjectPointer({3, 3}, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the input phase runs again";
}

}  // namespace
}  // namespace engine
