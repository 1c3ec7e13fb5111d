#pragma once
// Art-free views of the lobby popups and the toast, closed, wired to their components.
#include <string>

#include "engine/core/GameObject.h"

class UiPopupNewMode;
class UIPopUpTryMode;
class UIPopUpTryModeUnlock;
class UiPopupNoti;

// An announcement with one confirm button; the UI root holds two (the mode and the chapter).
UiPopupNewMode* BuildUiPopupNewMode(engine::Transform* parent, const std::string& name,
                                    const std::string& title, const std::string& body);
UIPopUpTryMode* BuildUiPopUpTryMode(engine::Transform* parent);
UIPopUpTryModeUnlock* BuildUiPopUpTryModeUnlock(engine::Transform* parent);
// The toast: a dark pill low on the screen that lets touches through.
UiPopupNoti* BuildUiPopupNoti(engine::Transform* parent);
