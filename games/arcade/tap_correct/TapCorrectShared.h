#pragma once
// What the tap-correct controllers share: the tap, the main camera, the haptic pulse, the first-play
// count, the mode text, the win's cheer and the endless mode's play log. Everything outside the scene is
// reached through the game controller, so a scene run on its own (no controller) still plays.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

class GameManager;

namespace tap_correct {

// The controller of the master scene, or null when the scene runs on its own.
GameManager* Controller();

// A press that begins this frame (touch 0 or the left button) while the pointer is over no UI element.
bool IsTap();

// The controller's camera, or the scene's own camera when there is no controller.
engine::Camera* MainCamera();

// The distance in the x-y plane, the one every strike is judged by (depth never counts).
float PlanarDistance(const engine::Transform& a, const engine::Transform& b);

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

// What a player judges by eye, published for scripts while `owner` lives: "distance" (the judged point
// to its target, world units), "hit_radius", "aim" (their ratio: 1 is the edge, below it hits) and
// "state" ("aiming" while a tap is taken, "busy" while a strike plays out, "over" once won or lost).
// A missing tool or target reads as an infinite distance.
struct AimReaders {
    std::function<const engine::Transform*()> judged;
    std::function<const engine::Transform*()> target;
    std::function<float()> radius;
    std::function<const char*()> state;
};
void PublishAimProbes(const engine::Object& owner, AimReaders readers);

// The state text of a controller that stops taps with `isStopGame` and ends with `isGameDone`.
const char* PlayState(bool isStopGame, bool isGameDone);

}  // namespace tap_correct
