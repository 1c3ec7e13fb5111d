#pragma once
// One tab of the lobby's navigation bar: its button, its background (whose height grows when the tab
// is selected) and the three looks it switches between: can be tapped, selected, locked.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/Theme.h"

class NavBarButton : public engine::Behaviour {
public:
    static constexpr float kHeightSeconds = 0.25f;
    static constexpr engine::Color kLockedTint = Theme::kLockedTint;
    // Lighter than the lock: a missing mode is not something the player can work towards.
    static constexpr engine::Color kUnavailableTint = Theme::kUnavailableTint;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> imgInteract;          // the tab's background
    engine::Ref<engine::GameObject> activeObject;    // look of a tab that can be tapped
    engine::Ref<engine::GameObject> inactiveObject;  // look of the selected tab
    engine::Ref<engine::GameObject> lockObject;      // lock mark; may be absent
    float tmpHeight = 0;                             // the background height being animated
    engine::Tween tweenHeight;
    bool isUnavailable = false;  // shown disabled: its mode does not exist in this build

    // Hides the lock; interactable and showing activeObject when isOn, showing inactiveObject when not.
    void ToggleInteractable(bool isOn);
    // Animates the background's height (its width kept) from where it stands; the end value is set
    // exactly when the tween completes.
    void SetHeight(float height);
    void ChangeLockStage();
    void BackNormal();
    void ChangeImageInteract(const std::string& sprite);
    // The look of a tab whose mode is missing: greyed, nothing selected or locked, not interactable.
    void ShowUnavailable();

    void OnDestroy() override { tweenHeight.Kill(); }

private:
    void SetLooks(bool active, bool inactive, bool locked);
    void SetTint(engine::Color tint);
};
