#pragma once
// The small lobby popups of the UI root. Their contents (the mode and chapter announcements, the
// try-the-merge-mode offer, the toast's fade) come with the lobby's meta-game; for now they are plain
// screens that open and close.
#include <string>

#include "ui/UICanvas.h"

// Announces the decoration mode (and, as UiController.UiPopupNewChapter, a new chapter).
class UiPopupNewMode : public UICanvas {};

// Offers to try the merge-brainrot mini-game.
class UIPopUpTryMode : public UICanvas {};

// Tells that the merge-brainrot mini-game is locked. Its star price, unlock and try buttons come with
// the lobby's meta-game; for now it counts how often it was filled.
class UIPopUpTryModeUnlock : public UICanvas {
public:
    int initCount = 0;
    // Reads the star price and writes its label.
    void Init() { ++initCount; }
};

// The toast window behind UiController.PopupText.
class UiPopupNoti : public UICanvas {
public:
    std::string lastText;
    void Init(const std::string& txtToDisplay) { lastText = txtToDisplay; }
};
