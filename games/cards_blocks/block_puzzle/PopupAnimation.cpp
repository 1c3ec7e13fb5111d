/*
 * Plays a window's opening and closing through animator triggers, and switches the window off once
 * its closing time has passed. Awake settles which effects can run; after that, the added and
 * removed calls read only those flags and fire their events whether or not anything is animated.
 */
#include "games/cards_blocks/block_puzzle/PopupAnimation.h"

void PopupAnimation::Awake() {
    if (WindowContent) {
        PopupAnimator = WindowContent->GetComponent<engine::Animator>();
        if (BlackLayImage)
            BlackLayFadeAnimator = BlackLayImage->gameObject()->GetComponent<engine::Animator>();
    }
    if (!BlackLayImage || !BlackLayFadeAnimator) UseBackgroundFadeEffect = false;
    if (!PopupAnimator || !WindowContent) AnimateOnLoad = AnimateOnDestroy = false;
}

void PopupAnimation::OnWindowAdded() {
    // A window closing while it opens again must stay up.
    closing_.Stop();
    Invoke(0, [this] { ShowStartAnimation(); });
}

void PopupAnimation::ShowStartAnimation() {
    if (AnimateOnLoad && WindowContent) {
        if (PopupAnimator) PopupAnimator->SetTrigger("Open");
        if (UseBackgroundFadeEffect && BlackLayFadeAnimator) BlackLayFadeAnimator->SetTrigger("FadeIn");
    }
    showPopup.Invoke();
}

void PopupAnimation::OnWindowRemove() {
    if (AnimateOnDestroy && WindowContent && gameObject()->activeInHierarchy()) {
        if (PopupAnimator) PopupAnimator->SetTrigger("Close");
        if (UseBackgroundFadeEffect && BlackLayFadeAnimator) BlackLayFadeAnimator->SetTrigger("FadeOut");
        // The handle is kept so that OnWindowAdded can cancel this pending hide.
        closing_ = Invoke(kCloseSeconds, [this] { OnRemoveTransitionComplete(); });
    } else {
        gameObject()->SetActive(false);
    }
    // Listeners hear this as the closing begins; an animated window is still active then.
    closePopup.Invoke();
}

void PopupAnimation::OnRemoveTransitionComplete() {
    gameObject()->SetActive(false);
}
