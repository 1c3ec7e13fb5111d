#pragma once
// The screen contract the popups of this folder are written against: Show(isShown, isShowAni) opens the
// screen (activates it and plays its auto-play tweens forward) or closes it (rewinds them, waits for
// the longest, then disables, destroys or hides it and raises OnClose). It keeps to the part of the
// game's screen base (UICanvas) these popups use, so they can move onto it unchanged.
#include <functional>

#include "core/helpers/GameEvent.h"
#include "engine/core/GameObject.h"

class UICanvasStandIn : public engine::Behaviour {
public:
    bool isDestroyWhenClosed = false;  // only when isDisableWhenClosed is off
    bool isDisableWhenClosed = true;
    GameEvent<> OnClose;  // after an animated close has finished

    bool IsShow() const { return isShow; }
    virtual void Show(bool _isShown, bool isShowAni);

protected:
    bool isShow = false;

private:
    void PutAway();
    engine::Routine TimedClose(float seconds);
    engine::RoutineHandle pendingClose_;
};
