#pragma once
// The win emoji shown over a finished game. Its faces and praise voices come with the HUD; for now it
// shows and hides.
#include "ui/UICanvas.h"

class UIInGame : public UICanvas {
public:
    void TurnOnEmoji() { Show(true, true); }
    void HideEmoji() { Show(false, false); }
};
