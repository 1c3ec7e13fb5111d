#pragma once
// Picking up, dragging and letting go of the player's guests through a full-screen pointer relay.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class CollideHandler;
class DraggableObject;
class InputHandler;
struct PointerEventData;

namespace ToiletPicking {

class InteractManager : public engine::Behaviour {
public:
    engine::Ref<InputHandler> inputHandler;
    engine::Ref<CollideHandler> collideHandler;
    engine::Vector3 dragObjectOffset;  // added to the finger's world position while dragging
    bool isTouching = false;
    engine::Ref<DraggableObject> selectedObject;

    // Wires the relay (once), starts the collide handler afresh and shows the relay.
    void Init();
    void ToggleInputHandler(bool isOn);

    void OnPointerDown(const PointerEventData& eventData);
    void OnPointerDrag(const PointerEventData& eventData);
    void OnPointerUp(const PointerEventData& eventData);

private:
    bool wired_ = false;
};

}  // namespace ToiletPicking
