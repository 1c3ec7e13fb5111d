/*
 * Answers a tap by firing the touch trigger on the object's animators and, if enabled, playing its
 * sound; Start sets the animation speeds beforehand, and empty animator slots are skipped.
 */
#include "lobby/decoration/InteractableObject.h"

#include "core/sound/SoundManager.h"

void InteractableWithAnim::Start() {
    for (const auto& animator : arrAnimators) {
        if (!animator) continue;
        animator->SetFloat(idleFactor, animIdleSpeed);
        animator->SetFloat(touchFactor, animTouchSpeed);
    }
}

void InteractableWithAnim::OnClick() {
    for (const auto& animator : arrAnimators)
        if (animator) animator->SetTrigger(isTouch);
    if (!isSound) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSoundDecor(interactSound);
}
