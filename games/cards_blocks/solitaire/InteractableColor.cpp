/*
 * Polls the control every frame but writes the picture's alpha only when usability changes;
 * _isNormal remembers the last state written, and without a control or picture nothing happens.
 */
#include "games/cards_blocks/solitaire/InteractableColor.h"

void InteractableColor::Awake() {
    _selectable = gameObject()->GetComponent<engine::Selectable>();
}

void InteractableColor::Update() {
    engine::Selectable* control = _selectable.get();
    engine::Image* image = _image.get();
    if (!control || !image) return;
    const bool usable = control->IsInteractable();
    if (!usable && _isNormal) {
        image->SetAlpha(0.5f);
        _isNormal = false;
    } else if (usable && !_isNormal) {
        image->SetAlpha(1.f);
        _isNormal = true;
    }
}
