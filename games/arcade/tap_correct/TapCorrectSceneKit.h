#pragma once
// What every tap-correct scene is built from: its root with the scene controller base, a camera of its
// own when it runs without the master scene, the backdrop, the canvas with the end screens and mission
// widgets, the scene's clip list, and small builders for the art-free world (shapes in clear colours).
#include <string>
#include <vector>

#include "core/sound/SoundAll.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "games/arcade/tap_correct/TapCorrectData.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace tap_correct {

// The shared end screens and mission widgets of one scene.
struct SharedScreens {
    UIGameWin* uIGameWin = nullptr;
    UIGameLose* uIGameLose = nullptr;
    UILoseNormal* uILoseNormal = nullptr;
    MissionTime* missionTime = nullptr;
    MissionCount* missionCount = nullptr;
};

struct SceneKit {
    engine::GameObject* root = nullptr;  // at the world origin; the game's manager goes on it
    engine::Transform* world = nullptr;  // the play field's parent (the root)
    engine::Transform* canvas = nullptr;
    SoundAll* soundAll = nullptr;
    SharedScreens screens;
};

// The scene's frame; `instruction` is the line at the bottom that tells a new player what to do. A game
// that keeps no count gets no counter.
SceneKit BuildSceneKit(const std::string& rootName, engine::Color backdrop,
                       const std::vector<std::string>& clips, const std::string& instruction,
                       bool counts = true);

// A flat shape in the world: its size in world units, its position local to the parent.
engine::SpriteRenderer* Shape(const std::string& name, engine::Transform* parent, engine::SpriteShape shape,
                              engine::Vector2 size, engine::Color color, engine::Vector3 position, int order);
engine::SpriteRenderer* Polygon(const std::string& name, engine::Transform* parent,
                                std::vector<engine::Vector2> points, engine::Color color,
                                engine::Vector3 position, int order);
// An outline ellipse (a ring seen at an angle), local to its object.
engine::LineRenderer* Ellipse(const std::string& name, engine::Transform* parent, engine::Vector2 radii,
                              float width, engine::Color color, engine::Vector3 position, int order);
// An empty object at a local position: a mark the game reads.
engine::Transform* Mark(const std::string& name, engine::Transform* parent, engine::Vector3 position);

engine::ParticleBurst* Burst(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                             std::vector<engine::Color> colors, int count, float speed, float size,
                             float gravity);

// The tool's endless swing, on the object it moves; it plays from the scene's start when autoPlay.
engine::TweenAnimation* AddSwing(engine::GameObject* object, const TapToolPath& path, bool autoPlay);
// A gentle endless throb that draws the eye (hints, the bomb's spark).
engine::TweenAnimation* AddPulse(engine::GameObject* object, float scale, float seconds);
// A target's short dip when it is struck (from its rest and back, so a copy never starts displaced).
engine::TweenAnimation* AddDip(engine::GameObject* body, float depth);

}  // namespace tap_correct
