// Taps in a chapter's room: the tappable under the pointer with the strictly highest priority answers,
// the first the point query returns where priorities tie, at most ten of the colliders count.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/helpers/InputHandler.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "lobby/decoration/ChapterController.h"
#include "lobby/decoration/InteractManager.h"

namespace {

using engine::GameObject;

// Counts its taps.
class CountingTappable : public InteractableObject {
public:
    int clicks = 0;
    void OnClick() override { ++clicks; }
    void OnRelease() override {}
};

// Builds only a camera, the input relay and the handler, with no lobby around them. The log goes
// into `logged`, so tests can read the messages.
class InteractManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The sink captures this fixture, so TearDown has to take it off before the fixture is
        // gone.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logged.push_back(line); });
        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->tag = "MainCamera";
        // The camera stands at z = -10 and looks towards larger z, so an object at z = -1 is
        // nearer than one at z = 1.
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;
        relay = GameObject::Create("Relay")->AddComponent<InputHandler>();
        handler = GameObject::Create("InteractManager")->AddComponent<LobbyDecoration::InteractManager>();
        // The relay and the camera are wired by hand and must be in place before Init.
        handler->inputHandler = relay;
        handler->camera = camera;
        handler->Init();
    }
    void TearDown() override {
        // The reset goes first, so anything logged while the objects are torn down still reaches a
        // living list.
        engine::Runtime::Reset();
        engine::Log::SetSink(nullptr);
    }

    // A tappable with a 2 x 2 box on the tappable layer at (x, 0), `z` from the camera's plane.
    CountingTappable* Tappable(const std::string& name, int priority, float x = 0, float z = 0,
                               int layer = LobbyDecoration::InteractManager::kInteractableLayer) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition({x, 0, z});
        object->layer = layer;
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetSize({2, 2});
        auto* tappable = object->AddComponent<CountingTappable>();
        tappable->priorityOrder = priority;
        // The handler finds the tappable through this collider, so the box needs to be the same
        // one that the point query hits.
        tappable->detectCollider = box;
        // Only adds to the list. The tappable can be found once Initialize has built the map from
        // it, which PressAt does before each press.
        handler->arrInteractableObjects.push_back(tappable);
        return tappable;
    }
    // A press at a world point, as the relay reports it.
    void PressAt(engine::Vector2 world) {
        handler->Initialize();
        engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        // The pointer is set and a frame stepped before the relay reports the press, because the
        // handler reads the current pointer position, not the one in the event.
        engine::Input::InjectPointer({screen.x, screen.y}, true);
        engine::Runtime::StepFrames(1);
        relay->OnPointerDown({0, {screen.x, screen.y}, {}});
        // Lets go again and steps a frame, so that a test can press several times in a row.
        engine::Input::InjectPointer({screen.x, screen.y}, false);
        engine::Runtime::StepFrames(1);
    }

    // These objects belong to the engine's runtime and are gone after its Reset; the fixture does
    // not delete them.
    engine::Camera* camera = nullptr;
    InputHandler* relay = nullptr;
    LobbyDecoration::InteractManager* handler = nullptr;
    std::vector<std::string> logged;
};

TEST_F(InteractManagerTest, EqualPrioritiesGoToTheFirstTheQueryReturns) {
    // Nearer the camera comes first in the query.
    CountingTappable* far = Tappable("far", 5, 0, 1);
    // Made and registered second, so its win comes from the query's order and not from the order
    // of registration.
    CountingTappable* near = Tappable("near", 5, 0, -1);
    PressAt({0.2f, 0.2f});
    EXPECT_EQ(near->clicks, 1);
    EXPECT_EQ(far->clicks, 0);
}

TEST_F(InteractManagerTest, OnlyAStrictlyHigherPriorityWins) {
    CountingTappable* five = Tappable("five", 5, 0, -1);
    // Farther away, so the query returns it after `five`. It wins by priority in spite of that.
    CountingTappable* six = Tappable("six", 6, 0, 1);
    PressAt({0, 0});
    EXPECT_EQ(six->clicks, 1);
    EXPECT_EQ(five->clicks, 0);
}

// To win, a priority must be strictly higher than the best so far, and INT_MIN is higher than
// nothing. Such an object gets no tap even when it is alone under the pointer.
TEST_F(InteractManagerTest, TheSmallestPriorityIsNeverTapped) {
    CountingTappable* never = Tappable("never", INT_MIN);
    PressAt({0, 0});
    EXPECT_EQ(never->clicks, 0);
}

TEST_F(InteractManagerTest, OnlyTheFirstTenOverlappingCollidersCount) {
    std::vector<CountingTappable*> stack;
    // Made nearest first, all but the farthest at priority 1: the eleventh is the best but not looked at.
    for (int i = 0; i < 11; ++i)
        stack.push_back(Tappable("layer" + std::to_string(i), i == 10 ? 100 : (i == 9 ? 2 : 1), 0,
                                 static_cast<float>(i)));
    // The first ten are layers 0 to 9. Layer 9 wins with priority 2 over nine layers at 1, which
    // shows that the tenth still counts, while layer 10 with its 100 is cut off.
    PressAt({0, 0});
    EXPECT_EQ(stack[10]->clicks, 0);
    EXPECT_EQ(stack[9]->clicks, 1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(stack[static_cast<size_t>(i)]->clicks, 0) << i;
}

TEST_F(InteractManagerTest, EmptySpaceOtherLayersAndUnregisteredCollidersTapNothing) {
    CountingTappable* placed = Tappable("placed", 5, 0);
    CountingTappable* scenery = Tappable("scenery", 9, 5, 0, 0);  // not on the tappable layer
    // On the right layer and with a collider, but never put in the handler's list, so a hit on it
    // leads to no object.
    GameObject* loose = GameObject::Create("loose");
    loose->layer = LobbyDecoration::InteractManager::kInteractableLayer;
    loose->transform()->SetPosition({-5, 0, 0});
    loose->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    // One press each for empty space, the wrong layer and the unregistered collider.
    PressAt({0, 5});
    PressAt({5, 0});
    PressAt({-5, 0});
    EXPECT_EQ(placed->clicks, 0);
    EXPECT_EQ(scenery->clicks, 0);
    // The counter-check: a press on `placed` does tap, so the zeros above do not come from a press
    // that never arrived.
    PressAt({0, 0});
    EXPECT_EQ(placed->clicks, 1);
}

TEST_F(InteractManagerTest, TheTapGoesWhereThePointerIsNowAndReleaseIsNeverCalled) {
    CountingTappable* left = Tappable("left", 5, -4);
    CountingTappable* right = Tappable("right", 5, 4);
    // PressAt would send the same point as pointer and event. Here they have to differ, so its
    // steps are done by hand, the building of the map included.
    handler->Initialize();
    engine::Vector3 at = camera->WorldToScreenPoint({4, 0, 0});
    engine::Vector3 stale = camera->WorldToScreenPoint({-4, 0, 0});
    engine::Input::InjectPointer({at.x, at.y}, true);
    engine::Runtime::StepFrames(1);
    relay->OnPointerDown({0, {stale.x, stale.y}, {}});  // the event's own position is not used
    EXPECT_EQ(right->clicks, 1);
    EXPECT_EQ(left->clicks, 0);
}

TEST_F(InteractManagerTest, AColliderRegisteredTwiceIsLoggedWithItsChapterAndTheFirstObjectStays) {
    CountingTappable* first = Tappable("first", 5);
    CountingTappable* second = Tappable("second", 9);
    // Both now point to one collider, which is the key of the map, so only one of them can be
    // entered.
    second->detectCollider = first->detectCollider;
    // Set before Initialize, because the message written there names the chapter.
    handler->chapterIndex = 2;
    handler->Initialize();
    EXPECT_EQ(handler->MapSize(), 1u);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("chapter 2"), std::string::npos) << logged.back();
    EXPECT_NE(logged.back().find("second"), std::string::npos) << logged.back();
    InteractableObject* found = nullptr;
    EXPECT_TRUE(handler->TryGetObject(first->DetectCollider(), found));
    EXPECT_EQ(found, first);
    // The press builds the map again with the same outcome: `first` answers with priority 5
    // although `second` has 9, since `second` is not in the map.
    PressAt({0, 0});
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(second->clicks, 0);
}

// ---------------- a part's appearance ----------------

TEST_F(InteractManagerTest, ASkeletonFadeTapsItsLinkedObjectWhenItEndsAndReplaysItsFirstTarget) {
    CountingTappable* cat = Tappable("cat", 5);
    GameObject* partObject = GameObject::Create("curtains");
    auto* skeleton = partObject->AddComponent<engine::WorldSkeleton>();
    auto* part = partObject->AddComponent<AppearableObject>();
    part->isSkeleton = true;
    part->isAlpha = true;
    part->skeletonRenderer = skeleton;
    // Half a second is 30 frames, so the 15 steps below land midway and 15 + 20 = 35 are past the
    // end.
    part->animDuration = 0.5f;
    part->initialAlpha = 0;
    part->defaultAlpha = 1;
    part->isTriggerAfterAnim = true;
    part->interactableObject = cat;

    part->Appear();
    EXPECT_FLOAT_EQ(skeleton->tint.a, 0.f);
    engine::Runtime::StepFrames(15);  // a quarter of a second
    // A wide range around the middle, so the test does not depend on the easing curve.
    EXPECT_GT(skeleton->tint.a, 0.2f);
    EXPECT_LT(skeleton->tint.a, 0.8f);
    // The linked object is tapped only when the fade has ended, not when it starts.
    EXPECT_EQ(cat->clicks, 0);
    engine::Runtime::StepFrames(20);
    EXPECT_FLOAT_EQ(skeleton->tint.a, 1.f);
    EXPECT_EQ(cat->clicks, 1);

    // Later calls replay the first fade: its target and length, not theirs.
    part->TweenAlpha(0.3f, 2.f);
    EXPECT_FLOAT_EQ(skeleton->tint.a, 0.f);
    // With its own arguments the call would be heading for 0.3 over 2 s, or 120 frames. Being at 1
    // after 35 frames shows that the first fade was replayed.
    engine::Runtime::StepFrames(35);
    EXPECT_FLOAT_EQ(skeleton->tint.a, 1.f);
    // The replay taps the linked object again at its end, so each run of the fade counts as one
    // more tap.
    EXPECT_EQ(cat->clicks, 2);
}

TEST_F(InteractManagerTest, APartScalesFadesAndMovesInFromItsStartValues) {
    GameObject* partObject = GameObject::Create("sofa");
    partObject->transform()->SetLocalPosition({2, 1, 0});
    auto* sprite = partObject->AddComponent<engine::SpriteRenderer>();
    auto* part = partObject->AddComponent<AppearableObject>();
    // All four switches are on, so the three movements run side by side on one part.
    part->isSpriteRender = part->isAlpha = part->isScale = part->isLocalPos = true;
    part->spriteRenderer = sprite;
    part->targetScaler = part->targetPoser = partObject->transform();
    // Only the start is set. The final scale of 1, the alpha values and the duration are the
    // class's own defaults, which this test therefore relies on too.
    part->initialScale = 1.5f;
    part->initialPos = {2, 4, 0};
    part->defaultPos = {2, 1, 0};
    part->Appear();
    // Appear puts the start values in place at once, before any frame is stepped, so the part does
    // not flash up in its final state.
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
    EXPECT_FLOAT_EQ(partObject->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(partObject->transform()->localPosition().y, 4.f);
    // 40 frames are about 0.67 s, which has to be enough for the default duration.
    engine::Runtime::StepFrames(40);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
    EXPECT_FLOAT_EQ(partObject->transform()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(partObject->transform()->localPosition().y, 1.f);
}

}  // namespace
