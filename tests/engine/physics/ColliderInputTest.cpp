// The pointer on world colliders: the event system's collider raycaster and the press notices.
#include "engine/input/EventRecorder.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// An orthographic camera at the origin: 192 screen pixels per world unit, (540, 960) is (0, 0).
class ColliderInputTest : public UiTest {
protected:
    // The base fixture is set up first so the camera and its raycaster join a ready scene. The
    // raycaster is kept because one test changes its mask and turns it off.
    void SetUp() override {
        UiTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        raycaster = cam->AddComponent<ColliderRaycaster2D>();
    }
    void TearDown() override {
        // Raycasters added by a test are registered globally by id and would otherwise still
        // answer taps in later tests.
        for (int id : extra) EventSystem::RemoveWorldRaycaster(id);
        UiTest::TearDown();
    }
    // Turns a world point into the pixel to press: (0.2, 0.2) becomes (578.4, 998.4), while (-3,
    // -3) becomes (-36, 384), which is left of the screen edge.
    static Vector2 ScreenOf(Vector2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }
    static GameObject* Card(const std::string& name, Vector2 at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->layer = layer;
        go->AddComponent<BoxCollider2D>();
        return go;
    }
    ColliderRaycaster2D* raycaster = nullptr;
    std::vector<int> extra;
};

TEST_F(ColliderInputTest, CollidersTakeTapsAheadOfSpriteBoundsWhileTheRaycasterIsOn) {
    GameObject* card = Card("card", {0, 0}, 4);
    auto* cardClicks = card->AddComponent<ClickRecorder>();
    GameObject* sprite = GameObject::Create("sprite");
    auto* spriteClicks = sprite->AddComponent<ClickRecorder>();
    // The callback holds a Ref, not a raw pointer, because it stays registered until teardown.
    Ref<GameObject> spriteRef(sprite);
    // Registered first, at the default priority: the app's sprite-bounds raycaster.
    extra.push_back(EventSystem::AddWorldRaycaster(
        [spriteRef](Vector2) { return std::vector<GameObject*>{spriteRef.get()}; }));
    Tap(ScreenOf({0.2f, 0.2f}));
    EXPECT_EQ(cardClicks->log.Count("click"), 1);
    EXPECT_EQ(spriteClicks->log.Count("click"), 0);
    // Clears just bit 4, the card's layer, so the collider no longer answers and the same tap
    // falls through to the sprite.
    raycaster->eventMask = ~(1 << 4);
    Tap(ScreenOf({0.2f, 0.2f}));
    EXPECT_EQ(spriteClicks->log.Count("click"), 1);
    // The mask is restored before the raycaster is disabled, so the second sprite click can be put
    // down to the disabling alone.
    raycaster->eventMask = kAllLayers;
    raycaster->SetEnabled(false);
    Tap(ScreenOf({0.2f, 0.2f}));
    EXPECT_EQ(spriteClicks->log.Count("click"), 2);
    EXPECT_EQ(cardClicks->log.Count("click"), 1);
}

// Counts notices so the tests can check exactly how many frames each stage of a press lasts.
struct PadRecorder : Behaviour, IColliderPointerHandler {
    int presses = 0, helds = 0, releases = 0;
    void OnColliderPress() override { ++presses; }
    void OnColliderHeld() override { ++helds; }
    void OnColliderRelease() override { ++releases; }
};

TEST_F(ColliderInputTest, APressOnAColliderIsHeardHeldEveryFrameAndReleasedWherever) {
    GameObject* pad = Card("pad", {1, 1});
    auto* ear = pad->AddComponent<PadRecorder>();
    Press(ScreenOf({1, 1}));
    EXPECT_EQ(ear->presses, 1);
    // Four frames give four held notices, so the frame of the press itself counted as a press and
    // not as a hold.
    Step(4);
    EXPECT_EQ(ear->helds, 4);
    MoveTo(ScreenOf({-3, -3}));  // dragged off the pad: still its press
    EXPECT_EQ(ear->helds, 5);
    Release(ScreenOf({-3, -3}));
    EXPECT_EQ(ear->releases, 1);
    // The count stays at 5: neither the release frame nor the idle frames after it add a hold.
    Step(3);
    EXPECT_EQ(ear->helds, 5);
    Tap(ScreenOf({-3, -3}));  // nothing there
    EXPECT_EQ(ear->presses, 1);
}

TEST_F(ColliderInputTest, APressOnTheUIReachesNoCollider) {
    GameObject* pad = Card("pad", {0, 0});
    auto* ear = pad->AddComponent<PadRecorder>();
    GameObject* canvas = MakeCanvas("Canvas");
    // The panel covers the full 1080 x 1920 screen, so the tap at (540, 960) lands on it with the
    // pad directly behind. No release is heard either, as the pad got no press.
    MakeImage("Panel", canvas, 0, 0, 1080, 1920);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(ear->presses, 0);
    EXPECT_EQ(ear->releases, 0);
}

}  // namespace
}  // namespace engine::testing
