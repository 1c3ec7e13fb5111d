#pragma once
// Routes the pointer to the UI, then to world objects: down, up, click (with a click count for double
// clicks), begin drag / drag / end drag past a drag threshold, enter and exit. The target is the
// topmost UI raycast target under the pointer (by canvas order and draw order, honouring canvas
// groups and masks); when no UI is hit, the first hit of the registered world raycasters.
//
// A press goes to the nearest down handler up the hierarchy (or else the nearest click handler); the
// click goes to it on release if the pointer is still over something it handles and no drag began.
// The drag goes to the nearest drag handler; once the pointer moves past the threshold the press is
// cancelled (it gets its up event, never the click) and the drag starts, so a button inside a scroll
// view scrolls when dragged.
//
// Runs in the input phase, right after Input, installed by Input::EnsureInstalled.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class Graphic;
struct PointerSample;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;  // null for world hits
    bool isUI = true;
    int sortingOrder = 0;
    Vector2 screenPosition;
};

class EventSystem {
public:
    // In reference pixels; scaled with the canvas, so the same finger movement counts on any screen.
    static inline float dragThreshold = 10;
    // Unscaled seconds between presses of one object that count as a double click.
    static inline double doubleClickTime = 0.3;
    static float ScaledDragThreshold();

    // A world raycaster returns the objects under a screen point, nearest first. Raycasters are asked
    // by priority (higher first), then in registration order; the first that hits decides. Remove it
    // with its id when its owner goes.
    using WorldRaycaster = std::function<std::vector<GameObject*>(Vector2 screenPoint)>;
    static int AddWorldRaycaster(WorldRaycaster raycaster, int priority = 0);
    static void RemoveWorldRaycaster(int id);

    // A view drawn above the game by a device service (an ad network's banner) takes its own touches:
    // a press that begins where a claim answers true, its moves and its release reach no game object.
    using PointerClaim = std::function<bool(Vector2 screenPoint)>;
    static int AddPointerClaim(PointerClaim claim);
    static void RemovePointerClaim(int id);

    // Whether the mouse (touch 0) is over a UI raycast target, or over a device's view (a claimed point):
    // a game reading the pointer itself leaves such a press alone too.
    static bool IsPointerOverUI();
    static bool IsClaimedAt(Vector2 screenPoint);
    static bool IsPointerOverUI(int pointerId);
    // All UI raycast targets under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static std::vector<RaycastResult> RaycastWorld(Vector2 screenPoint);
    // The topmost UI element under a point (null when none).
    static GameObject* ElementUnderPoint(Vector2 screenPoint);
    // What the pointer would hit there: the UI element, else the first world hit.
    static GameObject* ObjectUnderPoint(Vector2 screenPoint);

    // Keyboard focus (an input field being edited). A press on anything else clears it.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    // The primary pointer's state as of the last event.
    static const PointerEventData& pointerData();
    static bool isDragging();

    static void EnsureInstalled();
    // The input-phase work: replays this frame's pointer samples as events.
    static void Process();
    // Forgets the pointer state and the selection (not the world raycasters or the claims).
    static void Reset();

private:
    static bool Claimed(const PointerSample& sample);
};

}  // namespace engine
