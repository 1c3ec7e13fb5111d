#pragma once
// The normal-mode HUD. Its buttons (home, replay, next, favourite) come with the HUD; for now it is a
// screen that opens and closes.
#include "ui/UICanvas.h"

class UIInGameNormal : public UICanvas {
public:
    int heartChecks = 0;
    // Reports a changed favourite to the lobby list on the way home.
    void CheckHeartNew() { ++heartChecks; }
};
