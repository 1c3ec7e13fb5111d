/*
 * Sends simulated taps, drags and hovers through the event system and checks which object is told
 * about them. A test builds canvases and images, attaches recorders or buttons, moves the pointer
 * with the helpers of the UiTest base, and then reads the logs or click counters. Pointer
 * positions are screen pixels, whereas layout is in canvas units; the two agree except where a
 * test changes the screen size. Claims and world raycasters survive a reset of the event system,
 * so a test that adds one also has to see to its removal.
 */
#include <gtest/gtest.h>

#include "engine/input/EventRecorder.h"
#include "engine/input/PointerRelay.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class EventSystemTest : public UiTest {
protected:
    void TearDown() override {
        // Done before the base tears down the UI, and by id, because resetting the event system
        // would leave the raycasters in place for the next test.
        for (int id : raycasters) EventSystem::RemoveWorldRaycaster(id);
        UiTest::TearDown();
    }
    // Puts the button on an image, which gives the pointer something to hit. The listener keeps
    // the raw `clicks` pointer, so the counter must live as long as clicks can arrive.
    Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                       int* clicks) {
        GameObject* go = MakeImage(name, parent, x, y, w, h);
        Button* button = go->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    std::vector<int> raycasters;
};

// A device view over the app (an ad network's banner) claims the presses that begin on it: the press,
// its moves and its release reach nothing beneath; other presses go on as before.
TEST_F(EventSystemTest, APressBeginningOnAClaimedPointReachesNoGameObject) {
    GameObject* canvas = MakeCanvas("Game", 0);
    int clicks = 0;
    MakeButton(canvas, "Play", 0, 0, 1080, 1920, &clicks);
    // The button covers the screen, so the claim is the one thing that can keep a press at y 100
    // from it; y 900 lies outside the strip.
    const int claim = EventSystem::AddPointerClaim([](Vector2 p) { return p.y < 200; });
    Tap({540, 100});
    EXPECT_EQ(clicks, 0);
    Drag({540, 100}, {540, 900});  // released off the claimed strip: still its press
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::isDragging());
    Tap({540, 900});
    EXPECT_EQ(clicks, 1);
    EventSystem::Reset();  // a reset keeps the claims, as it keeps the raycasters
    Tap({540, 100});
    EXPECT_EQ(clicks, 1);
    EventSystem::RemovePointerClaim(claim);
    Tap({540, 100});
    EXPECT_EQ(clicks, 2);
}

// An overlay canvas above a button, and the ways to let the pointer through it.
TEST_F(EventSystemTest, OverlayBlocksUnlessItsGroupOrImageLetsThePointerThrough) {
    GameObject* lower = MakeCanvas("Lower", 0);
    int clicks = 0;
    MakeButton(lower, "Play", 100, 100, 200, 100, &clicks);
    GameObject* overlayCanvas = MakeCanvas("Overlay", 10);
    GameObject* overlay = MakeImage("Dim", overlayCanvas, 0, 0, 1080, 1920);
    // Inside the button, which spans 100 to 300 across and 100 to 200 down, and under the overlay
    // too.
    const Vector2 onButton{200, 150};

    Tap(onButton);
    EXPECT_EQ(clicks, 0) << "the higher canvas is on top";
    EXPECT_EQ(EventSystem::ElementUnderPoint(onButton), overlay);

    auto* group = overlay->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 1) << "a group that does not block lets the click through";

    // Each way through is closed again before the next is tried, so a click can be credited to one
    // cause.
    group->blocksRaycasts = true;
    overlay->GetComponent<Image>()->raycastTarget = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 2) << "an image that is no raycast target lets it through";

    overlay->GetComponent<Image>()->raycastTarget = true;
    overlayCanvas->GetComponent<Canvas>()->sortingOrder = -5;
    Tap(onButton);
    EXPECT_EQ(clicks, 3) << "a canvas sorted below is beneath the button";
    // Hits come topmost first: the button's canvas at 0 is now above the overlay's at -5.
    auto hits = EventSystem::RaycastAll(onButton);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "Play");
    EXPECT_EQ(hits[1].gameObject->name, "Dim");
}

TEST_F(EventSystemTest, NonInteractableGroupKeepsBlockingButStopsButtons) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton(canvas, "Play", 100, 100, 200, 100, &clicks);
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    // The disabled button still stops the pointer, so the press does not fall through to whatever
    // lies behind it.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // The group is restored before the button's own switch is tried, so each is seen to stop the
    // click by itself.
    group->interactable = true;
    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SmallMoveClicksAndMovePastThresholdDragsWithoutClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* list = MakeImage("List", canvas, 0, 0, 1080, 1000);
    // The drag handler is on the list and the press handler on the item inside it, as in a
    // scrolling list: one gesture begins as the item's press and may become the parent's drag.
    auto* drag = list->AddComponent<DragRecorder>();
    GameObject* item = MakeImage("Item", list, 100, 100, 300, 100);
    auto* press = item->AddComponent<PressRecorder>();

    Drag({200, 150}, {206, 150});  // 6 px: under the 10 px threshold
    EXPECT_EQ(press->log.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(drag->log.events.empty());

    press->log.events.clear();
    // 80 px is well past the threshold. The item still gets its "up", so it can leave its pressed
    // state, but no click follows.
    Drag({200, 150}, {200, 230}, 4);
    EXPECT_EQ(press->log.events, (std::vector<std::string>{"down", "up"}))
        << "the press is cancelled, never clicked";
    ASSERT_GE(drag->log.events.size(), 3u);
    EXPECT_EQ(drag->log.events.front(), "begin");
    EXPECT_EQ(drag->log.events.back(), "end");
    EXPECT_EQ(drag->log.Count("begin"), 1);
    EXPECT_FLOAT_EQ(drag->totalDelta.y, 80) << "the drag deltas add up to the whole movement";
}

TEST_F(EventSystemTest, DragThresholdScalesWithTheCanvas) {
    UISystem::SetScreenSize(540, 960);  // half size: a 10 px reference threshold is 5 screen px
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* area = MakeImage("Area", canvas, 0, 0, 1080, 1920);
    auto* drag = area->AddComponent<DragRecorder>();
    Drag({100, 100}, {104, 100}, 1);
    EXPECT_EQ(drag->log.Count("begin"), 0);
    // 7 px lies between the scaled threshold of 5 and the unscaled one of 10, so a drag begins
    // only if the scale is applied; the 4 px before it is under both.
    Drag({100, 100}, {107, 100}, 1);
    EXPECT_EQ(drag->log.Count("begin"), 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatHandlesThem) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* card = MakeImage("Card", canvas, 0, 0, 500, 500);
    auto* outer = card->AddComponent<ClickRecorder>();
    GameObject* face = MakeImage("Face", card, 0, 0, 400, 400);
    auto* nearest = face->AddComponent<ClickRecorder>();
    GameObject* icon = MakeImage("Icon", face, 10, 10, 50, 50);  // no handler of its own

    // The point is on the icon, which has no handler, so the click climbs to the face and stops
    // there before the card.
    Tap({30, 30});
    EXPECT_EQ(nearest->log.Count("click"), 1);
    EXPECT_EQ(outer->log.Count("click"), 0) << "only the nearest handler gets it";

    nearest->SetEnabled(false);
    Tap({30, 30});
    EXPECT_EQ(outer->log.Count("click"), 1) << "a disabled handler is passed over";
    // The element under the pointer is the one that was hit, not the ancestor that handled the
    // click.
    EXPECT_EQ(EventSystem::ElementUnderPoint({30, 30}), icon);
}

TEST_F(EventSystemTest, ReleaseOverSomethingElseDoesNotClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton(canvas, "A", 0, 0, 100, 100, &a);
    MakeButton(canvas, "B", 500, 0, 100, 100, &b);
    // The release at x 550 is on B, which spans 500 to 600, but B never had the press, so neither
    // button counts a click.
    Drag({50, 50}, {550, 50}, 3);  // no drag handler: the press stays, but the release is over B
    EXPECT_EQ(a + b, 0);
}

TEST_F(EventSystemTest, ClickCountCountsQuickRepeats) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* recorder = MakeImage("Target", canvas, 0, 0, 100, 100)->AddComponent<ClickRecorder>();
    Tap({50, 50});
    EXPECT_EQ(recorder->log.lastClickCount, 1);
    Tap({50, 50});
    EXPECT_EQ(recorder->log.lastClickCount, 2);
    // The pause is long enough to end the series, so the next tap counts from 1 again.
    Step(30);  // half a second
    Tap({50, 50});
    EXPECT_EQ(recorder->log.lastClickCount, 1);
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameStillClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* recorder = MakeImage("Target", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    // Both changes are queued before a single step. Keeping just the latest state would lose the
    // press, as the pointer ends the frame released.
    Input::InjectPointer({50, 50}, true);
    Input::InjectPointer({50, 50}, false);
    Step();
    EXPECT_EQ(recorder->log.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, WorldObjectsGetWhatTheUIDoesNotTake) {
    GameObject* world = GameObject::Create("Crate");
    auto* worldClicks = world->AddComponent<ClickRecorder>();
    // The raycaster stays registered until TearDown and may outlast the crate, so it holds a Ref
    // and tests it on each call.
    Ref<GameObject> worldRef(world);
    raycasters.push_back(EventSystem::AddWorldRaycaster([worldRef](Vector2 p) {
        std::vector<GameObject*> hits;
        if (p.x > 500 && worldRef) hits.push_back(worldRef.get());
        return hits;
    }));
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, 800, 0, 280, 300);

    Tap({600, 1000});
    EXPECT_EQ(worldClicks->log.Count("click"), 1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(EventSystem::ObjectUnderPoint({600, 1000}), world);

    // The raycaster would report the crate here as well, since 900 is past 500, so the panel has
    // to win by coming first.
    Tap({900, 100});  // the panel covers the world there
    EXPECT_EQ(worldClicks->log.Count("click"), 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeImage("Panel", canvas, 0, 0, 500, 500);
    auto* outer = panel->AddComponent<HoverRecorder>();
    auto* inner = MakeImage("Inner", panel, 0, 0, 100, 100)->AddComponent<HoverRecorder>();
    // The pointer moves without being pressed: first over both images, then over the panel alone,
    // then over neither. The panel gets its "enter" at the first point although the inner image is
    // the one on top.
    Input::InjectPointer({50, 50}, false);
    Step();
    Input::InjectPointer({300, 300}, false);
    Step();
    Input::InjectPointer({800, 800}, false);
    Step();
    EXPECT_EQ(inner->log.events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(outer->log.events, (std::vector<std::string>{"enter", "exit"}))
        << "the parent stays entered in between";
}

TEST_F(EventSystemTest, PointerRelayTakesTheWholeScreenBelowOtherUI) {
    UISystem::SetScreenSize(1080, 1080);  // bars left and right of the canvas
    GameObject* canvas = MakeCanvas("Canvas");
    auto* relay = ui::CreateUIObject("Relay", canvas->transform())->AddComponent<PointerRelay>();
    int clicks = 0, drags = 0;
    relay->onPointerClick = [&](PointerEventData&) { ++clicks; };
    relay->onDrag = [&](PointerEventData&) { ++drags; };
    int buttonClicks = 0;
    Button* button = MakeButton(canvas, "Pause", 0, 1800, 200, 120, &buttonClicks);

    // Fitting a canvas 1920 high into 1080 px scales it by 0.5625, to about 607 px wide. That
    // leaves some 236 px on each side, and x 10 is well within the left bar.
    Tap({10, 540});  // in the left bar, outside the canvas
    EXPECT_EQ(clicks, 1);
    Drag({540, 540}, {540, 700}, 4);
    EXPECT_GT(drags, 0);
    // The button was placed in canvas units, which no longer match pixels on this screen, so its
    // centre is asked for in screen coordinates.
    Tap(ui::GetRectTransform(button->gameObject())->ScreenCenter());
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(clicks, 1) << "the button above the relay takes its own clicks";

    RecordingPainter painter;
    relay->gameObject()->transform()->SetAsLastSibling();
    UISystem::Draw(painter);
    // An invisible quad would show up as a call with zero alpha, so this rules out a relay that
    // covers the screen by drawing something transparent.
    for (auto& call : painter.calls) EXPECT_NE(call.color.a, 0) << "the relay draws nothing";
}

TEST_F(EventSystemTest, HandlersMayDestroyWhatTheyAreCalledOn) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton(canvas, "Close", 0, 0, 100, 100, &clicks);
    Ref<GameObject> go(button->gameObject());
    // Added after the counting listener, so the click is counted before the object goes. The
    // object is destroyed at once, in the middle of its own button's event, and the dispatch has
    // to get through that without touching it again.
    button->onClick.AddListener([go] { DestroyImmediate(go.get()); });
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // The Ref turns false once its object is destroyed; `button` must not be used from here on.
    EXPECT_FALSE(go);
    Tap({50, 50});  // nothing there any more
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhileSuspendedOnlyTheOverlayReadsInput) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, "Play", 0, 0, 100, 100, &clicks);
    bool overlaySawPress = false;
    // A button-down lasts for a single frame while a tap takes several, so the result is gathered
    // with |= to keep it from being overwritten.
    Runtime::AddSystem(Phase::Overlay, [&] { overlaySawPress |= Input::GetMouseButtonDown(0); });
    Runtime::SetSuspended(true);
    Tap({50, 50});
    EXPECT_TRUE(overlaySawPress);
    EXPECT_EQ(clicks, 0) << "the covered game gets no events";
    Runtime::SetSuspended(false);
    Tap({50, 50});
    // Exactly one click: the tap made during the suspension is dropped, not delivered late.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
