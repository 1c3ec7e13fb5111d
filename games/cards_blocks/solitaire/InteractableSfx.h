#pragma once
// The click of a control, played when a press that began on it is released while it can be used.
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Selectable.h"

class IAudioService;

class InteractableSfx : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    IAudioService* _audioService = nullptr;  // given by the scene's composition

    void Awake() override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    engine::Ref<engine::Selectable> _selectable;
};
