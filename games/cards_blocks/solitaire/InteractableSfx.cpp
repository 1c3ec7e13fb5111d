/*
 * Asks the control at release time, not at press, whether it is usable, and stays silent when the
 * control or the audio service is missing.
 */
#include "games/cards_blocks/solitaire/InteractableSfx.h"

#include "games/cards_blocks/solitaire/IAudioService.h"

void InteractableSfx::Awake() {
    _selectable = gameObject()->GetComponent<engine::Selectable>();
}

void InteractableSfx::OnPointerUp(engine::PointerEventData&) {
    engine::Selectable* control = _selectable.get();
    if (control && control->IsInteractable() && _audioService) _audioService->PlaySfx(Audio::SfxClick, 1.f);
}
