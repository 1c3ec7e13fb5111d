#pragma once
// A voice-road scene in 3D for the renderer's benchmark and its end-to-end scene: a sky, a textured
// road from under the camera to the horizon, 20 gates, a ball, 200 particles and 10 texts, under a
// depth-buffered camera with a light.
namespace engine {
class Camera;
class Transform;
}  // namespace engine

struct RoadScene {
    engine::Camera* camera = nullptr;
    engine::Transform* ball = nullptr;
};

// Builds it under `parent` (at the scene's root when null). The sky is set for scene `sceneId`.
RoadScene BuildRoadScene(engine::Transform* parent, int sceneId);
