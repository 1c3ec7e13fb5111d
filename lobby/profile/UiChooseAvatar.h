#pragma once
// The profile window's avatar chooser; avatars and frames come with the lobby's meta-game.
#include "ui/UICanvas.h"

class UiChooseAvatar : public UICanvas {
public:
    // An avatar could be bought now (none can until the avatar catalogue exists).
    bool IsCanUnlockAvatar() const { return false; }
};
