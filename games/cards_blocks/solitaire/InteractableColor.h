#pragma once
// Fades a control's picture to half opacity while the control cannot be used.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class InteractableColor : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _image;  // set in the scene
    bool _isNormal = true;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Selectable> _selectable;
};
