#include "ui/UICanvas.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

engine::RectTransform* UICanvas::Rect() {
    if (!rectLookedUp_) {
        _rect = dynamic_cast<engine::RectTransform*>(transform());
        rectLookedUp_ = true;
    }
    return _rect.get();
}

void UICanvas::Show(bool _isShown, bool isShowAni) {
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer) BringToFront();
        return;
    }
    isShow = _isShown;
    if (isShow)
        Open();
    else
        Close(isShowAni);
}

std::vector<engine::TweenAnimation*> UICanvas::AutoPlayAnimations() const {
    std::vector<engine::TweenAnimation*> found;
    for (auto* animation : gameObject()->GetComponentsInChildren<engine::TweenAnimation>(false))
        if (animation->autoPlay) found.push_back(animation);
    return found;
}

void UICanvas::BringToFront() {
    transform()->SetAsLastSibling();
}

void UICanvas::Open() {
    // Reopened while its animated close was still waiting: that close must not hide it afterwards.
    pendingClose_.Stop();
    if (isAutoSetSortingLayer) BringToFront();
    gameObject()->SetActive(true);
    for (auto* animation : AutoPlayAnimations()) animation->PlayForward();
    if (ActionOpen) ActionOpen();
}

void UICanvas::Close(bool isShowAni) {
    if (ActionClose) ActionClose();
    if (!isShowAni) return PutAway();
    float longest = 0;
    for (auto* animation : AutoPlayAnimations()) {
        animation->SmoothRewind();
        longest = std::max(longest, animation->duration);
    }
    if (!gameObject()->activeInHierarchy()) {
        // Hidden from outside (or under a hidden parent): nothing can animate or wait, so it closes now,
        // and whoever listens for the close still hears it.
        PutAway();
        OnClose.Invoke();
        return;
    }
    pendingClose_ = StartRoutine(TimedClose(longest));
}

engine::Routine UICanvas::TimedClose(float seconds) {
    auto untilRewound = engine::WaitForSeconds(seconds);  // game time: a paused game holds the screen
    co_await untilRewound;
    PutAway();
    OnClose.Invoke();
}

void UICanvas::PutAway() {
    if (isDisableWhenClosed)
        gameObject()->SetActive(false);
    else if (isDestroyWhenClosed)
        engine::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}
