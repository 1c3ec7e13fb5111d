/*
 * Carries one held object from press to release. The relay's events pick the draggable under the
 * pointer, feed it world positions and let it go, while the draggable's own listeners decide what
 * that means. Init has to come first, as it subscribes to the relay and readies the collide
 * handler.
 */
#include "games/puzzles/toilet_picking/InteractManager.h"

#include "core/helpers/InputHandler.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"

namespace ToiletPicking {

void InteractManager::Init() {
    // Init may run again for a fresh start; without the flag each press would then be handled
    // twice.
    if (inputHandler && !wired_) {
        wired_ = true;
        inputHandler->pointerDownAction.AddListener(this,
                                                    [this](const PointerEventData& e) { OnPointerDown(e); });
        inputHandler->dragAction.AddListener(this, [this](const PointerEventData& e) { OnPointerDrag(e); });
        inputHandler->pointerUpAction.AddListener(this,
                                                  [this](const PointerEventData& e) { OnPointerUp(e); });
    }
    // This empties the collider tables, so draggables and containers have to be registered
    // afterwards.
    if (collideHandler) collideHandler->Init();
    ToggleInputHandler(true);
}

void InteractManager::ToggleInputHandler(bool isOn) {
    if (inputHandler) inputHandler->Toggle(isOn);
}

void InteractManager::OnPointerDown(const PointerEventData& eventData) {
    isTouching = true;
    DraggableObject* found = nullptr;
    if (collideHandler && collideHandler->ScanDraggableObject(eventData.position, found)) {
        selectedObject = found;
        found->OnSelect.Invoke();
    }
}

void InteractManager::OnPointerDrag(const PointerEventData& eventData) {
    // A press that hit nothing still sets isTouching, so the held object is tested as well.
    if (!isTouching || !selectedObject) return;
    selectedObject->OnDrag.Invoke(CollideHandler::WorldPoint(eventData.position) + dragObjectOffset);
}

void InteractManager::OnPointerUp(const PointerEventData&) {
    isTouching = false;
    if (!selectedObject) return;
    engine::Ref<DraggableObject> released = selectedObject;
    selectedObject = nullptr;
    // Cleared first: a drop that starts a jump switches the relay off, and nothing may stay held then.
    released->OnDeselect.Invoke();
}

}  // namespace ToiletPicking
