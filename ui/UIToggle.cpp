#include "ui/UIToggle.h"

#include "engine/ui/Graphic.h"

void UIToggle::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    // The toggle looks for its own graphic when it wakes, which may be after this component.
    engine::Graphic* target =
        toggle->targetGraphic ? toggle->targetGraphic.get() : GetComponent<engine::Graphic>();
    image = dynamic_cast<engine::Image*>(target);
    UpdateUI(false);
    toggle->onValueChanged.AddListener(this, [this](bool isOn) { OnToggleChanged(isOn); });
}

void UIToggle::Set(bool isOn) {
    if (toggle) toggle->SetIsOn(isOn);
}

void UIToggle::SetIsOnWithoutNotify(bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
    UpdateUI(false);
}

void UIToggle::SetSprite(const std::string& onSprite, const std::string& offSprite) {
    sprites = {onSprite, offSprite};
    UpdateUI(true);
}

void UIToggle::UpdateUI(bool forced) {
    const bool isOn = IsOn();
    if (!forced && spriteState == isOn) return;
    if (image) image->sprite = isOn ? sprites[0] : sprites[1];
    spriteState = isOn;
}

// The plain change first, then the state's own event, then the redraw.
void UIToggle::OnToggleChanged(bool isOn) {
    onValueChanged.Invoke(isOn);
    if (IsOn())
        onEvent.Invoke();
    else
        offEvent.Invoke();
    UpdateUI(false);
}
