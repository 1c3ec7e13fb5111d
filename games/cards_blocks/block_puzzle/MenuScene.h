#pragma once
// "To the menu scene" from the block puzzle's windows: half a second's fade through black, the music
// back to the menu loop, and then the puzzle's own menu: its mode chooser after an endless game, its
// level map after a level. The level map opener is set by the scene that has one; without it the
// chooser opens.
#include <functional>

#include "engine/core/GameObject.h"

class MenuScene : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static inline std::function<void()> openLevelMap;

    // Starts the change on the scene's menu fader (made under the controller when missing).
    static void Go();
    bool changing() const { return changing_; }

private:
    engine::Routine Change();
    bool changing_ = false;
};
