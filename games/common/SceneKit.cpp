#include "games/common/SceneKit.h"

#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "core/level/LobbyManager.h"
#include "core/sound/SoundAll.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "games/common/MiniGame.h"
#include "games/common/Shapes.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace minigame {
namespace {
constexpr float kBackdropSize = 120;  // covers the view of every camera size the games use
constexpr int kBackdropOrder = -100;
constexpr engine::Vector3 kLobbyCameraPosition{0, 0, -10};
constexpr engine::Color kInstructionInk{1, 1, 1, 0.95f};
constexpr engine::Color kInstructionBand{0.08f, 0.06f, 0.16f, 0.55f};

// Sets the main camera as the scene wants it from the scene's start, and gives the lobby its camera
// back when the scene goes: size, projection, background, the place (0, 0, -10), and no tween left
// moving it. A scene with a camera of its own hides the controller's meanwhile.
class SceneCameraSetting : public engine::Behaviour {
public:
    float size = kLobbyCameraSize;
    engine::CameraProjection projection = engine::CameraProjection::Orthographic;
    std::optional<engine::Color> background;
    engine::Ref<engine::Camera> ownCamera;

    // A 3D scene gives the controller's camera back while its root is disabled, too.
    bool showWhileDisabled = false;

    void Awake() override {
        if (!ownCamera) return;
        if (engine::Camera* controllers = ControllersCamera()) {
            hidden_ = engine::Ref<engine::GameObject>(controllers->gameObject());
            hidden_->SetActive(false);
        }
        UseSceneCamera(ownCamera.get());
    }
    void OnEnable() override {
        if (!showWhileDisabled || !ownCamera) return;
        if (engine::GameObject* controllers = hidden_.get()) controllers->SetActive(false);
        UseSceneCamera(ownCamera.get());
    }
    void OnDisable() override {
        if (!showWhileDisabled || !ownCamera) return;
        UseSceneCamera(nullptr);
        if (engine::GameObject* controllers = hidden_.get()) controllers->SetActive(true);
    }
    void Start() override {
        if (showWhileDisabled) return;  // a 3D scene's camera is set up as it is built
        engine::Camera* camera = MainCamera();
        if (!camera) return;
        camera_ = engine::Ref<engine::Camera>(camera);
        camera->projection = projection;
        if (projection == engine::CameraProjection::Orthographic) camera->orthographicSize = size;
        if (background) {
            backgroundBefore_ = camera->backgroundColor;
            camera->backgroundColor = *background;
        }
    }
    void OnDestroy() override {
        if (engine::Camera* camera = camera_.get()) {
            engine::Tweens::Kill(camera->transform());
            engine::Tweens::Kill(camera);
            engine::Tweens::Kill(camera->gameObject());
            camera->projection = engine::CameraProjection::Orthographic;
            camera->orthographicSize = kLobbyCameraSize;
            camera->transform()->SetPosition(kLobbyCameraPosition);
            if (backgroundBefore_) camera->backgroundColor = *backgroundBefore_;
        }
        if (ownCamera) UseSceneCamera(nullptr);
        if (engine::GameObject* controllers = hidden_.get()) controllers->SetActive(true);
    }

private:
    static engine::Camera* ControllersCamera() {
        GameManager* controller = Controller();
        return controller && controller->mainCamera ? controller->mainCamera->GetCamera() : nullptr;
    }
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> hidden_;
    std::optional<engine::Color> backgroundBefore_;
};

// The master scene brings the camera; a scene started on its own (a test, --scene) brings its own, at
// the lobby camera's place, so it still shows.
engine::Camera* EnsureCamera(engine::Transform* parent, bool own) {
    if (!own && engine::Camera::main()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("SceneCamera", parent);
    object->tag = "MainCamera";
    object->transform()->SetPosition(kLobbyCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = kLobbyCameraSize;
    return camera;
}

SoundAll* BuildSoundAll(engine::Transform* parent, const std::vector<std::string>& clips) {
    engine::GameObject* object = engine::GameObject::Create("SoundAll", parent);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* sound = object->AddComponent<SoundAll>();
    sound->fxSound = source;
    for (const auto& id : clips)
        sound->audioClips.push_back(id.empty() ? nullptr : engine::AudioClip::Load(id));
    return sound;
}

// The light and ambient colour of a 3D scene while it is loaded; the ambient before comes back after.
class SceneLighting : public engine::Behaviour {
public:
    engine::Color ambient = engine::Light::kDefaultAmbient;
    void Awake() override {
        before_ = engine::Light::ambient();
        engine::Light::SetAmbient(ambient);
    }
    void OnDestroy() override { engine::Light::SetAmbient(before_); }

private:
    engine::Color before_ = engine::Light::kDefaultAmbient;
};

// The perspective camera, the light and the sky of a 3D scene.
engine::Camera* Build3DView(engine::Transform* parent, const Scene3D& view) {
    engine::GameObject* eye = engine::GameObject::Create("SceneCamera", parent);
    eye->tag = "MainCamera";
    eye->transform()->SetPosition(view.cameraPosition);
    eye->transform()->SetRotation(engine::Quaternion::Euler(view.cameraAngles));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->projection = engine::CameraProjection::Perspective;
    camera->fieldOfView = view.fieldOfView;
    camera->nearClipPlane = view.nearClipPlane;
    camera->farClipPlane = view.farClipPlane;
    camera->depthBuffer = true;
    camera->clearFlags = engine::CameraClearFlags::Sky;
    camera->backgroundColor = view.sky.top;
    engine::GameObject* sun = engine::GameObject::Create("Sun", parent);
    sun->transform()->SetRotation(engine::Quaternion::Euler(view.lightAngles));
    sun->AddComponent<engine::Light>()->intensity = view.lightIntensity;
    parent->gameObject()->AddComponent<SceneLighting>()->ambient = view.ambient;
    engine::Sky::Set(view.sky, parent->gameObject()->sceneId());
    return camera;
}

// The shared screens and widgets from their templates, linked as the countdown needs them.
SharedScreens BuildSharedScreens(engine::Transform* parent, bool counts, bool missions, bool loseHighscore) {
    SharedScreens screens;
    if (loseHighscore) screens.uILoseHighscore = InstantiateUILoseHighscore(parent);
    if (!missions) {
        screens.uIGameWin = InstantiateUIGameWin(parent);
        screens.uIGameLose = InstantiateUIGameLose(parent);
        screens.uILoseNormal = InstantiateUILoseNormal(parent);
        return screens;
    }
    screens.missionTime = InstantiateMissionTime(parent);
    if (counts) screens.missionCount = InstantiateMissionCount(parent);
    screens.uIGameWin = InstantiateUIGameWin(parent);
    screens.uIGameLose = InstantiateUIGameLose(parent);
    screens.uILoseNormal = InstantiateUILoseNormal(parent);
    if (screens.missionTime) {
        screens.missionTime->uIGameLose = screens.uIGameLose;
        screens.missionTime->uILoseNormal = screens.uILoseNormal;
    }
    return screens;
}

engine::Transform* BuildCanvas(engine::Transform* parent, const std::string& instruction) {
    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas", parent);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 0;  // under the master scene's UI root
    engine::Transform* canvas = canvasObject->transform();
    engine::Image* band = UiBuild::Panel(
        "HowTo", canvas, {.anchor = {0.5f, 0.06f}, .size = {1020, 130}, .color = kInstructionBand});
    band->cornerRadius = 40;
    band->raycastTarget = false;  // a tap anywhere on the play field plays
    UiBuild::Label("txtHowTo", band->transform(),
                   {.text = instruction,
                    .size = {980, 120},
                    .fontSize = Theme::TextSize::kTab,
                    .color = kInstructionInk,
                    .bold = true});
    BannerRoom::Keep(band->gameObject(),
                     BannerRoom::Reach::Strip);  // the player reads it over the banner's strip
    return canvas;
}
}  // namespace

SceneKit BuildSceneKit(const SceneDefinition& definition) {
    engine::BuildScope scope;  // the kit's pieces wake wired, whoever builds the scene
    SceneKit kit;
    kit.root = engine::GameObject::Create(definition.rootName);
    kit.world = kit.root->transform();
    if (!definition.ownLevelManager)
        engine::GameObject::Create("LevelManager", kit.world)->AddComponent<LobbyManager>();
    const bool in3D = definition.view3D.has_value();
    engine::Camera* own =
        in3D ? Build3DView(kit.world, *definition.view3D) : EnsureCamera(kit.world, definition.ownCamera);
    auto* cameraSetting = kit.root->AddComponent<SceneCameraSetting>();
    cameraSetting->size = definition.cameraSize;
    cameraSetting->projection = in3D ? engine::CameraProjection::Perspective : definition.projection;
    cameraSetting->background = definition.cameraBackground;
    cameraSetting->showWhileDisabled = in3D;
    if (definition.ownCamera || in3D) cameraSetting->ownCamera = engine::Ref<engine::Camera>(own);
    kit.camera = in3D ? own : nullptr;
    kit.root->AddComponent<SceneSettings>()->values = definition.settings;
    if (!in3D)
        Shape("Backdrop", kit.world, engine::SpriteShape::Rectangle, {kBackdropSize, kBackdropSize},
              definition.backdrop, {0, 0, 20}, kBackdropOrder);
    kit.soundAll = BuildSoundAll(kit.world, definition.clips);
    kit.canvas = BuildCanvas(kit.world, definition.instruction);
    kit.screens = BuildSharedScreens(kit.world, definition.counts, definition.missions, definition.loseHighscore);
    return kit;
}

}  // namespace minigame
