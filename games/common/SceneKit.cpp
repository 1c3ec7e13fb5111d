#include "games/common/SceneKit.h"

#include "core/level/LobbyManager.h"
#include "core/sound/SoundAll.h"
#include "engine/audio/AudioSource.h"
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
// back when the scene goes.
class SceneCameraSetting : public engine::Behaviour {
public:
    float size = kLobbyCameraSize;
    engine::CameraProjection projection = engine::CameraProjection::Orthographic;

    void Start() override {
        engine::Camera* camera = MainCamera();
        if (!camera) return;
        camera->projection = projection;
        if (projection == engine::CameraProjection::Orthographic) camera->orthographicSize = size;
    }
    void OnDestroy() override {
        engine::Camera* camera = MainCamera();
        if (!camera) return;
        camera->projection = engine::CameraProjection::Orthographic;
        camera->orthographicSize = kLobbyCameraSize;
    }
};

// The master scene brings the camera; a scene started on its own (a test, --scene) brings its own, at
// the lobby camera's place, so it still shows.
void EnsureCamera(engine::Transform* parent) {
    if (engine::Camera::main()) return;
    engine::GameObject* object = engine::GameObject::Create("SceneCamera", parent);
    object->tag = "MainCamera";
    object->transform()->SetPosition(kLobbyCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = kLobbyCameraSize;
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

// The shared screens and widgets from their templates, linked as the countdown needs them.
SharedScreens BuildSharedScreens(engine::Transform* parent, bool counts) {
    SharedScreens screens;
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
    SceneKit kit;
    kit.root = engine::GameObject::Create(definition.rootName);
    kit.world = kit.root->transform();
    engine::GameObject::Create("LevelManager", kit.world)->AddComponent<LobbyManager>();
    EnsureCamera(kit.world);
    auto* cameraSetting = kit.root->AddComponent<SceneCameraSetting>();
    cameraSetting->size = definition.cameraSize;
    cameraSetting->projection = definition.projection;
    Shape("Backdrop", kit.world, engine::SpriteShape::Rectangle, {kBackdropSize, kBackdropSize},
          definition.backdrop, {0, 0, 20}, kBackdropOrder);
    kit.soundAll = BuildSoundAll(kit.world, definition.clips);
    kit.canvas = BuildCanvas(kit.world, definition.instruction);
    kit.screens = BuildSharedScreens(kit.world, definition.counts);
    return kit;
}

}  // namespace minigame
