// The test tube scene: a lab rack across the top holding eight coloured tubes, and a hand below that
// the player moves with a finger. The catches and the target show in amber and white above the rack.
#include <string>

#include "core/catalogue/ListLevels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Text.h"
#include "games/arcade/test_tube/TestTubeController.h"
#include "games/arcade/test_tube/TestTubeScenes.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using minigame::Shape;

// The root object's name and the registered scene name both come from this key through SceneKeyOf,
// so the two change together.
constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CATCH_CUBE;
constexpr float kCameraSize = 18.4f;
// Each tube is one drop, so this is also the number of chances in a game. Keep it at or above
// LevelController::kTargetMax, now 6, or a target could ask for more catches than there are tubes.
constexpr int kTubeCount = 8;
constexpr float kTubeSpacing = 1.75f, kTubeY = 12.5f;  // the row clears the HUD buttons at both sides
constexpr Vector2 kTubeSize{0.9f, 3.4f};
// Centred under one tube, the box also reaches both neighbours: its half width is 1.4, while a
// neighbour 1.75 away and 0.9 wide begins at 1.3. Widening the box or tightening the row makes
// catching a neighbour easier.
constexpr Vector2 kHandCatchBox{2.8f, 2.6f};
constexpr float kHandStartY = -6;
constexpr Color kRack{0.45f, 0.5f, 0.6f, 1};
constexpr Color kGlass{0.88f, 0.95f, 1, 0.9f};
constexpr Color kSkin{0.98f, 0.78f, 0.62f, 1};
constexpr Color kSkinDark{0.88f, 0.62f, 0.47f, 1};
constexpr Color kLiquids[] = {{0.95f, 0.3f, 0.35f, 1}, {0.25f, 0.65f, 0.95f, 1}, {0.35f, 0.82f, 0.4f, 1},
                              {0.98f, 0.75f, 0.15f, 1}, {0.7f, 0.4f, 0.92f, 1},  {0.98f, 0.5f, 0.2f, 1},
                              {0.2f, 0.8f, 0.78f, 1},   {0.95f, 0.45f, 0.75f, 1}};
// The gaps leave room for layers inside each object: a tube uses 20 to 22 and the hand 29 to 34,
// so the whole hand, wrist included, sorts above the tubes.
constexpr int kRackOrder = 10, kTubeOrder = 20, kHandOrder = 30;

TestTube::Tube* BuildTube(Transform* world, int index) {
    // Centres the row on x = 0: tube 0 hangs at (0 - 3.5) * 1.75 = -6.125 and tube 7 at 6.125.
    // Dividing by 2.f keeps the half; an integer division would shift the row 0.875 to the right.
    const float x = (static_cast<float>(index) - (kTubeCount - 1) / 2.f) * kTubeSpacing;
    engine::GameObject* object = engine::GameObject::Create("Tube_" + std::to_string(index), world);
    object->transform()->SetLocalPosition({x, kTubeY, 0});
    auto* body = object->AddComponent<engine::RigidBody2D>();
    body->SetContinuous(true);
    // A kinematic body ignores gravity, which keeps the tube in the rack until it is dropped. A
    // dynamic one would fall as soon as the scene runs.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(kTubeSize);
    auto* tube = object->AddComponent<TestTube::Tube>();
    tube->rigi = body;
    tube->box = box;
    // The remainder repeats the colours from the start, so raising kTubeCount past the eight
    // listed stays within the array.
    const Color liquid = kLiquids[index % std::size(kLiquids)];
    Shape("Glass", object->transform(), SpriteShape::RoundedRectangle, kTubeSize, kGlass, {}, kTubeOrder);
    // The liquid is 1.87 high and centred 0.68 below the middle, so it ends at -1.615, just inside
    // the glass, whose lower edge is at -1.7.
    Shape("Liquid", object->transform(), SpriteShape::RoundedRectangle, {kTubeSize.x * 0.75f, kTubeSize.y * 0.55f},
          liquid, {0, -kTubeSize.y * 0.2f, 0}, kTubeOrder + 1);
    Shape("Rim", object->transform(), SpriteShape::RoundedRectangle, {kTubeSize.x * 1.25f, 0.3f}, kRack,
          {0, kTubeSize.y / 2, 0}, kTubeOrder + 2);
    return tube;
}

// The open hand: a palm with four spread fingers and a thumb; the closed one: a fist.
TestTube::Hand* BuildHand(Transform* world) {
    engine::GameObject* object = engine::GameObject::Create("Hand", world);
    object->transform()->SetLocalPosition({0, kHandStartY, 0});
    object->tag = TestTube::Hand::kTag;
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(kHandCatchBox);
    // A trigger reports the overlap without pushing, so the hand never knocks a tube aside.
    box->SetTrigger(true);
    box->SetEnabled(false);  // it catches only just after an open or a close
    auto* hand = object->AddComponent<TestTube::Hand>();
    hand->box = box;

    engine::GameObject* open = engine::GameObject::Create("objHandOpen", object->transform());
    Shape("Palm", open->transform(), SpriteShape::RoundedRectangle, {2.4f, 2.2f}, kSkin, {0, -0.6f, 0}, kHandOrder);
    // The fingers stand at x = -0.9, -0.3, 0.3 and 0.9, symmetric about the palm. At 0.5 wide and
    // 0.6 apart they leave gaps of 0.1.
    for (int i = 0; i < 4; ++i)
        Shape("Finger" + std::to_string(i), open->transform(), SpriteShape::RoundedRectangle, {0.5f, 1.5f}, kSkin,
              {-0.9f + 0.6f * static_cast<float>(i), 1.1f, 0}, kHandOrder);
    Shape("Thumb", open->transform(), SpriteShape::RoundedRectangle, {1.3f, 0.5f}, kSkin, {-1.6f, -0.2f, 0},
          kHandOrder);
    Shape("Wrist", open->transform(), SpriteShape::RoundedRectangle, {1.8f, 1.6f}, kSkinDark, {0, -2.3f, 0},
          kHandOrder - 1);

    engine::GameObject* closed = engine::GameObject::Create("objHandClose", object->transform());
    Shape("Fist", closed->transform(), SpriteShape::RoundedRectangle, {2.6f, 2.4f}, kSkin, {0, -0.3f, 0},
          kHandOrder + 3);
    for (int i = 0; i < 4; ++i)
        Shape("Knuckle" + std::to_string(i), closed->transform(), SpriteShape::Circle, {0.6f, 0.6f}, kSkinDark,
              {-0.9f + 0.6f * static_cast<float>(i), 0.65f, 0}, kHandOrder + 4);
    Shape("Wrist", closed->transform(), SpriteShape::RoundedRectangle, {1.8f, 1.6f}, kSkinDark, {0, -2.1f, 0},
          kHandOrder - 1);
    // The game starts with the open hand showing. Both pictures hang under the same object, so
    // they move together and exactly one should be active at a time.
    closed->SetActive(false);
    hand->objHandOpen = open;
    hand->objHandClose = closed;
    return hand;
}

void BuildTestTubeScene() {
    // The kit is told that the scene brings its own level manager, which is the LevelController
    // added below. LevelController::Ins() casts the current LevelManager, so it gives null if that
    // manager is of another kind.
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                                      .backdrop = {0.86f, 0.93f, 0.97f, 1},
                                                      .instruction = "Hold the hand under a falling tube and let go to catch it!",
                                                      .counts = false,
                                                      .cameraSize = kCameraSize,
                                                      .ownLevelManager = true,
                                                      .missions = false});
    engine::BuildScope scope;
    engine::GameObject* soundObject = engine::GameObject::Create("TestTubeSound", kit.world);
    auto* sound = soundObject->AddComponent<TestTube::SoundManager>();
    sound->audioSource = soundObject->AddComponent<engine::AudioSource>();
    // Both clips are loaded while the scene is built and then held by the sound manager, so a drop
    // or a catch only has to play them.
    sound->audioDrop = engine::AudioClip::Load("sfx_test_tube_drop");
    sound->audioCatch = engine::AudioClip::Load("sfx_test_tube_catch");

    auto* game = engine::GameObject::Create("TestTubeController", kit.world)->AddComponent<TestTube::LevelController>();
    Shape("Rack", kit.world, SpriteShape::RoundedRectangle, {kTubeSpacing * kTubeCount + 0.6f, 0.5f}, kRack,
          {0, kTubeY + kTubeSize.y / 2 + 0.05f, 0}, kRackOrder);
    // The list starts with every tube, from left to right, as all of them are still hanging.
    for (int i = 0; i < kTubeCount; ++i) game->listTubes.emplace_back(BuildTube(kit.world, i));
    game->hand = BuildHand(kit.world);

    engine::Image* mission = UiBuild::Panel("objMission", kit.canvas,
                                            {.anchor = {0.5f, 0.74f}, .size = {360, 130}, .color = {0.2f, 0.25f, 0.35f, 0.85f}});
    mission->cornerRadius = 40;
    // The panel lies over the play area, so it must not take the finger presses that move the
    // hand.
    mission->raycastTarget = false;
    game->objMission = mission->gameObject();
    // The starting text matches the controller's own starting values, no catches and kFirstTarget
    // = 3. Change them together.
    game->textTarget = UiBuild::Label("textTarget", mission->transform(),
                                      {.text = "0/3", .size = {340, 120}, .fontSize = Theme::TextSize::kLarge,
                                       .color = Color::white(), .bold = true});
    // The kit's line at the bottom is the tutorial: it goes at the first release.
    if (Transform* howTo = kit.canvas->Find("HowTo")) game->objTextTut = howTo->gameObject();
    // Both lose screens are handed over because the mode decides which one is shown.
    game->uiWin = kit.screens.uIGameWin;
    game->uiLose = kit.screens.uIGameLose;
    game->uiLoseNormal = kit.screens.uILoseNormal;
}
}  // namespace

void RegisterTestTubeScenes() {
    // Registering only stores the builder under the scene's key; the objects are made when the
    // scene is built, not here.
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildTestTubeScene(); });
}
