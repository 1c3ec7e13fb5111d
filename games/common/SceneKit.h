#pragma once
// What every mini-game scene is built from: its root (the game's controller goes on it), a camera of its
// own when it runs without the master scene, the backdrop, the clip list, the canvas with the
// instruction line, the shared end screens and mission widgets, and the main camera's setting while
// the scene is loaded. A scene is described by one SceneDefinition.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sky.h"
#include "games/common/SceneSettings.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class UILoseHighscore;
class MissionTime;
class MissionCount;

namespace minigame {

// The lobby camera's size, which every scene gives back when it goes.
constexpr float kLobbyCameraSize = 14;

// A scene seen in 3D through a camera of its own: a perspective camera at its pose with a depth buffer,
// one light, the ambient colour and a sky painted in place of the backdrop. The master camera is hidden
// while the scene's root is alive and enabled, and shown again when it is destroyed or disabled.
struct Scene3D {
    engine::Vector3 cameraPosition{0, 3, -6};
    engine::Vector3 cameraAngles{12, 0, 0};  // Euler degrees
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 250;
    engine::Vector3 lightAngles{40, -30, 0};  // Euler degrees of the light's forward
    float lightIntensity = 0.9f;
    engine::Color ambient{0.35f, 0.35f, 0.38f, 1};
    engine::SkyLook sky = engine::SkyLook::Gradient({0.45f, 0.7f, 0.95f, 1}, {0.85f, 0.92f, 1, 1});
};

struct SceneDefinition {
    std::string rootName;  // the scene's key: the root object is named after it
    engine::Color backdrop{0.5f, 0.5f, 0.5f, 1};
    std::vector<std::string> clips{};  // the scene's sounds by number; an empty id is a silent slot
    std::string instruction{};         // the line at the bottom that tells a new player what to do
    bool counts = true;                // a game that keeps no count gets no counter
    // The main camera while the scene is loaded; the size applies to an orthographic camera.
    float cameraSize = kLobbyCameraSize;
    engine::CameraProjection projection = engine::CameraProjection::Orthographic;
    // A camera of the scene's own, at the lobby camera's place: the controller's camera is hidden
    // while the scene is loaded and shown again when it goes. MainCamera() answers the scene's camera.
    bool ownCamera = false;
    // The main camera's background while the scene is loaded; the one before comes back at unload.
    std::optional<engine::Color> cameraBackground{};
    // The game's controller is a LevelManager subclass: the kit adds no LobbyManager, so one level
    // manager registers with the game controller.
    bool ownLevelManager = false;
    // Engine settings while the scene is loaded (given back when it goes).
    SceneSettingValues settings{};
    // Seen in 3D (the voice games): the camera is the scene's own, whatever `ownCamera` says.
    std::optional<Scene3D> view3D{};
    // The score games' end screen (UILoseHighscore) among the shared screens.
    bool loseHighscore = false;
    // The mission widgets (countdown, counter); the games outside the campaign have none.
    bool missions = true;
};

// The shared end screens and mission widgets of one scene.
struct SharedScreens {
    UIGameWin* uIGameWin = nullptr;
    UIGameLose* uIGameLose = nullptr;
    UILoseNormal* uILoseNormal = nullptr;
    MissionTime* missionTime = nullptr;
    MissionCount* missionCount = nullptr;  // null unless the scene counts
    UILoseHighscore* uILoseHighscore = nullptr;  // null unless the scene asks for it
};

struct SceneKit {
    engine::GameObject* root = nullptr;  // at the world origin; the game's controller goes on it
    engine::Transform* world = nullptr;  // the play field's parent (the root)
    engine::Transform* canvas = nullptr;
    SoundAll* soundAll = nullptr;
    SharedScreens screens;
    engine::Camera* camera = nullptr;  // a 3D scene's own camera
};

SceneKit BuildSceneKit(const SceneDefinition& definition);

}  // namespace minigame
