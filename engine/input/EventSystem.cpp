/*
 * Replays the frame's pointer samples as handler calls on game objects. Process drops the
 * secondary buttons and the claimed presses and gives the rest to HandleSample, which picks the
 * object under the point and runs hover, press, drag or release on it. These steps share one state
 * object, whose PointerEventData goes to the handlers and carries the press target, the drag
 * target and the click count from sample to sample. Order matters: a drag or release does nothing
 * unless a press came through first.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace events {
// A Behaviour must itself be enabled; any other component only needs its object to be active.
bool IsLiveHandler(const Component* component) {
    if (!component || component->IsDestroyPending()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(component)) return b->isActiveAndEnabled();
    return component->gameObject() && component->gameObject()->activeInHierarchy();
}
}  // namespace events

namespace {

// What the pointer remembers between samples. Reset replaces it whole and carries over only the
// raycasters, the claims and the two id counters, so a new field is cleared there unless it is
// moved across too.
struct EventState {
    PointerEventData data;
    bool pressed = false;
    bool hasLastPosition = false;
    Vector2 lastPosition;
    std::vector<Ref<GameObject>> hovered;  // the object under the pointer and its parents
    Ref<GameObject> selected;
    struct Raycaster {
        int id;
        int priority;
        EventSystem::WorldRaycaster raycast;
    };
    std::vector<Raycaster> raycasters;  // by priority, highest first; ties in registration order
    int nextRaycasterId = 1;
    std::vector<std::pair<int, EventSystem::PointerClaim>> claims;
    int nextClaimId = 1;
    bool claimedPress = false;  // the press under way began on a claimed point
};

EventState& S() {
    static EventState* state = new EventState();
    return *state;
}

bool Usable(const GameObject* go) {
    return go && !go->IsDestroyPending() && go->activeInHierarchy();
}

// Any UI hit wins, whatever the priority of a world raycaster; null means the point is over
// nothing.
GameObject* Pick(Vector2 position) {
    auto ui = UISystem::Raycast(position);
    if (!ui.empty()) return ui.front().gameObject;
    for (auto& hit : EventSystem::RaycastWorld(position))
        if (Usable(hit.gameObject)) return hit.gameObject;
    return nullptr;
}

// Runs from go itself up to the root. A null go gives an empty list, so leaving everything sends
// an exit to the whole old chain.
std::vector<Ref<GameObject>> Chain(GameObject* go) {
    std::vector<Ref<GameObject>> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.emplace_back(t->gameObject());
    return out;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

// Exit for what the pointer left, then enter for what it is over now (deepest first). Handlers may
// destroy objects: everything is held by Ref.
void UpdateHover(GameObject* current) {
    auto& s = S();
    auto& d = s.data;
    // When the pointer goes from one child of a panel to another, the panel is in both chains and
    // hears nothing; only the children get an exit and an enter.
    auto now = Chain(current);
    auto old = s.hovered;
    for (auto& ref : old)
        if (GameObject* go = ref.get(); go && !Contains(now, go))
            events::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (auto& ref : now)
        if (GameObject* go = ref.get(); go && !Contains(old, go))
            events::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    s.hovered = now;
    d.pointerEnter = now.empty() ? Ref<GameObject>() : now.front();
}

// A disabled Selectable does not end the search, which goes on through its parents.
GameObject* NearestSelectable(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* sel = t->gameObject()->GetComponent<Selectable>(); sel && sel->isActiveAndEnabled())
            return t->gameObject();
    return nullptr;
}

void Press(GameObject* current) {
    auto& s = S();
    auto& d = s.data;
    // Set before any handler runs, so the down event already carries this press. useDragThreshold
    // goes back to true on each press, so a false left by an earlier gesture does not last.
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = current;
    // Pressing a label inside the selected button keeps the selection, as the search climbs to the
    // button itself. A press on nothing finds null and clears it. This step only clears; selecting
    // is left to callers of SetSelectedGameObject.
    if (NearestSelectable(current) != s.selected.get()) EventSystem::SetSelectedGameObject(nullptr);

    Ref<GameObject> hit(current);
    Ref<GameObject> newPressed = events::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Lets an object that has a click handler but no down handler become the press target. The hit
    // is read through its Ref because the down handler may have destroyed it.
    if (!newPressed) newPressed = events::GetEventHandler<IPointerClickHandler>(hit.get());

    double now = Time::unscaledTime;
    // With a limit of 0.3, presses of one object at 0.0, 0.2 and 0.45 count 1, 2 and 3, since each
    // is measured from the press before it; a next press at 0.8 starts again at 1. lastPress is
    // set on release.
    if (newPressed && newPressed.get() == d.lastPress.get() &&
        now - d.clickTime < EventSystem::doubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = newPressed;
    d.rawPointerPress = hit;
    d.pointerDrag = events::GetEventHandler<IDragHandler>(hit.get());
    // Sent at the press, before it is known whether the pointer will move far enough to drag.
    if (GameObject* drag = d.pointerDrag.get())
        events::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    s.pressed = true;
}

void Drag() {
    auto& s = S();
    auto& d = s.data;
    if (!s.pressed) return;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        float threshold = EventSystem::ScaledDragThreshold();
        // Measured from the press point, so small moves add up. Both sides are squared to save a
        // root: with a scaled threshold of 10, an offset of (6, 7) gives 85 against 100 and waits,
        // while (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && (d.position - d.pressPosition).SqrLength() < threshold * threshold) return;
        events::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Turned on after OnBeginDrag, so that handler still sees dragging as false.
        d.dragging = true;
        d.eligibleForClick = false;  // a drag never ends in a click
        // A press target other than the dragged object gets its up event now and is forgotten, so
        // Release cannot send a second one. An object that is both keeps its up event for Release.
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            events::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    // Read again, as the handlers above may have destroyed the object. The move that passes the
    // threshold thus sends a begin and a first drag event.
    if (GameObject* dragNow = d.pointerDrag.get())
        events::Execute<IDragHandler>(dragNow, [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(GameObject* current) {
    auto& s = S();
    auto& d = s.data;
    if (!s.pressed) return;
    Ref<GameObject> hit(current);
    if (GameObject* press = d.pointerPress.get())
        events::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the nearest click handler under the release point to be the pressed object,
    // so letting go over another child of the same button still clicks.
    GameObject* clickHandler = events::GetEventHandler<IPointerClickHandler>(hit.get());
    if (GameObject* press = d.pointerPress.get(); press && press == clickHandler && d.eligibleForClick)
        events::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // A press that stayed within the threshold had no begin event and so gets no end event.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        events::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Kept for the next press's click count. It is null when a drag cancelled the press, so the
    // count then starts again at 1.
    d.lastPress = d.pointerPress;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    s.pressed = false;
}

void HandleSample(const PointerSample& sample) {
    auto& s = S();
    auto& d = s.data;
    // The first sample has nothing to be measured from, so its delta is zero rather than a jump
    // from the origin.
    Vector2 previous = s.hasLastPosition ? s.lastPosition : sample.position;
    d.position = sample.position;
    d.delta = sample.position - previous;
    d.button = 0;
    d.pointerId = 0;
    s.lastPosition = sample.position;
    s.hasLastPosition = true;
    // Handlers may destroy objects on the spot: re-read the hit through a Ref between steps.
    Ref<GameObject> current = Pick(sample.position);
    d.pointerCurrentRaycast = current;
    switch (sample.kind) {
        case PointerSample::Kind::Down:
            // Hover comes first here, so an object gets its enter before its down. On Up the
            // release goes first, and exits and enters follow the click.
            UpdateHover(current.get());
            Press(current.get());
            break;
        case PointerSample::Kind::Move:
            UpdateHover(current.get());
            Drag();
            break;
        case PointerSample::Kind::Up:
            Release(current.get());
            UpdateHover(current.get());
            break;
    }
}

}  // namespace

float EventSystem::ScaledDragThreshold() {
    return dragThreshold * UISystem::ScaleFactor();
}

int EventSystem::AddWorldRaycaster(WorldRaycaster raycaster, int priority) {
    EnsureInstalled();
    auto& list = S().raycasters;
    int id = S().nextRaycasterId++;
    if (!raycaster) return id;
    // Goes before the first entry of lower priority: a new 5 in the list 10, 5, 0 lands between 5
    // and 0, behind its equal.
    auto at = std::find_if(list.begin(), list.end(), [priority](const auto& e) { return e.priority < priority; });
    list.insert(at, {id, priority, std::move(raycaster)});
    return id;
}

void EventSystem::RemoveWorldRaycaster(int id) {
    std::erase_if(S().raycasters, [id](const auto& entry) { return entry.id == id; });
}

int EventSystem::AddPointerClaim(PointerClaim claim) {
    auto& s = S();
    const int id = s.nextClaimId++;
    s.claims.emplace_back(id, std::move(claim));
    return id;
}

void EventSystem::RemovePointerClaim(int id) {
    std::erase_if(S().claims, [id](const auto& entry) { return entry.first == id; });
}

bool EventSystem::IsPointerOverUI() {
    // This is the position after all of the frame's input, which may be ahead of the sample being
    // replayed when a handler asks.
    const Vector2 at = Input::mousePosition();
    return IsClaimedAt(at) || !UISystem::Raycast(at).empty();
}

bool EventSystem::IsClaimedAt(Vector2 screenPoint) {
    auto claims = S().claims;  // a claim may remove itself
    for (auto& [id, claim] : claims)
        if (claim && claim(screenPoint)) return true;
    return false;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    // The mouse is touch 0 (some callers pass -1 for "the mouse").
    if (pointerId != 0 && pointerId != -1) return false;
    return IsPointerOverUI();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    for (auto& hit : UISystem::Raycast(screenPoint))
        out.push_back({hit.gameObject, hit.graphic, true, hit.sortingOrder, screenPoint});
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastWorld(Vector2 screenPoint) {
    auto raycasters = S().raycasters;  // a raycaster may remove itself
    for (auto& entry : raycasters) {
        // Unusable objects are dropped before the raycaster is judged, so one with nothing else to
        // offer leaves the answer to the next in line.
        std::vector<RaycastResult> out;
        for (GameObject* go : entry.raycast(screenPoint))
            if (Usable(go)) out.push_back({go, nullptr, false, 0, screenPoint});
        if (!out.empty()) return out;
    }
    return {};
}

GameObject* EventSystem::ElementUnderPoint(Vector2 screenPoint) {
    auto hits = UISystem::Raycast(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* EventSystem::ObjectUnderPoint(Vector2 screenPoint) {
    return Pick(screenPoint);
}

GameObject* EventSystem::currentSelectedGameObject() {
    return S().selected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    S().selected = go;
}

const PointerEventData& EventSystem::pointerData() {
    return S().data;
}

bool EventSystem::isDragging() {
    return S().data.dragging;
}

void EventSystem::EnsureInstalled() {
    Input::EnsureInstalled();
}

// Decided at the press and held until the release. A drag that starts on a claimed view stays
// claimed after leaving it, and one that starts on the game keeps its events while crossing such a
// view.
bool EventSystem::Claimed(const PointerSample& sample) {
    auto& s = S();
    switch (sample.kind) {
        case PointerSample::Kind::Down: {
            s.claimedPress = false;
            auto claims = s.claims;  // a claim may remove itself
            // Unlike IsClaimedAt, this asks the remaining claims even after one has answered true.
            for (auto& [id, claim] : claims)
                if (claim && claim(sample.position)) s.claimedPress = true;
            return s.claimedPress;
        }
        // Answers for this release and clears the flag in one step, so the hover moves after it
        // get through.
        case PointerSample::Kind::Up: return std::exchange(s.claimedPress, false);
        case PointerSample::Kind::Move: return s.claimedPress;
    }
    return false;
}

void EventSystem::Process() {
    // A copy: handlers may inject input (the scripted driver) while we replay.
    auto samples = Input::pointerSamples();
    for (auto& sample : samples) {
        // Checked before Claimed, so a secondary button cannot change claimedPress in the middle
        // of a primary press.
        if (sample.kind != PointerSample::Kind::Move && sample.button != 0)
            continue;  // only the primary button
        if (Claimed(sample)) continue;
        HandleSample(sample);
    }
}

void EventSystem::Reset() {
    auto& s = S();
    auto raycasters = std::move(s.raycasters);
    int nextId = s.nextRaycasterId;
    auto claims = std::move(s.claims);
    int nextClaimId = s.nextClaimId;
    // Drops a press or drag under way without sending up, end drag or exit events.
    s = EventState();
    s.raycasters = std::move(raycasters);
    // The counters are kept along with the lists, so an id handed out earlier is not given to a
    // second owner.
    s.nextRaycasterId = nextId;
    s.claims = std::move(claims);
    s.nextClaimId = nextClaimId;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetEventSystem() {
    EventSystem::Reset();
    // These two settings live outside EventState, so Reset leaves them alone; the values here must
    // match the defaults in the header.
    EventSystem::dragThreshold = 10;
    EventSystem::doubleClickTime = 0.3;
}
const ResetHook kEventSystemReset{ResetStage::Engine, "event system", ResetEventSystem};
}  // namespace

}  // namespace engine
