// The bomb scene: a bomb with a chain of defuse slots, seen through the perspective camera. In each
// slot a pointer slides to and fro; a tap must stop it on the green mark, slot after slot.
#include <cmath>

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "games/arcade/tap_correct/TapCorrectBombManager.h"
#include "games/arcade/tap_correct/TapCorrectScenes.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector3;
using namespace minigame;
using namespace tap_correct;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_TAP_BOMB;
constexpr const char* kDataFile = "games/tap_correct/bomb.json";
// Local to the bomb; anything placed in the world, such as the explosion, has to add kBombLift.
constexpr Vector3 kBodyCentre{0, -0.3f, 0};
// The bomb stands this high, so its lowest pointer stays clear of the enlarged banner and of the
// instruction line over it.
constexpr Vector3 kBombLift{0, 1.2f, 0};
constexpr float kBodyDiameter = 5.4f;
constexpr float kSlotWidth = 3.5f;
// Just outside the slot, whose right end is at 3.5 / 2 = 1.75. The lit lamp, 0.42 across, begins
// at 2.1 - 0.21 = 1.89.
constexpr float kLampX = 2.1f;
constexpr int kBody = 0;
// Body parts take the orders 0 to 2 and slot parts 10 to 14, so a slot is drawn over the body it
// lies on.
constexpr int kSlot = 10;
constexpr Color kGreen{0.3f, 0.95f, 0.45f, 1};

void BuildBombBody(Transform* bomb) {
    Shape("Shell", bomb, SpriteShape::Circle, {kBodyDiameter, kBodyDiameter}, {0.16f, 0.17f, 0.26f, 1},
          kBodyCentre, kBody);
    Shape("Shine", bomb, SpriteShape::Circle, {1.1f, 0.7f}, {1, 1, 1, 0.18f},
          kBodyCentre + Vector3{-1.35f, 1.55f, 0}, kBody + 1);
    Shape("Cap", bomb, SpriteShape::RoundedRectangle, {1.1f, 0.7f}, {0.45f, 0.47f, 0.55f, 1},
          kBodyCentre + Vector3{0, kBodyDiameter / 2 + 0.1f, 0}, kBody + 1);
    engine::GameObject* fuse = engine::GameObject::Create("Fuse", bomb);
    auto* line = fuse->AddComponent<engine::LineRenderer>();
    // The points below are local, so the fuse follows the bomb when ResetGame scales it up from
    // zero.
    line->useWorldSpace = false;
    line->width = 0.14f;
    line->color = {0.75f, 0.6f, 0.4f, 1};
    line->sortingOrder = kBody;
    // Works out at y 2.8, just under the cap's top edge at 2.85. The fuse has a lower sorting
    // order than the cap, so its root is hidden.
    const Vector3 base = kBodyCentre + Vector3{0, kBodyDiameter / 2 + 0.4f, 0};
    // Nine points, with t from 0 to 1. The last lies about 0.1 below the spark's centre, because
    // sin(5) is near -0.96, and the spark's radius of 0.18 covers the gap.
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        line->points.push_back(base + Vector3{t * 0.9f, t * 0.45f + std::sin(t * 5) * 0.1f, 0});
    }
    engine::SpriteRenderer* spark = Shape("Spark", bomb, SpriteShape::Circle, {0.36f, 0.36f},
                                          {1, 0.75f, 0.1f, 1}, base + Vector3{0.9f, 0.45f, 0}, kBody + 2);
    AddPulse(spark->gameObject(), 1.6f, 0.15f);
}

// Builds one point under the bomb and wires its TapBomb to the parts. Check mark and pointer are
// both children of the point, so data.pointCheck and data.pointerPath share one local space. The
// caller still has to set point->manager.
TapBomb* BuildPoint(Transform* bomb, int index, const TapBombPointData& data) {
    engine::GameObject* object = engine::GameObject::Create("TapBomb" + std::to_string(index + 1), bomb);
    object->transform()->SetLocalPosition(data.position);
    auto* point = object->AddComponent<TapBomb>();
    // Also sizes the green zone below: the default 0.25 gives a zone 0.5 wide, reaching 0.25 to
    // either side of the check point.
    point->numCheck = data.numCheck;
    Transform* at = object->transform();
    Shape("Slot", at, SpriteShape::RoundedRectangle, {kSlotWidth, 0.62f}, {0.06f, 0.06f, 0.09f, 1}, {},
          kSlot);
    Shape("Lamp", at, SpriteShape::Circle, {0.36f, 0.36f}, {0.45f, 0.1f, 0.12f, 1}, {kLampX, 0, 0}, kSlot);

    Transform* check = Mark("pointCheck", at, data.pointCheck);
    // The green zone is exactly as wide as the hit window, so a player sees how close is close enough.
    Shape("Zone", check, SpriteShape::Rectangle, {data.numCheck * 2, 0.5f}, {0.3f, 0.95f, 0.45f, 0.35f}, {},
          kSlot + 1);
    Shape("Mark", check, SpriteShape::Rectangle, {0.1f, 0.5f}, kGreen, {}, kSlot + 2);
    point->pointCheck = check;

    engine::GameObject* pointer = engine::GameObject::Create("pointer", at);
    pointer->transform()->SetLocalPosition(data.pointerPath.from);
    // The arrow's tip at 0.3 meets the top of the needle, which is 0.6 high about the pointer's
    // origin. Both are centred on x 0, the pointer's own position.
    Polygon("Arrow", pointer->transform(), {{-0.18f, 0.62f}, {0.18f, 0.62f}, {0, 0.3f}},
            {0.95f, 0.2f, 0.2f, 1}, {}, kSlot + 4);
    Shape("Needle", pointer->transform(), SpriteShape::Rectangle, {0.07f, 0.6f}, {0.95f, 0.2f, 0.2f, 1}, {},
          kSlot + 4);
    point->doMovePointer = AddSwing(pointer, data.pointerPath, false);
    // Starts inactive because one point at a time is live; the manager's InitPoint starts them in
    // turn.
    pointer->SetActive(false);

    // Sits on the dark lamp, slightly larger and one order higher, so it covers that lamp once
    // switched on.
    engine::SpriteRenderer* lit =
        Shape("objTurnOn", at, SpriteShape::Circle, {0.42f, 0.42f}, kGreen, {kLampX, 0, 0}, kSlot + 1);
    lit->gameObject()->SetActive(false);
    point->objTurnOn = lit->gameObject();
    point->fxMetal =
        Burst("fxMetal", at, data.pointCheck, {{1, 0.9f, 0.3f, 1}, {1, 1, 1, 1}}, 14, 3, 0.14f, 2);
    return point;
}

// Builds the scene from the data file. A missing or bad file does not stop it, since the loader
// then supplies defaults with at least one point.
void BuildBombScene() {
    const TapBombSceneData data = LoadTapBombSceneData(kDataFile);
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = {0.95f, 0.7f, 0.35f, 1},
                                  .clips = data.clips,
                                  .instruction = "Stop each red pointer on the green mark!",
                                  .counts = false,
                                  .projection = engine::CameraProjection::Perspective});
    // A height of 20 about y -13.3 puts the floor's top edge at -3.3, below the shell's lowest
    // point at 1.2 - 0.3 - 2.7 = -1.8.
    Shape("Floor", kit.world, SpriteShape::Rectangle, {60, 20}, {0.55f, 0.38f, 0.22f, 1}, {0, -13.3f, 2},
          -50);

    engine::GameObject* bomb = engine::GameObject::Create("objBomb", kit.world);
    bomb->transform()->SetLocalPosition(kBombLift);
    BuildBombBody(bomb->transform());
    // The fields set from here on must be filled before the manager's Start, which refuses to play
    // without the bomb, its points, the timer and both end screens.
    auto* manager = kit.root->AddComponent<TapCorrectBombManager>();
    manager->objBomb = bomb;
    for (size_t i = 0; i < data.points.size(); ++i) {
        TapBomb* point = BuildPoint(bomb->transform(), static_cast<int>(i), data.points[i]);
        point->manager = manager;
        manager->tapBombs.push_back(point);
    }
    // A child of the world and not of the bomb: BoomLose deactivates objBomb right after Emit, and
    // a child effect would vanish with it. Hence the added lift, which puts the burst at y 0.9.
    manager->vfxBomb =
        Burst("vfxBomb", kit.world, kBodyCentre + kBombLift,
              {{1, 0.45f, 0.1f, 1}, {1, 0.85f, 0.2f, 1}, {0.9f, 0.15f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 1}}, 90,
              7, 0.55f, 3);
    manager->uIGameWin = kit.screens.uIGameWin;
    manager->uIGameLose = kit.screens.uIGameLose;
    manager->soundAll = kit.soundAll;
    manager->missionTime = kit.screens.missionTime;
    kit.screens.missionTime->numTime = data.numTime;
}
}  // namespace

// Registers a builder, not a built scene: the data file is read when the callback runs.
void RegisterTapCorrectBombScene() {
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildBombScene(); });
}
