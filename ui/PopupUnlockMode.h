#pragma once
// The popup that unlocks a mode of a mini-game by rewarded videos, held by the UI root. Its mode table,
// texts and video button come with the game that owns the mode (the candy game's challenge); for now it
// remembers the mode it was filled for and runs its unlock listeners when told the videos are done.
#include "core/player_data/PlayerDataTypes.h"
#include "engine/core/Event.h"
#include "ui/UICanvas.h"

class PopupUnlockMode : public UICanvas {
public:
    // Runs once enough videos were watched, right before the popup closes without animation.
    engine::Event<> ActUnlockDone;
    TypeModeUnlock typeModeUnlock = TypeModeUnlock::Challenge_Candy;

    void Init(TypeModeUnlock type) { typeModeUnlock = type; }
    void UnlockDone() {
        ActUnlockDone.Invoke();
        Show(false, false);
    }
};
