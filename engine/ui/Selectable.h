#pragma once
// The base of the interactive widgets: interactable (also off under a non-interactable CanvasGroup),
// a colour tint on its target graphic while pressed or disabled, and an optional press scale.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
    };

    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Shrinks the object to pressedScale of its size while pressed (off unless asked for).
    bool scaleOnPress = false;
    float pressedScale = 0.92f;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void UpdateVisualState();

private:
    void ApplyPressScale(bool pressed);
    bool interactable_ = true;
    // The canvas groups above, found again only when groups or the hierarchy change.
    mutable std::vector<Ref<CanvasGroup>> groupsAbove_;
    mutable uint64_t groupsVersion_ = 0;
    bool pressed_ = false;
    bool scaled_ = false;
    Vector3 scaleBeforePress_{1, 1, 1};
};

}  // namespace engine
