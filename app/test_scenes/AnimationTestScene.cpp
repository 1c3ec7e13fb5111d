/*
 * Builds a scene where buttons drive a skeleton figure, an animated badge and a burst of sparks,
 * with one status line reporting the result. BuildFigure makes the camera, the figure and the mist
 * in the world; the rest goes on a canvas that also carries the driver. A press calls the driver,
 * which moves its index on, applies it and rewrites the status. The badge's animation events come
 * back to the same driver as a count. Both particle systems have fixed seeds, so that their random
 * values repeat from run to run.
 */
#include "app/test_scenes/AnimationTestScene.h"

#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleRenderer.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace {
namespace Colors = UiBuild::Colors;

// Entry 0 must be the skin the rig starts with: BuildFigure sets none, yet the first status line
// already names entry 0.
const std::array<const char*, 3> kSkins = {"default", "blue", "green"};
// Entry 0 is the animation BuildFigure starts, matching the driver's initial index of 0.
const std::array<const char*, 2> kAnimations = {"wave", "spin"};

// Cycles the figure through its skins and animations, and counts the badge's animation events.
struct AnimationTestDriver : Behaviour {
    Ref<WorldSkeleton> figure;
    Ref<Animator> badge;
    Ref<ParticleSystem> sparks;
    Ref<Text> status;
    size_t skin = 0, animation = 0;
    int peaks = 0;

    void NextSkin() {
        // Wraps round at the end of the list: 0, 1, 2, then 0 again.
        skin = (skin + 1) % kSkins.size();
        figure->SetSkin(kSkins[skin]);
        Show();
    }
    void NextAnimation() {
        animation = (animation + 1) % kAnimations.size();
        // The new animation loops on track 0, the track BuildFigure used, so it takes the place of
        // the running one instead of being layered over it.
        figure->state()->SetAnimation(0, kAnimations[animation], true);
        Show();
    }
    // The status is not refreshed here. The peak count rises only when the badge's animation
    // raises its event, so a higher number shows that the trigger really played through to that
    // point.
    void Pulse() {
        badge->SetTrigger("Pulse");
        sparks->Emit(24);
    }
    void Show() {
        // After one press on each of the skin and animation buttons and two peaks, the line reads
        // "skin blue, spin, peaks 2".
        status->text = std::string("skin ") + kSkins[skin] + ", " + kAnimations[animation] + ", peaks " +
                       std::to_string(peaks);
    }
};

WorldSkeleton* BuildFigure() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = 10;
    cam->backgroundColor = Color::FromHex(0x22303C);

    GameObject* figureObject = GameObject::Create("figure");
    figureObject->transform()->SetPosition({-1, 2, 0});
    auto* figure = figureObject->AddComponent<WorldSkeleton>();
    figure->SetRig("test_figure");
    figure->state()->SetAnimation(0, kAnimations[0], true);

    GameObject* fog = GameObject::Create("fxFog");
    fog->transform()->SetPosition({0, -3, 0});
    ParticleSystem* mist = AddWorldParticles(fog);
    mist->shape = ParticleShape::Box;
    mist->boxSize = {8, 0.5f, 0};
    mist->startSpeed = {0.2f, 0.6f};
    mist->startLifetime = {2, 3};
    mist->startSize = {0.3f, 0.6f};
    mist->startColor = ParticleColor::Between(Color{0.8f, 0.9f, 1, 0.6f}, Color{0.6f, 0.8f, 1, 0.3f});
    mist->colorOverLifetime = Gradient::FadeOut();
    // With lifetimes of 2 to 3 seconds, 12 particles a second settle at roughly 24 to 36 alive at
    // once.
    mist->rateOverTime = 12;
    mist->useAutoRandomSeed = false;
    mist->randomSeed = 3;
    // This has to follow the settings above, since the particles made during these two seconds
    // take their shape, speed, colour and seed from them.
    mist->Simulate(2.f);  // already drifting when the scene shows
    return figure;
}

void BuildAnimationTest(Scene&) {
    WorldSkeleton* figure = BuildFigure();

    GameObject* canvasObject = ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();
    auto* driver = canvasObject->AddComponent<AnimationTestDriver>();
    driver->figure = figure;
    driver->status = UiBuild::Label("txtStatus", canvas,
                                    {.anchor = {0.5f, 0.93f},
                                     .size = {1000, 100},
                                     .fontSize = Theme::TextSize::kBody,
                                     .color = Colors::kPaper,
                                     .bold = true});

    Image* badge = UiBuild::Panel("badge", canvas,
                                  {.anchor = {0.75f, 0.7f},
                                   .size = {200, 200},
                                   .color = Color::FromHex(0xFFD54F),
                                   .shape = Image::Shape::Circle});
    // The badge is only looked at, so it must not catch taps.
    badge->raycastTarget = false;
    auto* animator = badge->gameObject()->AddComponent<Animator>();
    animator->SetController("test_pulse");
    Ref<AnimationTestDriver> self(driver);
    // The handler belongs to the animator, so it holds a Ref to the driver and checks it before
    // counting.
    animator->SetEventHandler("Peak", [self](const AnimationEvent&) {
        if (!self) return;
        ++self->peaks;
        self->Show();
    });
    driver->badge = animator;

    // Same anchor as the badge, so the sparks burst from its centre.
    GameObject* sparksObject =
        UiBuild::Placed("fxSparks", canvas, {.anchor = {0.75f, 0.7f}, .size = {10, 10}});
    ParticleSystem* sparks = AddUIParticles(sparksObject);
    // Nothing is emitted until Pulse asks for its 24 particles.
    sparks->playOnAwake = false;
    sparks->shape = ParticleShape::Point;
    // Speeds are in canvas units a second. Over a life of 0.6 seconds a spark covers about 180 to
    // 360 units, gravity aside.
    sparks->startSpeed = {300, 600};
    sparks->startLifetime = 0.6f;
    sparks->startSize = {20, 40};
    sparks->look = ParticleLook::Square;
    sparks->startRotation = {0, 90};
    sparks->startColor = ParticleColor::OneOf({Color::FromHex(0xFF7043), Color::FromHex(0xFFF176)});
    sparks->colorOverLifetime = Gradient::FadeOut();
    sparks->gravityModifier = 60;  // canvas units: pixels
    sparks->useAutoRandomSeed = false;
    sparks->randomSeed = 11;
    driver->sparks = sparks;

    auto* skin = UiBuild::LabelledButton(
        "btnSkin", canvas,
        {.caption = "SKIN", .anchor = {0.2f, 0.12f}, .size = {300, 140}, .color = Colors::kMint});
    skin->onClick.AddListener(driver, [driver] { driver->NextSkin(); });
    auto* anim = UiBuild::LabelledButton(
        "btnAnim", canvas,
        {.caption = "ANIM", .anchor = {0.5f, 0.12f}, .size = {300, 140}, .color = Colors::kMint});
    anim->onClick.AddListener(driver, [driver] { driver->NextAnimation(); });
    auto* pulse = UiBuild::LabelledButton(
        "btnPulse", canvas,
        {.caption = "PULSE", .anchor = {0.8f, 0.12f}, .size = {300, 140}, .color = Colors::kMint});
    pulse->onClick.AddListener(driver, [driver] { driver->Pulse(); });
    // The label was made without text, so this call writes the first line, "skin default, wave,
    // peaks 0". It needs driver->status to be set already.
    driver->Show();
}
}  // namespace

void RegisterAnimationTestScene() {
    SceneManager::RegisterScene(kAnimationTestSceneKey, BuildAnimationTest);
}
