#pragma once
// Relays pointer events on its object to whoever listens. The UI event system calls the three
// handlers for the component's rectangle; until that system lands, callers (and tests) call them.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

// What the relay passes on of a pointer event.
struct PointerEventData {
    int pointerId = 0;         // touch index; the mouse is touch 0
    engine::Vector2 position;  // screen pixels
    engine::Vector2 delta;     // movement since the last event (drags)
};

class InputHandler : public engine::Behaviour {
public:
    engine::Event<const PointerEventData&> pointerDownAction;
    engine::Event<const PointerEventData&> pointerUpAction;
    engine::Event<const PointerEventData&> dragAction;

    void OnPointerDown(const PointerEventData& eventData) { pointerDownAction.Invoke(eventData); }
    void OnPointerUp(const PointerEventData& eventData) { pointerUpAction.Invoke(eventData); }
    void OnDrag(const PointerEventData& eventData) { dragAction.Invoke(eventData); }
    // Input is received only while the object is shown.
    void Toggle(bool isToggle) { gameObject()->SetActive(isToggle); }
};
