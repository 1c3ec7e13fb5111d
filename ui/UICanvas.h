#pragma once
// The base of every screen and popup. Opening brings the screen to the front, activates it and plays
// its auto-play tween animations forward; closing rewinds them, waits for the longest, then disables,
// destroys or hides the screen and raises OnClose. There is no popup stack: whoever holds a screen
// opens and closes it.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
class RectTransform;
}

class UICanvas : public engine::Behaviour {
public:
    bool isDestroyWhenClosed = false;  // only when isDisableWhenClosed is off
    bool isDisableWhenClosed = true;
    bool isAutoSetSortingLayer = true;  // in front of its siblings when opened
    std::function<void()> ActionOpen;   // after the screen opened
    std::function<void()> ActionClose;  // when closing starts
    engine::Event<> OnClose;            // after an animated close has finished

    bool IsShow() const { return isShow; }
    engine::RectTransform* Rect();

    // The creation hook; screens override it.
    void Awake() override {}
    virtual void Show(bool _isShown, bool isShowAni);
    virtual void OnBackPressed() { Show(false, true); }

protected:
    bool isShow = false;

private:
    std::vector<engine::TweenAnimation*> AutoPlayAnimations() const;
    void BringToFront();
    void Open();
    void Close(bool isShowAni);
    engine::Routine TimedClose(float seconds);
    void PutAway();  // disable, destroy or hide, as the flags say

    engine::RoutineHandle pendingClose_;
    engine::Ref<engine::RectTransform> _rect;
    bool rectLookedUp_ = false;
};
