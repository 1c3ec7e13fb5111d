#pragma once
// The lobby's mini-game list. Its tiles, favourites and unlock popup come with the lobby list; for now
// it is a screen that remembers how often its order was rebuilt.
#include "ui/UICanvas.h"

class UIChooseLevel : public UICanvas {
public:
    int resetCount = 0;
    // Rebuilds the displayed order (favourites first) and reloads the list view.
    void ResetListLevelChoose() { ++resetCount; }
};
