/*
 * Assembles the frame a tap scene is played in, and the plain shapes, marks, bursts and tweens
 * placed inside it. BuildSceneKit creates the root first, because the camera, backdrop, sounds,
 * canvas and shared screens all become its descendants, and it hands back raw pointers to the
 * parts a game still has to wire up. The shape, line and burst builders follow one pattern: create
 * a child object, place it in the parent's space, add a component, fill its fields and return it.
 * The tween adders attach to an object the caller already has. No builder keeps state between
 * calls.
 */
#include "games/arcade/tap_correct/TapCorrectSceneKit.h"

#include <cmath>

#include "core/level/LobbyManager.h"
#include "core/sound/SoundAll.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenTemplates.h"

namespace tap_correct {
namespace {
constexpr float kBackdropSize = 120;  // covers the view of every camera size the family uses
// Far below the orders used for scenery, so the backdrop stays behind everything drawn over it.
constexpr int kBackdropOrder = -100;
constexpr engine::Vector3 kLobbyCameraPosition{0, 0, -10};
constexpr engine::Color kInstructionInk{1, 1, 1, 0.95f};
constexpr engine::Color kInstructionBand{0.08f, 0.06f, 0.16f, 0.55f};
constexpr int kEllipseSegments = 40;

// The master scene brings the camera; a scene started on its own (a test, --scene) brings its own, at
// the lobby camera's place, so it still shows.
void EnsureCamera(engine::Transform* parent) {
    // An existing main camera is left as it is, so the position and size below apply to a scene
    // that has none.
    if (engine::Camera::main()) return;
    engine::GameObject* object = engine::GameObject::Create("SceneCamera", parent);
    object->tag = "MainCamera";
    object->transform()->SetPosition(kLobbyCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 14;
}

SoundAll* BuildSoundAll(engine::Transform* parent, const std::vector<std::string>& clips) {
    engine::GameObject* object = engine::GameObject::Create("SoundAll", parent);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* sound = object->AddComponent<SoundAll>();
    sound->fxSound = source;
    // An empty id still takes a slot as a null clip, which keeps the later clips at their own
    // index. For example {"a", "", "b"} leaves "b" at index 2, not 1.
    for (const auto& id : clips)
        sound->audioClips.push_back(id.empty() ? nullptr : engine::AudioClip::Load(id));
    return sound;
}

// The shared screens and widgets from their templates, linked as the countdown needs them.
SharedScreens BuildSharedScreens(engine::Transform* parent, bool counts) {
    SharedScreens screens;
    screens.missionTime = InstantiateMissionTime(parent);
    // Without a count the pointer stays null, so a game that passes false must not rely on
    // missionCount.
    if (counts) screens.missionCount = InstantiateMissionCount(parent);
    screens.uIGameWin = InstantiateUIGameWin(parent);
    screens.uIGameLose = InstantiateUIGameLose(parent);
    screens.uILoseNormal = InstantiateUILoseNormal(parent);
    // The countdown gets its lose screens by pointer, so both must exist before this step. A
    // missing countdown skips the links and leaves the screens usable.
    if (screens.missionTime) {
        screens.missionTime->uIGameLose = screens.uIGameLose;
        screens.missionTime->uILoseNormal = screens.uILoseNormal;
    }
    return screens;
}
}  // namespace

SceneKit BuildSceneKit(const std::string& rootName, engine::Color backdrop,
                       const std::vector<std::string>& clips, const std::string& instruction, bool counts) {
    SceneKit kit;
    kit.root = engine::GameObject::Create(rootName);
    kit.world = kit.root->transform();
    engine::GameObject::Create("LevelManager", kit.world)->AddComponent<LobbyManager>();
    EnsureCamera(kit.world);
    // At z 20 the backdrop lies behind the play field at z 0, as seen from a camera at z -10, and
    // its sorting order agrees with that depth.
    Shape("Backdrop", kit.world, engine::SpriteShape::Rectangle, {kBackdropSize, kBackdropSize}, backdrop,
          {0, 0, 20}, kBackdropOrder);
    kit.soundAll = BuildSoundAll(kit.world, clips);

    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas", kit.world);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 0;  // under the master scene's UI root
    kit.canvas = canvasObject->transform();
    engine::Image* band = UiBuild::Panel("HowTo", kit.canvas, {0.5f, 0.06f}, {1020, 130}, kInstructionBand);
    band->cornerRadius = 40;
    band->raycastTarget = false;  // a tap anywhere on the play field strikes
    // The label is a child of the band and is centred in it. Its 980 by 120 box leaves a margin of
    // 20 units left and right and 5 above and below inside the 1020 by 130 panel.
    UiBuild::Label("txtHowTo", band->transform(), instruction, {0.5f, 0.5f}, {980, 120}, 50, kInstructionInk,
                   true);
    BannerRoom::Keep(band->gameObject());  // the player reads it over whichever banner is up
    // The screens hang from the root, not from the canvas that holds the instruction band, so they
    // do not share that canvas's children.
    kit.screens = BuildSharedScreens(kit.world, counts);
    return kit;
}

engine::SpriteRenderer* Shape(const std::string& name, engine::Transform* parent, engine::SpriteShape shape,
                              engine::Vector2 size, engine::Color color, engine::Vector3 position,
                              int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    // The corner radius is a fifth of the shorter side, so corners keep their look at any size. A
    // 0.9 by 0.32 bar gets 0.064. It is written for every shape kind, whether or not that kind is
    // meant to have round corners.
    sprite->cornerRadius = std::min(size.x, size.y) * 0.2f;
    sprite->sortingOrder = order;
    return sprite;
}

engine::SpriteRenderer* Polygon(const std::string& name, engine::Transform* parent,
                                std::vector<engine::Vector2> points, engine::Color color,
                                engine::Vector3 position, int order) {
    // The size is a neutral 1 by 1, because a polygon's extent comes from its points, given
    // relative to the object's own origin.
    engine::SpriteRenderer* sprite =
        Shape(name, parent, engine::SpriteShape::Polygon, {1, 1}, color, position, order);
    sprite->points = std::move(points);
    return sprite;
}

engine::LineRenderer* Ellipse(const std::string& name, engine::Transform* parent, engine::Vector2 radii,
                              float width, engine::Color color, engine::Vector3 position, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* line = object->AddComponent<engine::LineRenderer>();
    // The points are offsets from the object, so the outline follows when its parent moves, pulses
    // or dips.
    line->useWorldSpace = false;
    line->loop = true;
    line->width = width;
    line->color = color;
    line->sortingOrder = order;
    // The points go round in steps of 9 degrees (360 / 40), starting at (radii.x, 0) and reaching
    // (0, radii.y) at i = 10. The start is not repeated at the end, because loop joins the last
    // point to the first.
    for (int i = 0; i < kEllipseSegments; ++i) {
        const float angle = 2 * engine::kPi * static_cast<float>(i) / kEllipseSegments;
        line->points.push_back({std::cos(angle) * radii.x, std::sin(angle) * radii.y, 0});
    }
    return line;
}

engine::Transform* Mark(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object->transform();
}

engine::ParticleBurst* Burst(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                             std::vector<engine::Color> colors, int count, float speed, float size,
                             float gravity) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* burst = object->AddComponent<engine::ParticleBurst>();
    burst->colors = std::move(colors);
    burst->count = count;
    burst->speed = speed;
    burst->size = size;
    burst->gravity = gravity;
    // Lifetime and draw order are the same for every burst, and order 40 keeps the particles above
    // a tool drawn around order 20.
    burst->lifetime = 0.8f;
    burst->sortingOrder = 40;
    return burst;
}

// The tween writes the object's local position, so nothing else should move that object while it
// runs. Whatever must move on its own belongs in a child.
engine::TweenAnimation* AddSwing(engine::GameObject* object, const TapToolPath& path, bool autoPlay) {
    auto* swing = object->AddComponent<engine::TweenAnimation>();
    swing->kind = engine::TweenAnimationKind::LocalMove;
    swing->from = path.from;
    swing->to = path.to;
    swing->duration = path.duration;
    swing->ease = path.ease;
    // A loop count of -1 never finishes, so the swing has to be paused by whoever stops the tool.
    swing->loops = -1;
    swing->loopType = path.loopType;
    swing->autoPlay = autoPlay;
    return swing;
}

// One leg goes from 1 to the given scale and yoyo brings it back, so a full throb takes twice the
// given seconds: 0.45 gives 0.9. The z scale stays 1, as the shapes are flat.
engine::TweenAnimation* AddPulse(engine::GameObject* object, float scale, float seconds) {
    auto* pulse = object->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimationKind::Scale;
    pulse->from = {1, 1, 1};
    pulse->to = {scale, scale, 1};
    pulse->duration = seconds;
    pulse->ease = engine::Ease::InOutSine;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    return pulse;
}

// Both ends are absolute local positions, so the body must rest at its parent's origin. A body
// placed elsewhere would jump to the origin when the dip plays.
engine::TweenAnimation* AddDip(engine::GameObject* body, float depth) {
    auto* dip = body->AddComponent<engine::TweenAnimation>();
    dip->kind = engine::TweenAnimationKind::LocalMove;
    dip->from = {0, 0, 0};
    dip->to = {0, -depth, 0};
    dip->duration = 0.1f;
    dip->ease = engine::Ease::OutQuad;
    // Two yoyo loops are one leg down and one leg back, 0.1 seconds each, so the body ends at rest
    // after 0.2 seconds.
    dip->loops = 2;
    dip->loopType = engine::LoopType::Yoyo;
    dip->autoPlay = false;
    return dip;
}

}  // namespace tap_correct
