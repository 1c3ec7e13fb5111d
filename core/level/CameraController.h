#pragma once
// The master scene's holder of the lobby camera and its audio listener. Mini-games and the navigation
// bar read the camera through GameManager.mainCamera.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// Marks the object that hears the game. The mixer has no positional sound, so it carries nothing yet.
class AudioListener : public engine::Behaviour {};

class CameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<AudioListener> audioListener;

    engine::Camera* GetCamera() const { return camera.get(); }
    AudioListener* GetAudioListener() const { return audioListener.get(); }
};
