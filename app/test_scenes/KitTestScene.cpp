/*
 * Builds a masked picture, a joystick-driven circle and three dots, then publishes probes that
 * report their state. The behaviours run each frame: one moves the mask window, one turns joystick
 * readings into motion, one tests the held pointer against the dots. The builder connects them
 * after creating them, so they check their references before use. Releases of the stick are
 * counted in the prefs instead of a probe.
 */
#include "app/test_scenes/KitTestScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "games/common/Shapes.h"
#include "ui/UiBuild.h"
#include "ui/joystick/OnScreenJoystick.h"

namespace {

// 100 screen pixels per world unit on the 1080 x 1920 screen: world (x, y) is canvas (540 + 100x, 960 +
// 100y).
constexpr float kCameraSize = 9.6f;
constexpr int kFarLayer = 8;  // drawn only by the perspective camera
// Reach of a dot in screen pixels. At 100 pixels per unit the nearer dots are 50 across, so the
// pointer counts as on one up to 15 pixels beyond its rim.
constexpr float kVisitPixels = 40;

// The round window sweeps across the picture and back.
struct SweepingWindow : engine::Behaviour {
    // Sideways reach in world units and the sine's rate in radians per second: a full sweep there
    // and back takes 2 pi / 1.2, about 5.2 seconds.
    float reach = 2.f, speed = 1.2f;
    void Update() override {
        // Taken from the clock alone, so a slow frame adds no drift. The height 0.8 is that of the
        // two pictures the window crosses.
        float x = reach * std::sin(engine::Time::time * speed);
        transform()->SetPosition({x, 0.8f, 0});
    }
};

// The shape the joystick steers, kept within its band.
struct StickDriven : engine::Behaviour {
    engine::Ref<OnScreenJoystick> stick;
    float speed = 4;
    bool wasHeld = false;
    void Update() override {
        if (!stick) return;
        engine::Vector3 p = transform()->position();
        // Speed times frame time keeps the motion independent of frame rate: a reading of 0.5 held
        // for a second moves the shape 2 units. The limit of 4.8 plus its 0.4 half-width stays
        // inside the 5.4 units seen to each side.
        p.x = std::clamp(p.x + stick->Horizontal() * speed * engine::Time::deltaTime, -4.8f, 4.8f);
        p.y = std::clamp(p.y + stick->Vertical() * speed * engine::Time::deltaTime, -3.4f, -1.8f);
        transform()->SetPosition(p);
        // True for one update per release, since wasHeld is brought up to date right after. Saving
        // at once keeps the count even if the run ends soon after letting go.
        if (wasHeld && !stick->held()) {
            engine::Prefs::SetInt(kKitTestReleasesKey, engine::Prefs::GetInt(kKitTestReleasesKey) + 1);
            engine::Prefs::Save();
        }
        wasHeld = stick->held();
    }
};

// Notes the dots a held pointer passes, each seen through its own camera.
struct DotTrail : engine::Behaviour {
    struct Dot {
        std::string name;
        engine::Ref<engine::Transform> at;
        engine::Ref<engine::Camera> camera;
    };
    std::vector<Dot> dots;
    std::vector<std::string> visited;
    // Samples the pointer once a frame, so a fast drag can jump over a dot. The list survives the
    // release and is emptied by the next press, which leaves the finished path readable.
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) visited.clear();
        if (!engine::Input::GetMouseButton(0)) return;
        engine::Vector2 pointer = engine::Input::mousePosition();
        for (const Dot& dot : dots) {
            if (!dot.at || !dot.camera) continue;
            // Each dot is projected by the camera that draws it, which lets dots at different
            // depths be compared with the pointer in the same screen pixels.
            engine::Vector3 s = dot.camera->WorldToScreenPoint(dot.at->position());
            if ((engine::Vector2{s.x, s.y} - pointer).Length() > kVisitPixels) continue;
            // Only a repeat of the last entry is dropped: resting on A adds it once, while A, B
            // and back to A gives three entries.
            if (visited.empty() || visited.back() != dot.name) visited.push_back(dot.name);
        }
    }
    // Joins the names with commas in the order passed, as in "A,B,C"; an empty list reads "none",
    // so the probe has text from the start.
    std::string Visited() const {
        std::string out;
        for (const auto& name : visited) out += (out.empty() ? "" : ",") + name;
        return out.empty() ? "none" : out;
    }
};

void BuildKitTestScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = {0.1f, 0.12f, 0.18f, 1};
    // The two culling masks are complements: bit 8 is cleared here and is the only one set for the
    // far camera, so a dot is not drawn by both.
    camera->cullingMask = ~(1 << kFarLayer);
    engine::GameObject* farObject = engine::GameObject::Create("Far Camera");
    farObject->transform()->SetPosition({0, 0, -10});
    auto* far = farObject->AddComponent<engine::Camera>();
    far->projection = engine::CameraProjection::Perspective;
    far->clearFlags = engine::CameraClearFlags::Nothing;
    far->depth = 1;
    far->cullingMask = 1 << kFarLayer;

    engine::GameObject* world = engine::GameObject::Create("KitWorld");
    engine::Transform* root = world->transform();

    // The x-ray: the picture bright inside the window, dim outside it, and the window's rim.
    engine::SpriteRenderer* dim = minigame::Shape("PictureDim", root, engine::SpriteShape::Rectangle, {5, 5},
                                                  {0.35f, 0.35f, 0.45f, 1}, {0, 0.8f, 0}, 0);
    dim->sprite = "ui/star_lit";
    dim->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    engine::SpriteRenderer* xray = minigame::Shape("PictureXRay", root, engine::SpriteShape::Rectangle,
                                                   {5, 5}, {0.4f, 1, 0.85f, 1}, {0, 0.8f, 0}, 1);
    xray->sprite = "ui/star_lit";
    xray->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    engine::GameObject* window = engine::GameObject::Create("Window", root);
    auto* mask = window->AddComponent<engine::SpriteMask>();
    mask->shape = engine::SpriteShape::Circle;
    mask->size = {2.4f, 2.4f};
    window->AddComponent<SweepingWindow>();
    // Parented to the window, the rim travels with it. A 2.6 circle with the 2.4 mask cut out of
    // its middle leaves a ring 0.1 wide.
    engine::SpriteRenderer* rim = minigame::Shape("Rim", window->transform(), engine::SpriteShape::Rectangle,
                                                  {2.6f, 2.6f}, {1, 0.85f, 0.3f, 1}, {0, 0, 0}, 2);
    rim->shape = engine::SpriteShape::Circle;
    rim->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    // The rim's own mask must not hide the picture: the window covers orders 0 to 2, the rim's nothing.
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 2;

    // A stamp: stripes seen only through a star picture's alpha, on sorting orders of their own, so
    // neither mask cuts the other's pictures.
    engine::GameObject* stamp = engine::GameObject::Create("Stamp", root);
    stamp->transform()->SetPosition({4.1f, 1.6f, 0});
    auto* starMask = stamp->AddComponent<engine::SpriteMask>();
    starMask->sprite = "ui/star_lit";
    starMask->size = {2.4f, 2.4f};
    starMask->isCustomRangeActive = true;
    starMask->backSortingOrder = 10;
    starMask->frontSortingOrder = 13;
    const engine::Color stripes[] = {
        {0.95f, 0.35f, 0.35f, 1}, {0.98f, 0.8f, 0.3f, 1}, {0.4f, 0.85f, 0.5f, 1}, {0.4f, 0.6f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        // Stripe centres fall at -0.7, -0.1, 0.5 and 1.1, a step equal to their 0.6 height, so
        // they meet without gaps. Their orders 10 to 13 must match the star mask's range.
        engine::SpriteRenderer* stripe =
            minigame::Shape("Stripe" + std::to_string(i), stamp->transform(), engine::SpriteShape::Rectangle,
                            {2.6f, 0.6f}, stripes[i], {0, 0.6f * static_cast<float>(i) - 0.7f, 0}, 10 + i);
        stripe->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    }

    // The joystick's shape, and the dots.
    engine::SpriteRenderer* runner = minigame::Shape("Runner", root, engine::SpriteShape::Rectangle,
                                                     {0.8f, 0.8f}, {0.35f, 0.6f, 1, 1}, {0, -2.6f, 0}, 3);
    runner->shape = engine::SpriteShape::Circle;
    auto* trail = world->AddComponent<DotTrail>();
    struct DotSpec {
        const char* name;
        engine::Vector3 at;
        bool far;
    };
    for (const DotSpec& spec :
         {DotSpec{"A", {-3, 4, 0}, false}, DotSpec{"B", {3, 4, 0}, false}, DotSpec{"C", {2, 7, 10}, true}}) {
        engine::SpriteRenderer* dot =
            minigame::Shape(std::string("Dot") + spec.name, root, engine::SpriteShape::Rectangle,
                            {0.5f, 0.5f}, {0.95f, 0.45f, 0.6f, 1}, spec.at, 4);
        dot->shape = engine::SpriteShape::Circle;
        // The layer and the camera must change together: the far dot is drawn by the perspective
        // camera alone, and measuring it through the other one would test the wrong spot on
        // screen.
        if (spec.far) dot->gameObject()->layer = kFarLayer;
        trail->dots.push_back({spec.name, dot->transform(), spec.far ? far : camera});
    }

    engine::GameObject* hud = UiBuild::CanvasRoot("KitHud", 0);
    UiBuild::Label("txtTitle", hud->transform(),
                   {.text = "KIT TEST",
                    .anchor = {0.5f, 0.94f},
                    .size = {900, 110},
                    .fontSize = Theme::TextSize::kHeading,
                    .color = engine::Color::white(),
                    .bold = true})
        ->raycastTarget = false;
    OnScreenJoystick* stick = UiBuild::Joystick(
        "Joystick", hud->transform(), {.anchor = {0.5f, 0}, .size = {1080, 800}, .offset = {0, 400}});
    auto* reset = UiBuild::LabelledButton("btnReset", stick->transform(),
                                          {.caption = "R", .anchor = {0.9f, 0.5f}, .size = {150, 150}});
    auto* driven = runner->gameObject()->AddComponent<StickDriven>();
    driven->stick = stick;
    engine::Ref<engine::Transform> runnerAt = runner->transform();
    reset->onClick.AddListener([runnerAt] {
        if (runnerAt) runnerAt->SetPosition({0, -2.6f, 0});
    });

    // The probes read live state on each call through Refs, and give 0 or "none" once the object
    // behind them is gone.
    engine::Ref<engine::Transform> windowAt = window->transform();
    engine::Ref<OnScreenJoystick> stickRef = stick;
    engine::Ref<DotTrail> trailRef = trail;
    engine::Probes::Publish(*world, "window_x",
                            [windowAt] { return windowAt ? windowAt->position().x : 0.0; });
    engine::Probes::Publish(*world, "stick_x",
                            [stickRef] { return stickRef ? stickRef->Horizontal() : 0.0; });
    engine::Probes::Publish(*world, "stick_y", [stickRef] { return stickRef ? stickRef->Vertical() : 0.0; });
    engine::Probes::Publish(*world, "stick_held",
                            [stickRef] { return stickRef && stickRef->held() ? 1.0 : 0.0; });
    engine::Probes::Publish(*world, "shape_x",
                            [runnerAt] { return runnerAt ? runnerAt->position().x : 0.0; });
    engine::Probes::Publish(*world, "shape_y",
                            [runnerAt] { return runnerAt ? runnerAt->position().y : 0.0; });
    engine::Probes::Publish(*world, "visited", [trailRef] {
        return engine::ProbeValue(trailRef ? trailRef->Visited() : std::string("none"));
    });
}

}  // namespace

void RegisterKitTestScene() {
    engine::SceneManager::RegisterScene(kKitTestSceneKey, BuildKitTestScene);
}
