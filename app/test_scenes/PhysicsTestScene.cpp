/*
 * Sets up a walled cup, a trigger zone on its floor and a tappable bar, then drops balls from a
 * coroutine while two labels report what happened. A ball falls from the dropper into the zone,
 * whose enter and exit calls keep the count; taps arrive separately through the raycaster on the
 * camera. The "Ball" tag links dropper and counter, so both must use the same word.
 */
#include "app/test_scenes/PhysicsTestScene.h"

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace {

constexpr int kBalls = 8;

// Counts the balls that reach the bottom of the cup.
struct CupCounter : engine::Behaviour, engine::ITriggerHandler2D {
    engine::Ref<engine::Text> label;
    // Balls touching the zone now, not a total of arrivals: one that bounces out is taken off
    // again. Each ball has a single collider, so one entry pairs with one exit.
    int inside = 0;
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (!other || !other->gameObject()->CompareTag("Ball")) return;
        ++inside;
        Show();
    }
    void OnTriggerExit2D(engine::Collider2D* other) override {
        if (!other || !other->gameObject()->CompareTag("Ball")) return;
        --inside;
        Show();
    }
    void Show() {
        if (label) label->text = "balls in cup: " + std::to_string(inside);
    }
};

// A world button: the event system's collider raycaster brings it the click.
struct TapTarget : engine::Behaviour, engine::IPointerClickHandler {
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SpriteRenderer> look;
    int taps = 0;
    void OnPointerClick(engine::PointerEventData&) override {
        ++taps;
        if (label) label->text = "taps: " + std::to_string(taps);
        // Odd taps turn the block orange and even ones bring back the blue it was built with.
        if (look)
            look->color =
                taps % 2 ? engine::Color{0.95f, 0.5f, 0.2f, 1} : engine::Color{0.3f, 0.6f, 0.95f, 1};
    }
};

// Drops the balls one by one over the cup.
struct BallDropper : engine::Behaviour {
    void Start() override { StartRoutine(Drop()); }
    engine::Routine Drop() {
        // The pause comes first, so the balls appear about 0.25, 0.5 and so on up to 2 seconds
        // after the start. Neighbouring drop points are 0.25 apart while a ball is 0.6 across, so
        // balls dropped together would overlap.
        for (int i = 0; i < kBalls; ++i) {
            auto pause = engine::WaitForSeconds(0.25f);
            co_await pause;
            engine::GameObject* ball = engine::GameObject::Create("Ball" + std::to_string(i), transform());
            ball->tag = "Ball";
            // x runs from -0.9 for the first ball to 0.85 for the last, which with the 0.3 radius
            // stays clear of the cup's inner faces at -1.5 and 1.5.
            ball->transform()->SetPosition({-0.9f + 0.25f * static_cast<float>(i % 8), 4.f, 0});
            ball->AddComponent<engine::RigidBody2D>();
            auto* circle = ball->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(0.3f);
            circle->SetBounciness(0.2f);
            auto* look = ball->AddComponent<engine::SpriteRenderer>();
            look->shape = engine::SpriteShape::Circle;
            look->size = {0.6f, 0.6f};
            look->color = engine::Color::FromHex(i % 2 ? 0xF2C14E : 0xE85D75);
        }
    }
};

void BuildPhysicsTestScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.12f, 0.14f, 0.2f, 1};
    // Clicks reach the bar's collider through this; without it the tap count would stay at 0.
    cameraObject->AddComponent<engine::ColliderRaycaster2D>();

    engine::GameObject* world = engine::GameObject::Create("PhysicsWorld");
    const engine::Color wall{0.55f, 0.6f, 0.7f, 1};
    // The floor is 3 wide and fits exactly between the walls, whose inner faces lie 1.65 - 0.15 =
    // 1.5 from the middle. Move or widen one and the others must follow.
    Block("CupFloor", world->transform(), {0, -2}, {3, 0.3f}, wall);
    Block("CupLeft", world->transform(), {-1.65f, -0.6f}, {0.3f, 3.1f}, wall);
    Block("CupRight", world->transform(), {1.65f, -0.6f}, {0.3f, 3.1f}, wall);
    engine::GameObject* zone = engine::GameObject::Create("CupZone", world->transform());
    // The zone spans y -1.85 to -0.75, its lower edge on the floor's top, so a ball counts once
    // its underside drops below -0.75. Being a trigger, it reports the balls without holding them
    // up.
    zone->transform()->SetPosition({0, -1.3f, 0});
    auto* zoneBox = zone->AddComponent<engine::BoxCollider2D>();
    zoneBox->SetSize({3, 1.1f});
    zoneBox->SetTrigger(true);
    auto* counter = zone->AddComponent<CupCounter>();
    world->AddComponent<BallDropper>();

    engine::SpriteRenderer* lever =
        Block("Lever", world->transform(), {0, -3.6f}, {2, 0.6f}, {0.3f, 0.6f, 0.95f, 1});
    auto* target = lever->gameObject()->AddComponent<TapTarget>();
    target->look = lever;

    engine::GameObject* hud = UiBuild::CanvasRoot("PhysicsHud", 0);
    counter->label = UiBuild::Label("txtCount", hud->transform(),
                                    {.text = "balls in cup: 0",
                                     .size = {900, 100},
                                     .offset = {0, 800},
                                     .fontSize = Theme::TextSize::kHeading,
                                     .color = engine::Color::white(),
                                     .bold = true,
                                     .minFontSize = 10});
    target->label = UiBuild::Label("txtTaps", hud->transform(),
                                   {.text = "taps: 0",
                                    .size = {900, 90},
                                    .offset = {0, 690},
                                    .fontSize = Theme::TextSize::kLine,
                                    .color = engine::Color::white(),
                                    .minFontSize = 10});
    counter->label->raycastTarget = false;
    target->label->raycastTarget = false;
}

}  // namespace

// Collider and sprite take the same size, so what is seen is what the balls hit. No rigid body is
// added, and the returned renderer leads back to the object for adding more.
engine::SpriteRenderer* Block(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 size, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    auto* look = go->AddComponent<engine::SpriteRenderer>();
    look->size = size;
    look->color = color;
    return look;
}

void RegisterPhysicsTestScene() {
    engine::SceneManager::RegisterScene(kPhysicsTestSceneKey, BuildPhysicsTestScene);
}
