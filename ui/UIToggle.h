#pragma once
// A switch that shows one of two sprites for its on and off state, and raises separate events for on
// and off after the plain value change. It sits beside an engine::Toggle on the same object and draws
// into that toggle's target graphic when the graphic is an image.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

class UIToggle : public engine::Behaviour {
public:
    std::array<std::string, 2> sprites;  // [0] on, [1] off
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> image;  // none when the toggle's target graphic is not an image
    engine::Event<bool> onValueChanged;
    engine::Event<> onEvent, offEvent;
    // The state whose sprite is on display. It starts off, so a toggle that starts off keeps the sprite
    // its scene gave it until its first change.
    bool spriteState = false;
    bool switchGroup = true;  // not read

    void Awake() override;

    // Through the toggle, so every change event fires.
    void Set(bool isOn);
    // No event fires; the sprite follows.
    void SetIsOnWithoutNotify(bool isOn);
    void SetSprite(const std::string& onSprite, const std::string& offSprite);
    // Redraws when forced or when the sprite on display is not the toggle's state.
    void UpdateUI(bool forced);

private:
    void OnToggleChanged(bool isOn);
    bool IsOn() const { return toggle && toggle->isOn(); }
};
