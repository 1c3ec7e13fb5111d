// The two hand-testing components: the arrow keys push a body, one direction a frame; the pointer
// drags an object by its collider.
#include <gtest/gtest.h>

#include "core/scene_components/TestMovers.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Feeds injected keys and pointer positions to the two components and checks the resulting
// velocity or position. The fixture sets up a 540 by 960 screen and a tagged camera, because
// pointer pixels have to be turned into world points, and each test adds its own box with a
// one-unit collider. Every input change is followed by stepped frames, since a component sees it
// only when a frame runs.
class TestMoversTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Screen::Reset();
        Screen::SetSize(540, 960);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 10;
    }
    void TearDown() override {
        // Both tests end with an input still held, the left key in one and the pointer in the
        // other, which would otherwise carry over into the next test.
        Input::Reset();
        Screen::Reset();
        Runtime::Reset();
    }
    static GameObject* Box(Vector2 at) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition({at.x, at.y, 0});
        box->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return box;
    }
    // 48 screen pixels a unit around the screen's centre.
    static Vector2 ScreenOf(Vector2 world) { return {270 + world.x * 48, 480 + world.y * 48}; }
};

TEST_F(TestMoversTest, TheArrowKeysPushUpBeforeRightBeforeLeft) {
    GameObject* box = Box({0, 0});
    auto* body = box->AddComponent<RigidBody2D>();
    // Without gravity, any vertical speed comes from the pushes alone.
    body->SetGravityScale(0);
    box->AddComponent<AddForce>();
    Runtime::StepFrames(2);
    Input::InjectKey("up", true);
    Input::InjectKey("right", true);
    Runtime::StepFrames(20);
    EXPECT_GT(body->velocity().y, 0);
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    Input::InjectKey("up", false);
    Runtime::StepFrames(20);
    EXPECT_GT(body->velocity().x, 0);
    Input::InjectKey("right", false);
    Input::InjectKey("left", true);
    // The body is still moving right from the earlier push, so the test asks only that its speed
    // drops, not that it turns negative.
    const float before = body->velocity().x;
    Runtime::StepFrames(20);
    EXPECT_LT(body->velocity().x, before);
}

TEST_F(TestMoversTest, ThePointerDragsTheObjectByWhereItHoldsIt) {
    GameObject* box = Box({2, 1});
    auto* mover = box->AddComponent<MoveObject>();
    Runtime::StepFrames(1);
    // The grab keeps the offset of 0.25 on both axes. Dragging to {-1.75, -2.75} therefore puts
    // the centre at {-2, -3}; without the offset the box would jump to the pointer.
    Input::InjectPointer(ScreenOf({2.25f, 1.25f}), true);  // a quarter off the centre
    Runtime::StepFrames(1);
    EXPECT_TRUE(mover->isCanMove);
    Input::InjectPointer(ScreenOf({-1.75f, -2.75f}), true);
    Runtime::StepFrames(1);
    EXPECT_NEAR(box->transform()->position().x, -2, 1e-3);
    EXPECT_NEAR(box->transform()->position().y, -3, 1e-3);
    Input::InjectPointer(ScreenOf({-1.75f, -2.75f}), false);
    Runtime::StepFrames(1);
    EXPECT_FALSE(mover->isCanMove);
    // Stopped, it stays where it is; a press off the collider never grabs it.
    mover->SetStopMove(true);
    // This press is right on the box's centre, so only the stop flag keeps it from following.
    Input::InjectPointer(ScreenOf({-2, -3}), true);
    Runtime::StepFrames(1);
    Input::InjectPointer(ScreenOf({3, 3}), true);
    Runtime::StepFrames(1);
    EXPECT_NEAR(box->transform()->position().x, -2, 1e-3);
    // The pointer is released before movement is allowed again, so the press at {4, 4} counts as a
    // new one.
    Input::InjectPointer(ScreenOf({3, 3}), false);
    Runtime::StepFrames(1);
    mover->SetStopMove(false);
    Input::InjectPointer(ScreenOf({4, 4}), true);
    Runtime::StepFrames(1);
    Input::InjectPointer(ScreenOf({0, 0}), true);
    Runtime::StepFrames(1);
    EXPECT_NEAR(box->transform()->position().x, -2, 1e-3);
}

}  // namespace
