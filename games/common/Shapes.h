#pragma once
// Small builders for an art-free world: flat shapes in clear colours, outlines, marks the game reads,
// particle bursts, and the two endless motions scenes use to draw the eye or answer a hit.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace minigame {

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

engine::ParticleSystem* Burst(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                              std::vector<engine::Color> colors, int count, float speed, float size,
                              float gravity);

// A gentle endless throb that draws the eye (hints, a bomb's spark).
engine::TweenAnimation* AddPulse(engine::GameObject* object, float scale, float seconds);
// A target's short dip when it is struck (from its rest and back, so a copy never starts displaced).
engine::TweenAnimation* AddDip(engine::GameObject* body, float depth);

}  // namespace minigame
