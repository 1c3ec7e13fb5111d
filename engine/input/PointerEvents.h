#pragma once
// Pointer events and the interfaces components implement to receive them. An event goes to the
// nearest object, from the one under the pointer up through its parents, with a live (active and
// enabled) component implementing the interface; every such component on that object receives it.
#include "engine/core/GameObject.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;  // the mouse is touch 0
    int button = 0;     // 0 left (touch), 1 right, 2 middle
    Vector2 position;   // screen pixels, y up
    Vector2 delta;      // since the previous event of this pointer
    Vector2 pressPosition;
    int clickCount = 0;    // 2 for the second press of a double click
    double clickTime = 0;  // unscaled time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit when pressed
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the object taking the drag
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;

    GameObject* pressed() const { return pointerPress.get(); }
    GameObject* dragged() const { return pointerDrag.get(); }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Sent to the would-be drag handler at the press, before any drag (a scroll view stops coasting).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

namespace events {

// A component that may receive events now (a behaviour must be active and enabled).
bool IsLiveHandler(const Component* component);

// Calls `fn` on every live component of `go` implementing I; true if there was one.
template <class I, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroyPending() || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && IsLiveHandler(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && IsLiveHandler(c)) fn(*dynamic_cast<I*>(c));
    return !targets.empty();
}

template <class I>
bool HasHandler(const GameObject* go) {
    if (!go || go->IsDestroyPending()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && IsLiveHandler(c.get())) return true;
    return false;
}

// The nearest object from `go` up through its parents that handles I.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Bubbles the event to the nearest handler; returns the object that took it (or null).
template <class I, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* handler = GetEventHandler<I>(go);
    if (handler) Execute<I>(handler, fn);
    return handler;
}

}  // namespace events

}  // namespace engine
