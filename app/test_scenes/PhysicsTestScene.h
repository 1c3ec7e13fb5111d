#pragma once
// A test-only scene for the 2D physics: balls dropped into a cup, a trigger at its bottom that counts
// them, and a world collider that counts taps. Loaded with `--scene PhysicsTest`.
inline constexpr const char* kPhysicsTestSceneKey = "PhysicsTest";

void RegisterPhysicsTestScene();
