// The single-listener relays: a press on the object's collider, every frame of a press held from it, a
// trigger entry between a code-moved kinematic body and a bodyless collider, and the by-hand calls;
// the last listener registered is the only one called, and with none nothing happens.
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/InputRelays.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// An orthographic camera at the origin: 192 screen pixels per world unit, (540, 960) is (0, 0).
class InputRelaysTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
    static Vector2 ScreenOf(Vector2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }
    static GameObject* Pad(const std::string& name, Vector2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>();
        return go;
    }
};

TEST_F(InputRelaysTest, APressRaisesTheDownRelayOnceAndTheDragRelayEveryHeldFrame) {
    GameObject* pad = Pad("pad", {1, 1});
    auto* down = pad->AddComponent<PointerDownRelay>();
    auto* drag = pad->AddComponent<PointerDragRelay>();
    Press(ScreenOf({0, 0}));  // beside the pad: nothing
    Release(ScreenOf({0, 0}));
    Press(ScreenOf({1, 1}));  // nothing registered yet: a press does nothing
    Release(ScreenOf({1, 1}));
    int presses = 0, drags = 0;
    down->AddListener([&] { ++presses; });
    drag->AddListener([&] { ++drags; });
    Press(ScreenOf({1, 1}));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(drags, 0) << "the press frame is no drag";
    Step(3);
    MoveTo(ScreenOf({-3, -3}));  // dragged off the pad: still its press
    EXPECT_EQ(drags, 4);
    EXPECT_EQ(presses, 1);
    Release(ScreenOf({-3, -3}));
    Step(3);
    EXPECT_EQ(drags, 4);
    down->MouseDown();
    drag->MouseDrag();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(drags, 5);
}

TEST_F(InputRelaysTest, ASecondListenerReplacesTheFirstOnEveryRelay) {
    GameObject* pad = Pad("pad", {0, 0});
    auto* down = pad->AddComponent<PointerDownRelay>();
    auto* drag = pad->AddComponent<PointerDragRelay>();
    auto* enter = pad->AddComponent<TriggerEnterRelay>();
    std::vector<std::string> heard;
    down->AddListener([&] { heard.push_back("down 1"); });
    down->AddListener([&] { heard.push_back("down 2"); });
    drag->AddListener([&] { heard.push_back("drag 1"); });
    drag->AddListener([&] { heard.push_back("drag 2"); });
    enter->AddListener([&](engine::Collider2D*) { heard.push_back("enter 1"); });
    enter->AddListener([&](engine::Collider2D*) { heard.push_back("enter 2"); });
    down->MouseDown();
    drag->MouseDrag();
    enter->TriggerEnter2D(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 2", "drag 2", "enter 2"}));
    // An action may put another in its place while it runs; the new one answers from the next notice.
    down->AddListener([&] {
        heard.push_back("down 3");
        down->AddListener([&] { heard.push_back("down 4"); });
    });
    down->MouseDown();
    down->MouseDown();
    EXPECT_EQ(heard.back(), "down 4");
    EXPECT_EQ(heard[heard.size() - 2], "down 3");
}

TEST_F(InputRelaysTest, ACodeMovedKinematicBodyEnteringABodylessTriggerRaisesTheEnterRelayOnce) {
    GameObject* zone = Pad("zone", {0, 0});
    zone->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* enter = zone->AddComponent<TriggerEnterRelay>();
    std::vector<engine::Collider2D*> others;
    enter->AddListener([&](engine::Collider2D* other) { others.push_back(other); });

    GameObject* needle = GameObject::Create("needle");
    needle->transform()->SetPosition({4, 0, 0});
    needle->AddComponent<engine::RigidBody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* tip = needle->AddComponent<engine::CircleCollider2D>();
    tip->SetRadius(0.2f);
    Step(3);
    EXPECT_TRUE(others.empty());
    for (float x = 3.5f; x >= -0.01f; x -= 0.5f) {
        needle->transform()->SetPosition({x, 0, 0});
        Step(2);
    }
    ASSERT_EQ(others.size(), 1u) << "one entry however long it stays";
    EXPECT_EQ(others[0], tip);
}

}  // namespace
