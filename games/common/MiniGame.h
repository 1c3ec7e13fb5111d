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

// The scene's own camera while one is in use (SceneDefinition::ownCamera), else the controller's
// camera, else the scene's camera when there is no controller.
engine::Camera* MainCamera();
// The kit's scene camera sets and clears the scene's own camera.
void UseSceneCamera(engine::Camera* camera);

// A vibration of `milliseconds`, skipped while the player's vibration setting is off.
void HapticPulse(int milliseconds);

// The first end or success of this mini-game counts one more game played, once per mini-game.
void CountFirstPlay();

// The current mini-game's LEVEL_NAME member name: the mode text of the level events.
std::string ModeName();

// A win's first beat, before the win screen, in the form the game's frame takes.
enum class WinCheer {
    EMOJI_CHALLENGE_HUD,  // the controller's emoji pops in and the challenge HUD closes
    EMOJI_BOTH_HUDS,      // the same, and the normal HUD closes too (most one-screen games)
    NORMAL_HUD_ONLY,      // only the normal HUD closes: no emoji
};
void CheerWin(WinCheer form = WinCheer::EMOJI_CHALLENGE_HUD);

// Normal mode's play log: its play clock starts with the game and its end is logged as a win with the
// time played, either when the game ends by itself (LogEnd) or, endless, when the scene is left.
class EndlessPlayLog {
public:
    void Begin(GameManager& controller, int level = 0);
    // The game ended by itself: logged now, and leaving afterwards logs nothing more.
    void LogEnd();
    // The same with the level the game logs at its end (a finite game's next level, say).
    void LogEnd(int level);
    // A finite game logs its own end: leaving logs nothing.
    void SetFinite() { finite_ = true; }
    void LogOnLeaving();  // nothing unless begun and not yet ended, or once the controller is gone

private:
    bool begun_ = false;
    bool ended_ = false;
    bool finite_ = false;
    int level_ = 0;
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

// How a game's frame sets up the widgets. Left at its defaults: in challenge the countdown runs and the
// counter hides; otherwise a counting game shows its count and hides the countdown, and a game without
// a counter keeps the clock on screen, where running out only stops it.
struct StartOptions {
    int level = 0;                       // the level normal mode's start (and end) events log
    bool challengeTarget = false;        // challenge: the target counter drawn and shown ...
    bool customTarget = false;           // ... as a bare number (MissionCount.Init(true))
    bool countdownInNormal = false;      // normal: the countdown runs as in challenge
    bool targetInNormal = false;         // normal: the target is drawn, shown and won as in challenge
    bool hideCountdownInNormal = false;  // normal, no counter: the countdown hidden (the game keeps no count)
    bool countdownLoseScreen = true;     // false: the countdown's end opens no lose screen (SetNotOnly5s)
    bool finiteNormal = false;  // normal: the game ends by itself and logs its end (LogEnd), not leaving
    std::function<void()> onTimeUp{};       // the countdown ran out (ActionLoseGame)
    std::function<void()> onMissionDone{};  // the challenge target was reached (ActionMissionDone)
};

// Starts the widgets for the mode played as the options say; normal mode also begins the play log.
// Returns the mode.
PlayMode StartMode(const MissionWidgets& widgets, EndlessPlayLog& log, StartOptions options);
inline PlayMode StartMode(const MissionWidgets& widgets, EndlessPlayLog& log,
                          std::function<void()> onTimeUp) {
    return StartMode(widgets, log, StartOptions{.onTimeUp = std::move(onTimeUp)});
}

// A call of `game`'s member made while the game lives (nothing once it is gone).
template <class Game>
std::function<void()> Bound(Game& game, void (Game::*member)()) {
    engine::Ref<Game> self(&game);
    return [self, member] {
        if (Game* live = self.get()) (live->*member)();
    };
}

// The same, with the time-up call going to `game` while it lives.
template <class Game>
PlayMode StartMode(Game& game, const MissionWidgets& widgets, EndlessPlayLog& log, void (Game::*onTimeUp)()) {
    return StartMode(widgets, log, Bound(game, onTimeUp));
}

}  // namespace minigame
