// The flying chicken's scene: a country road seen from the side through the scene's own perspective
// camera, which rides forward with the chicken; the chicken on its wobble holder; the ground piece that
// keeps under it; the egg; the wind, stun and burst effects; and on the canvas the score and best, the
// loudness gauge, the sing-to-fly prompt, the microphone warning, the selfie button, the skin chooser
// and the shared score screen.
#include "games/voice/flying_chicken/FlyingChickenScenes.h"

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Textures.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/voice/common/MicrophoneStart.h"
#include "games/voice/flying_chicken/ChickenFly.h"
#include "games/voice/flying_chicken/ChickenUi.h"
#include "games/voice/flying_chicken/FlyManager.h"
#include "games/voice/flying_chicken/FlyingChickenData.h"
#include "services/camera/CameraOverlay.h"
#include "services/camera/DeviceCamera.h"
#include "services/microphone/MicrophoneInput.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace Colors = UiBuild::Colors;

// The registered scene key and the kit's root name both come from this value, so they cannot drift
// apart.
constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CHICKEN_FLY;
// One controller drives every chicken model, whichever skin is chosen.
constexpr const char* kAnimator = "chicken_fly";
// The camera rides beside the road, a little ahead of the chicken, looking across at it.
// The ground sits a quarter up the screen and the ceiling's wobble under the score.
constexpr Vector3 kCameraOffset{10.4f, 3.9f, 1.5f};
// The yaw of -90 looks along negative x, from 10.4 back to the road at x 0. With the 60 degree
// field of view the ground lies 20.6 degrees below the horizon and so 15.6 below the view's
// centre; tan 15.6 / tan 30 is about 0.48 of the half height, which puts it 0.26 up the screen.
// Changing the offset, the pitch or the field of view moves that line.
constexpr Vector3 kCameraAngles{5, -90, 0};
constexpr float kEggRest = 0.65f;  // the egg's half height at scale 1

// The registered data, read once per scene build.
FlyingChickenData& Data() {
    // The object outlives the scene, but each build assigns a fresh load to it, so nothing from an
    // earlier visit carries over.
    static FlyingChickenData data;
    return data;
}

// Each chicken template is its model with the wing-flap animator and the egg point.
void RegisterChickenTemplates(const std::vector<ChickenSkinData>& skins) {
    for (size_t i = 0; i < skins.size(); ++i) {
        // Copied so that the lambda can own it: the template is built after this call, also when
        // the scene build's local skin list is gone.
        const std::string model = skins[i].model;
        // The position in the list becomes the template's name, so this list must have the same
        // order as chickenAlls and the chooser's pictures.
        engine::Templates::Register(ChickenTemplateName(static_cast<int>(i)), [model](GameObject& root) {
            root.name = model;
            if (auto tree = engine::Models::Load(model)) engine::Models::Build(*tree, "Model", root.transform());
            auto* skin = root.AddComponent<ChickenSkin>();
            Transform* built = root.transform()->Find("Model");
            // Without a built model the template is still a valid object with a ChickenSkin, but
            // its animator and egg point are left unset.
            if (!built) return;
            auto* animator = built->gameObject()->AddComponent<engine::Animator>();
            animator->SetController(kAnimator);
            skin->aniChicken = animator;
            // The egg point is found by name inside the model, so renaming that node in a model
            // file leaves this reference unset.
            if (Transform* egg = built->Find("pointMongGa")) skin->pointMongGa = egg;
        });
    }
}

// Creates one coloured piece as a child object and returns its renderer, through which BuildEgg
// and BuildSong reach the transform to stretch the piece.
engine::MeshRenderer* MeshPart(const std::string& name, Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                               Vector3 position, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material().SetColor("_BaseColor", color);
    return renderer;
}

// The root carries the body and the EggSpawn while the shape is a child. It is handed over
// inactive, so no egg shows until something activates it.
EggSpawn* BuildEgg(Transform* parent) {
    GameObject* egg = GameObject::Create("Egg", parent);
    engine::MeshRenderer* shell =
        MeshPart("Shell", egg->transform(), engine::Mesh::Sphere(0.5f, 16, 12), {}, Color::FromHex(0xFFF3D6));
    // The radius 0.5 times 1.3 gives the 0.65 of kEggRest, so the two must change together.
    // Stretching only the shell leaves the root's own scale at 1.
    shell->transform()->SetLocalScale({1, 1.3f, 1});
    auto* body = egg->AddComponent<engine::RigidBody3D>();
    // Kinematic and without gravity, the body stays where it is put until other code changes these
    // flags.
    body->isKinematic = true;
    body->useGravity = false;
    auto* spawn = egg->AddComponent<EggSpawn>();
    spawn->rgEgg = body;
    spawn->restHeight = kEggRest;
    egg->SetActive(false);
    return spawn;
}

engine::ParticleSystem* BuildWind(Transform* chicken) {
    GameObject* object = GameObject::Create("fxWind", chicken);
    // Forward is positive z, so the wind starts 0.8 behind the chicken's origin.
    object->transform()->SetLocalPosition({0, 0.8f, -0.8f});
    engine::ParticleSystem* wind = engine::AddWorldParticles(object);
    wind->playOnAwake = false;
    wind->shape = engine::ParticleShape::Sphere;
    wind->radius = 0.6f;
    wind->startSpeed = 0.4f;
    wind->startLifetime = 0.5f;
    wind->startSize = {0.06f, 0.14f};
    // At 30 particles a second, each living half a second, about 15 are in the air at once.
    wind->rateOverTime = 30;
    // In world space the particles stay where they were emitted while the chicken flies on, which
    // draws them out into a trail. In local space they would travel along with it.
    wind->simulationSpace = engine::ParticleSpace::World;
    wind->startColor = engine::ParticleColor::Between(Color{1, 1, 1, 0.9f}, Color{0.8f, 0.9f, 1, 0.7f});
    wind->colorOverLifetime = engine::Gradient::FadeOut();
    // The fixed seed gives the same random sequence at each start.
    wind->useAutoRandomSeed = false;
    wind->randomSeed = 3;
    object->SetActive(false);
    return wind;
}

// Two notes over the chicken's head: the song it sings, shrunk away at the landing.
GameObject* BuildSong(Transform* chicken) {
    // Both notes hang from this one parent, so a single scale or a single SetActive acts on the
    // whole song.
    GameObject* song = GameObject::Create("objSong", chicken);
    song->transform()->SetLocalPosition({0, 1.85f, 0.7f});
    const Color ink = Color::FromHex(0x5B3FA8);
    for (int i = 0; i < 2; ++i) {
        GameObject* note = GameObject::Create("note" + std::to_string(i), song->transform());
        // The first note sits at the parent's origin, the second 0.25 higher and 0.45 further
        // forward.
        note->transform()->SetLocalPosition({0, 0.25f * static_cast<float>(i), 0.45f * static_cast<float>(i)});
        MeshPart("head", note->transform(), engine::Mesh::Sphere(0.13f, 10, 8), {}, ink)
            ->transform()
            ->SetLocalScale({1, 0.8f, 1.2f});
        MeshPart("stem", note->transform(), engine::Mesh::Box({0.04f, 0.45f, 0.04f}), {0, 0.22f, 0.1f}, ink);
        // The pulse times are 0.35 and 0.45 seconds, so the two notes drift out of step. The pulse
        // is put on each note and not on the song, which leaves the parent's scale free for the
        // shrink.
        minigame::AddPulse(note, 1.15f, 0.35f + 0.1f * static_cast<float>(i));
    }
    return song;
}

// Puts a node between the chicken and its model that carries only the swing. The tween moves the
// holder's local position, so it adds to the flight without touching the chicken's own position,
// which the score is taken from. It does not play by itself; ChickenFly receives it as
// doMoveZicZac.
engine::TweenAnimation* BuildHolder(Transform* chicken, const FlyingChickenData& data) {
    GameObject* holder = GameObject::Create("ZicZac", chicken);
    auto* wobble = holder->AddComponent<engine::TweenAnimation>();
    wobble->kind = engine::TweenAnimationKind::LocalMove;
    wobble->from = Vector3::zero();
    wobble->to = data.wobble;
    wobble->duration = data.wobbleSeconds;
    wobble->loops = -1;
    // Yoyo returns along the same path, so with the default 0.25 seconds a full swing out and back
    // takes half a second.
    wobble->loopType = engine::LoopType::Yoyo;
    wobble->ease = engine::Ease::InOutQuad;
    wobble->autoPlay = false;
    return wobble;
}

// The HUD parts that the scene build still has to connect to the manager and the chicken after
// BuildHud returns.
struct Hud {
    UIHighscore* highscore = nullptr;
    UIMicChicken* mic = nullptr;
    engine::TweenAnimation* prompt = nullptr;
};

// Builds the score labels, the loudness gauge with its warning, and the prompt. The manager must
// already exist, because the prompt's click handler keeps the pointer to it.
Hud BuildHud(Transform* canvas, const FlyingChickenData& data, FlyManager* manager) {
    Hud hud;
    GameObject* scores = engine::ui::CreateUIObject("UIHighscore", canvas);
    UiBuild::StretchWithInsets(engine::ui::GetRectTransform(scores), 0, 0, 0, 0);
    hud.highscore = scores->AddComponent<UIHighscore>();
    hud.highscore->txtScoreNow = UiBuild::Label("txtScoreNow", scores->transform(),
                                                {.text = "0",
                                                 .anchor = {0.5f, 0.8f},
                                                 .size = {400, 150},
                                                 .fontSize = Theme::TextSize::kScore,
                                                 .color = Colors::kPaper,
                                                 .bold = true});
    hud.highscore->txtHighscore = UiBuild::Label("txtHighscore", scores->transform(),
                                                 {.text = "BEST 0",
                                                  .anchor = {0.5f, 0.74f},
                                                  .size = {400, 80},
                                                  .fontSize = Theme::TextSize::kLine,
                                                  .color = Colors::kNight,
                                                  .bold = true});

    GameObject* micHolder = engine::ui::CreateUIObject("UIMicChicken", canvas);
    // Stretched over the whole canvas, so the anchors of the gauge and the warning below read as
    // fractions of the screen.
    UiBuild::StretchWithInsets(engine::ui::GetRectTransform(micHolder), 0, 0, 0, 0);
    hud.mic = micHolder->AddComponent<UIMicChicken>();
    engine::Image* track = UiBuild::Panel(
        "MicTrack", micHolder->transform(), {.anchor = {0.07f, 0.5f}, .size = {70, 560}, .color = Colors::kHudStrip});
    // The gauge only displays, so it must not take touches meant for what lies under it.
    track->raycastTarget = false;
    engine::Image* fill = UiBuild::Panel("imgMic", track->transform(),
                                         {.size = {50, 540}, .color = Colors::kMint, .shape = engine::Image::Shape::Rectangle});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    // The gauge starts empty. The fill amount sets how much of the 540 high bar shows, so 0.5
    // would show 270 of it.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    hud.mic->imgMic = fill;
    UiBuild::Label("MicCaption", track->transform(),
                   {.text = "MIC", .size = {140, 60}, .offset = {0, -320}, .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kNight, .bold = true});

    engine::Image* warning = UiBuild::Panel(
        "warningMessage", micHolder->transform(),
        // Under the prompt, which stays up for the next try.
        {.anchor = {0.45f, 0.41f}, .size = {740, 250}, .color = Colors::kCaptionDark});
    warning->raycastTarget = false;  // a tap anywhere asks again
    UiBuild::Label("txtWarning", warning->transform(),
                   {.text = data.warningText, .size = {700, 220}, .fontSize = Theme::TextSize::kBody,
                    .color = Colors::kPaper, .bold = true});
    // Hidden from the start; UIMicChicken gets the object itself, so it can be shown and hidden as
    // a whole.
    warning->gameObject()->SetActive(false);
    hud.mic->warningMessage = warning->gameObject();

    engine::Button* prompt = UiBuild::LabelledButton(
        "btnSingToFly", canvas,
        {.caption = data.promptText, .anchor = {0.5f, 0.56f}, .size = {640, 190}, .color = Colors::kAccent});
    prompt->onClick.AddListener(manager, [manager] { manager->StartGame(); });
    // The pulse is returned in the Hud because the manager holds it as doScaleSingToFly, and
    // through it can reach the prompt's object.
    hud.prompt = minigame::AddPulse(prompt->gameObject(), 1.08f, 0.5f);
    // The prompt is built hidden and has to be activated before the player can start.
    prompt->gameObject()->SetActive(false);
    return hud;
}

// The chooser's picture of each chicken: its body colour dotted with its comb's.
void DefinePictures(const std::vector<ChickenSkinData>& skins) {
    // The texture is defined under the same name that the chooser later receives in spriteSkin.
    for (const ChickenSkinData& skin : skins)
        engine::Textures::Define(skin.picture, {engine::TexturePattern::Dots, 300, 300, 3, skin.body, skin.accent});
}

// Builds the scene in an order its parts depend on: the data first, then the usable skins and
// their templates, the shared kit, the actors in the world, and last the canvas parts that point
// back at those actors. FlyManager is created early and filled along the way, so most of the
// wiring ends in its fields.
void BuildFlyingChickenScene() {
    // A reference, so the load on the next line is written into the static object and not into a
    // local copy.
    FlyingChickenData& data = Data();
    data = LoadFlyingChickenData();
    // Every chooser index must name a model: skins whose model cannot be read are left out of both.
    std::vector<ChickenSkinData> skins;
    // Leaving a skin out closes the gap: if the second of three models cannot be read, the third
    // moves from index 2 to index 1 for the templates and the pictures alike.
    for (const ChickenSkinData& skin : data.skins) {
        if (engine::Models::Load(skin.model))
            skins.push_back(skin);
        else
            engine::Log::Error("flying chicken: model \"{}\" is missing; its skin is not offered", skin.model);
    }
    // Must come before the first chicken is instantiated below, which looks its template up by
    // name.
    RegisterChickenTemplates(skins);
    DefinePictures(skins);

    minigame::SceneKit kit = minigame::BuildSceneKit(
        {.rootName = SceneKeyOf(kLevel),
         .clips = data.clips,
         .instruction = data.hintText,
         .counts = false,
         .view3D = minigame::Scene3D{.cameraPosition = kCameraOffset,
                                     .cameraAngles = kCameraAngles,
                                     .fieldOfView = 60,
                                     .farClipPlane = 120,
                                     .lightAngles = {45, -60, 0},
                                     .lightIntensity = 0.85f,
                                     .ambient = {0.45f, 0.45f, 0.5f, 1},
                                     .sky = engine::SkyLook::Gradient(Color::FromHex(0x5AA9E6), Color::FromHex(0xDDF1FF))},
         .loseHighscore = true,
         .missions = false});

    GameObject* root = kit.root;
    auto* manager = root->AddComponent<FlyManager>();
    manager->microphoneStart = root->AddComponent<voice::MicrophoneStart>();

    // The microphone gets an audio source of its own, which does not start playing when the scene
    // opens.
    GameObject* micObject = GameObject::Create("MicrophoneInput", kit.world);
    auto* mic = micObject->AddComponent<MicrophoneInput>();
    auto* micSource = micObject->AddComponent<engine::AudioSource>();
    micSource->playOnAwake = false;
    mic->audioSource = micSource;
    manager->microphoneInput = mic;
    // Both manager fields refer to the same component, so a replacement has to be set in both.
    manager->microInput = mic;

    GameObject* pointCamera = GameObject::Create("pointCamera", kit.world);
    // The camera hangs from a point that ChickenFly holds, so moving the point carries the camera
    // along while its offset and angles stay fixed.
    kit.camera->transform()->SetParent(pointCamera->transform(), false);
    kit.camera->transform()->SetLocalPosition(kCameraOffset);

    // The chicken is built in three levels: this object with the flight, the holder with the
    // swing, and the model inside the holder.
    GameObject* chicken = GameObject::Create("ChickenFly", kit.world);
    auto* fly = chicken->AddComponent<ChickenFly>();
    fly->pointCamera = pointCamera->transform();
    fly->moveSpeed = data.moveSpeed;
    fly->riseSpeedMultiplier = data.riseSpeedMultiplier;
    fly->fallSpeed = data.fallSpeed;
    engine::TweenAnimation* holder = BuildHolder(chicken->transform(), data);
    fly->doMoveZicZac = holder;
    manager->chickenFly = fly;
    for (size_t i = 0; i < skins.size(); ++i) manager->chickenAlls.push_back(ChickenTemplateName(static_cast<int>(i)));
    // With no usable skin the list is empty and front() would be undefined behaviour. The scene is
    // then built without a model, and chickenSkin stays unset.
    if (!manager->chickenAlls.empty()) {
        // Parented to the holder and not to the chicken, otherwise the wobble would move nothing
        // visible.
        GameObject* model = engine::Templates::Instantiate(manager->chickenAlls.front(), holder->transform());
        if (model) manager->chickenSkin = model->GetComponent<ChickenSkin>();
    }
    // The wind, the song and both bursts hang from the chicken itself, so they follow the flight
    // but not the holder's swing.
    manager->fxWind = BuildWind(chicken->transform());
    manager->objSong = BuildSong(chicken->transform());
    manager->fxStun = minigame::Burst("fxStun", chicken->transform(), {0, 1.6f, 0},
                                      {Color::FromHex(0xFFE066), Color::FromHex(0xFFFFFF)}, 16, 2.5f, 0.16f, 0);
    manager->fxExplo = minigame::Burst("fxExplo", chicken->transform(), {0, 0.2f, 0},
                                       {Color::FromHex(0xC9A46A), Color::FromHex(0x8C6A3F), Color::FromHex(0xFFFFFF)},
                                       30, 4, 0.22f, 6);

    GameObject* ground = GameObject::Create("MapLoop", kit.world);
    ground->AddComponent<MapLoop>();
    // A missing ground model is logged and the rest of the scene is still built, with an empty
    // MapLoop object.
    if (!engine::Templates::Instantiate(engine::Models::kTemplatePrefix + data.ground, ground->transform()))
        engine::Log::Error("flying chicken: no ground model \"{}\"", data.ground);
    // The egg belongs to the world, so it does not travel with the chicken once it is placed.
    manager->eggSpawn = BuildEgg(kit.world);

    Hud hud = BuildHud(kit.canvas, data, manager);
    hud.mic->chickenFly = fly;
    manager->uIHighscore = hud.highscore;
    manager->uIMicChicken = hud.mic;
    manager->doScaleSingToFly = hud.prompt;
    // The kit's hint is looked up by its object name; if there is none under the canvas,
    // objSingToPlay stays unset.
    if (Transform* howTo = kit.canvas->Find("HowTo")) manager->objSingToPlay = howTo->gameObject();

    // The selfie frame at the top right, clear of the scores, the next-game button and the prompt.
    DeviceCamera* selfie = CreateCameraOverlay(kit.canvas, {260, 340}, {-40, -400});
    // The component sits on an object of its own beside the button it controls, so hiding the
    // button does not switch the component off.
    GameObject* cameraButtonObject = engine::ui::CreateUIObject("BtnCameraChicken", kit.canvas);
    auto* cameraButton = cameraButtonObject->AddComponent<BtnCameraChicken>();
    cameraButton->btnCamera = UiBuild::LabelledButton(
        "btnCamera", kit.canvas,
        {.caption = "SELFIE", .anchor = {0.89f, 0.47f}, .size = {190, 110}, .color = Colors::kDarkButton});
    cameraButton->deviceCamera = selfie;

    UIChooseSkinAll* chooser = BuildUIChooseSkinAll(kit.canvas);
    // Pictures are added in the order of the templates, since the chooser's index selects from
    // both lists.
    for (const ChickenSkinData& skin : skins) chooser->spriteSkin.push_back(skin.picture);
    chooser->textNameLvl = data.textNameLvl;
    chooser->textVideo = data.textVideo;
    manager->uIChooseSkinAll = chooser;
    // Both lists gain one entry per usable skin, so a difference means that one was not empty
    // before its loop or that a loop was changed.
    if (chooser->spriteSkin.size() != manager->chickenAlls.size())
        engine::Log::Error("flying chicken: {} chooser pictures for {} models", chooser->spriteSkin.size(),
                           manager->chickenAlls.size());

    // The kit was asked for this screen by the loseHighscore option above; the two belong
    // together.
    manager->uILoseHighscore = kit.screens.uILoseHighscore;
    manager->soundAll = kit.soundAll;
}

}  // namespace

// Registration and chickenAlls both take their names from here, so the format can change in this
// one place. The index is not checked against the registered skins.
std::string ChickenTemplateName(int index) {
    return "FlyingChicken/Chicken" + std::to_string(index);
}

// Only registers the builder under the key; the data file is read when the scene is built, not
// here.
void RegisterFlyingChickenScenes() {
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildFlyingChickenScene(); });
}
