#pragma once
// What the tap-correct games share beyond the mini-game kit: the distance every strike is judged by,
// the tool's swing, and the probes that publish what the player judges by eye.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "games/arcade/tap_correct/TapCorrectData.h"
#include "games/common/MiniGame.h"

namespace tap_correct {

// The distance in the x-y plane, the one every strike is judged by (depth never counts).
float PlanarDistance(const engine::Transform& a, const engine::Transform& b);

// The tool's endless swing, on the object it moves; it plays from the scene's start when autoPlay.
engine::TweenAnimation* AddSwing(engine::GameObject* object, const TapToolPath& path, bool autoPlay);

// The target's hint ring: shown in challenge mode until the scene's first win (`saveWin` set), never in
// normal mode, and left as built when the scene plays on its own.
void ShowHintForMode(engine::GameObject* hint, minigame::PlayMode mode, const std::string& saveWin);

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
