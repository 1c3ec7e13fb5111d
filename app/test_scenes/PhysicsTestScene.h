#pragma once
// A test-only scene for the 2D physics: balls dropped into a cup, a trigger at its bottom that counts
// them, and a world collider that counts taps. Loaded with `--scene PhysicsTest`.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

inline constexpr const char* kPhysicsTestSceneKey = "PhysicsTest";

void RegisterPhysicsTestScene();

// A box collider at a world point under `parent`, drawn as a rectangle of its size.
engine::SpriteRenderer* Block(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 size, engine::Color color);
