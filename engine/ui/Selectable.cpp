/*
 * Turns pointer presses and the interactable state into a tint and an optional scale change. The
 * event methods update the pressed flag first, then the scale, then the tint, because the tint is
 * computed from the flag. Disabled wins over pressed when the colour is chosen.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    UpdateVisualState();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) {
        pressed_ = false;
        ApplyPressScale(false);
    }
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Walking up the hierarchy is saved for when the shared version number has moved; otherwise
    // the cached list is reused.
    if (groupsVersion_ != CanvasGroup::GroupsVersion()) {
        groupsAbove_ = CanvasGroup::GroupsAbove(gameObject());
        groupsVersion_ = CanvasGroup::GroupsVersion();
    }
    // The groups' settings are public fields, changed without notice: read them every time.
    for (const Ref<CanvasGroup>& ref : groupsAbove_)
        if (const CanvasGroup* group = ref.get();
            group && !group->IsDestroyPending() && group->enabled() && !group->interactable)
            return false;
    return true;
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyPressScale(false);
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::white());
}

// Canvas groups can change at any time without telling us: the tint is refreshed every frame.
void Selectable::LateUpdate() {
    UpdateVisualState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    pressed_ = true;
    ApplyPressScale(true);
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Interactability is not checked here, so a press begun before a group was switched off is
    // still undone.
    if (data.button != 0) return;
    pressed_ = false;
    ApplyPressScale(false);
    UpdateVisualState();
}

void Selectable::UpdateVisualState() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetStateTint(Color::white());
        return;
    }
    Color tint = !IsInteractable() ? colors.disabledColor
                 : pressed_        ? colors.pressedColor
                                   : colors.normalColor;
    float m = colors.colorMultiplier;
    // The multiplier covers alpha too: a disabled alpha of 0.5 with multiplier 2 becomes 1.
    g->SetStateTint({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
}

void Selectable::ApplyPressScale(bool pressed) {
    // Without the scaled_ guard a second press would save the shrunken scale, and release would
    // restore 0.92 instead of 1.
    if (pressed && scaleOnPress && !scaled_) {
        scaleBeforePress_ = transform()->localScale();
        transform()->SetLocalScale(scaleBeforePress_ * pressedScale);
        scaled_ = true;
    } else if (!pressed && scaled_) {
        transform()->SetLocalScale(scaleBeforePress_);
        scaled_ = false;
    }
}

}  // namespace engine
