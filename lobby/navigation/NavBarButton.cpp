/*
 * Puts one navigation tab into its looks by switching three child objects, the button's
 * interactable flag and the background's tint, sprite and height. NavigationBar picks the look;
 * nothing here decides when. The settings are separate and a call changes only its own, so leaving
 * the unavailable look takes both ToggleInteractable for the button and BackNormal for the tint.
 */
#include "lobby/navigation/NavBarButton.h"

#include "engine/ui/RectTransform.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}
}  // namespace

void NavBarButton::SetLooks(bool active, bool inactive, bool locked) {
    Show(activeObject, active);
    Show(inactiveObject, inactive);
    Show(lockObject, locked);
}

void NavBarButton::SetTint(engine::Color tint) {
    if (imgInteract) imgInteract->color = tint;
}

void NavBarButton::ToggleInteractable(bool isOn) {
    isUnavailable = false;
    Show(lockObject, false);
    if (button) button->SetInteractable(isOn);
    Show(activeObject, isOn);
    Show(inactiveObject, !isOn);
}

void NavBarButton::SetHeight(float height) {
    // Stopped before the size is read: an interrupted rise from 140 to 190 carries on from, say,
    // 165, without two tweens writing the same height.
    tweenHeight.Kill();
    if (!imgInteract) return;
    engine::RectTransform* rect = imgInteract->rectTransform();
    tmpHeight = rect->size().y;
    auto apply = [rect](float value) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, value);
    };
    engine::Ref<NavBarButton> self(this);
    tweenHeight = engine::Tweens::To<float>(
                      rect, [self] { return self ? self->tmpHeight : 0.f; },
                      [self, apply](float value) {
                          if (self) self->tmpHeight = value;
                          apply(value);
                      },
                      height, kHeightSeconds)
                      .SetEase(engine::Ease::OutBack)
                      .OnComplete([self, apply, height] {
                          // Out-back overshoots on its way: the last step must land on the height itself.
                          if (self) self->tmpHeight = height;
                          apply(height);
                      });
}

void NavBarButton::ChangeLockStage() {
    isUnavailable = false;
    // The button's interactable flag is left alone, so a locked tab can still take the tap that
    // shows why it is locked.
    SetLooks(false, false, true);
    SetTint(kLockedTint);
}

void NavBarButton::BackNormal() {
    isUnavailable = false;
    SetLooks(true, false, false);
    SetTint(engine::Color::white());
}

void NavBarButton::ChangeImageInteract(const std::string& sprite) {
    if (imgInteract) imgInteract->sprite = sprite;
}

void NavBarButton::ShowUnavailable() {
    if (button) button->SetInteractable(false);
    SetLooks(true, false, false);
    SetTint(kUnavailableTint);
    isUnavailable = true;
}
