#pragma once
// Relays the pointer's presses, drags and releases on its object to whoever listens (the decoration's
// room, the tap ripple, the toilet and line games). The event system feeds it: its object needs a
// raycast target, which CreateTouchArea gives it.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"

// What the relay passes on of a pointer event.
struct PointerEventData {
    int pointerId = 0;         // touch index; the mouse is touch 0
    engine::Vector2 position;  // screen pixels
    engine::Vector2 delta;     // movement since the last event (drags)
};

class InputHandler : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
public:
    engine::Event<const PointerEventData&> pointerDownAction;
    engine::Event<const PointerEventData&> pointerUpAction;
    engine::Event<const PointerEventData&> dragAction;

    void OnPointerDown(const PointerEventData& eventData) { pointerDownAction.Invoke(eventData); }
    void OnPointerUp(const PointerEventData& eventData) { pointerUpAction.Invoke(eventData); }
    void OnDrag(const PointerEventData& eventData) { dragAction.Invoke(eventData); }
    // Input is received only while the object is shown.
    void Toggle(bool isToggle) { gameObject()->SetActive(isToggle); }

    // From the event system (a drag once the pointer has moved past the drag threshold).
    void OnPointerDown(engine::PointerEventData& data) override { OnPointerDown(Relayed(data)); }
    void OnPointerUp(engine::PointerEventData& data) override { OnPointerUp(Relayed(data)); }
    void OnDrag(engine::PointerEventData& data) override { OnDrag(Relayed(data)); }

    // An invisible area filling `parent` that takes every press reaching it, with its relay.
    static InputHandler* CreateTouchArea(const std::string& name, engine::Transform* parent);

private:
    static PointerEventData Relayed(const engine::PointerEventData& data) {
        return {data.pointerId, data.position, data.delta};
    }
};
