/*
 * Opens and closes a screen along with its autoPlay tweens. Opening plays them forward; an
 * animated close rewinds them, waits, then puts the screen away and runs OnClose.
 */
#include "ui/popups/UICanvasStandIn.h"

#include <algorithm>

#include "engine/tween/TweenAnimation.h"

void UICanvasStandIn::Show(bool _isShown, bool isShowAni) {
    if (_isShown == isShow) return;
    isShow = _isShown;
    auto animations = gameObject()->GetComponentsInChildren<engine::TweenAnimation>(false);
    std::erase_if(animations, [](engine::TweenAnimation* animation) { return !animation->autoPlay; });
    if (isShow) {
        pendingClose_.Stop();  // reopened while an animated close was waiting
        transform()->SetAsLastSibling();
        gameObject()->SetActive(true);
        for (auto* animation : animations) animation->PlayForward();
        return;
    }
    // A routine needs an active object, so a hidden screen closes at once. Closing without
    // animation does not run OnClose.
    if (!isShowAni || !gameObject()->activeInHierarchy()) {
        PutAway();
        if (isShowAni) OnClose.Invoke();
        return;
    }
    float longest = 0;
    for (auto* animation : animations) {
        animation->SmoothRewind();
        // The tweens rewind together, so durations of 0.2 and 0.5 make a wait of 0.5.
        longest = std::max(longest, animation->duration);
    }
    pendingClose_ = StartRoutine(TimedClose(longest));
}

engine::Routine UICanvasStandIn::TimedClose(float seconds) {
    auto rewound = engine::WaitForSeconds(seconds);
    co_await rewound;
    PutAway();
    OnClose.Invoke();
}

void UICanvasStandIn::PutAway() {
    // isDisableWhenClosed wins when both flags are set.
    if (!isDisableWhenClosed && isDestroyWhenClosed)
        engine::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}
