#pragma once
// What every mini-game's controller needs from the rest of the game: the tap, the main camera, the
// haptic pulse, the first-play count, the mode text, the win's cheer, the endless mode's play log and
// the start-up of the mission widgets for the mode played. Everything outside the scene is reached
// through the game controller, so a scene run on its own (no controller) still plays.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

class GameManager;
class MissionTime;
class MissionCount;

namespace minigame {

// The controller of the master scene, or null when the scene runs on its own.
GameManager* Controller();

// A press that begins this frame (touch 0 or the left button) while the pointer is over no UI element.
bool IsTap();

// The controller's camera, or the scene's own camera when there is no controller.
engine::Camera* MainCamera();

// A vibration of `milliseconds`, skipped while the player's vibration setting is off.
void HapticPulse(int milliseconds);

// The first end or success of this mini-game counts one more game played, once per mini-game.
void CountFirstPlay();

// The current mini-game's LEVEL_NAME member name: the mode text of the level events.
std::string ModeName();

// A win's first beat, before the win screen: the controller's emoji pops in and the challenge HUD closes.
void CheerWin();

// Normal mode is endless: its play clock starts with the game, and leaving the scene is its only end,
// logged as a win with the time played.
class EndlessPlayLog {
public:
    void Begin(GameManager& controller);
    void LogOnLeaving() const;  // nothing unless begun, or once the controller is gone

private:
    bool begun_ = false;
    // Read at the start: the next mini-game may already be chosen when this one is left.
    std::string modeName_;
};

// How the scene is played: from the lobby's tile (normal), in the campaign (challenge), or on its own
// without the master scene (alone: played as normal mode, and nothing is logged).
enum class PlayMode { ALONE, NORMAL, CHALLENGE };

PlayMode ModePlayed();

// The mission widgets a scene has; a game that keeps no count has no counter.
struct MissionWidgets {
    MissionTime* missionTime = nullptr;
    MissionCount* missionCount = nullptr;
};

// Starts the widgets for the mode played. In challenge the countdown runs, its end calls `onTimeUp`,
// and the counter hides. Otherwise a counting game shows its count and hides the countdown, and a game
// without a counter keeps the clock on screen, where running out only stops it. Normal mode also
// begins the endless play log. Returns the mode.
PlayMode StartMode(const MissionWidgets& widgets, EndlessPlayLog& log, std::function<void()> onTimeUp);

// The same, with the time-up call going to `game` while it lives.
template <class Game>
PlayMode StartMode(Game& game, const MissionWidgets& widgets, EndlessPlayLog& log, void (Game::*onTimeUp)()) {
    engine::Ref<Game> self(&game);
    return StartMode(widgets, log, [self, onTimeUp] {
        if (Game* live = self.get()) (live->*onTimeUp)();
    });
}

}  // namespace minigame
