// The drill scene: a drill swings above a board with a nail sticking out; a tap sends it down, and a
// hit drives the nail into the board.
#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "games/arcade/tap_correct/TapCorrectManagerDrill.h"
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

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_TAP_DRILl;
constexpr const char* kDataFile = "games/tap_correct/drill.json";
// High on the screen: the board's top, where the nail goes in, stays clear of the enlarged banner and
// of the instruction line over it.
constexpr Vector3 kBoardStart{0, -1.6f, 0};
constexpr float kNailHeadY = 0.2f;  // world y of the nail's head; driven 1 down it is flush
constexpr float kDrillScale = 0.65f;
// DrillTool's tallest piece, the motor, ends at 2.4 + 1.55 / 2 = 3.175, taken here as 3.2, so at
// scale 0.65 the drill stands 2.08 tall. The rail and the arm are placed from this height, so a
// taller motor needs a new figure here.
constexpr float kDrillHeight = 3.2f * kDrillScale;
constexpr float kCameraSize = 6.21f;
// Draw orders come in three bands, far enough apart that the small offsets added below never mix
// them: the stage pieces use -50 to -43, the board -1 to 6 and the tool 18 to 21. The drill is
// therefore drawn in front of the nail.
constexpr int kStage = -50;
constexpr int kTarget = 0;
constexpr int kTool = 20;
constexpr Color kSteel{0.74f, 0.77f, 0.82f, 1};
constexpr Color kSteelDark{0.45f, 0.48f, 0.54f, 1};
constexpr Color kRail{0.16f, 0.14f, 0.2f, 1};
constexpr Color kHint{1.f, 0.86f, 0.1f, 1};

// Fills in the root of a new board. The pieces hang under a separate Body because the dip moves
// Body while the manager slides the root, so the two motions do not overwrite each other.
void DrillBoardTarget(engine::GameObject& root) {
    auto* nailWood = root.AddComponent<NailWood>();
    engine::GameObject* bodyObject = engine::GameObject::Create("Body", root.transform());
    nailWood->actionMove = AddDip(bodyObject, 0.08f);
    Transform* body = bodyObject->transform();
    Shape("Plank", body, SpriteShape::RoundedRectangle, {6.4f, 1.6f}, {0.78f, 0.5f, 0.26f, 1}, {}, kTarget);
    for (float y : {-0.35f, 0.25f})
        Shape("Grain", body, SpriteShape::Rectangle, {5.6f, 0.06f}, {0.58f, 0.35f, 0.17f, 1}, {0.25f, y, 0},
              kTarget + 1);
    // This is 0.2 - (-1.6) = 1.8 in the board's own space. The plank is 1.6 tall and centred, so
    // its top is at 0.8 and the nail stands out by 1.
    const float headLocal = kNailHeadY - kBoardStart.y;
    Transform* nail = Mark("pointNail", body, {0, headLocal, 0});
    // Sorted one below the plank, so the plank covers the length of shaft that lies behind it.
    Shape("Shaft", nail, SpriteShape::Rectangle, {0.13f, 2.1f}, kSteel, {0, -1.1f, 0}, kTarget - 1);
    Shape("Head", nail, SpriteShape::RoundedRectangle, {0.6f, 0.17f}, kSteelDark, {0, -0.08f, 0},
          kTarget + 3);
    nailWood->pointNail = nail;
    // The hint ring belongs to the body, not to the nail, so it would not sink with the nail; the
    // manager hides it as soon as a strike is judged a hit.
    engine::LineRenderer* hint =
        Ellipse("objFakeSelect", body, {0.6f, 0.32f}, 0.09f, kHint, {0, headLocal - 0.1f, 0}, kTarget + 6);
    AddPulse(hint->gameObject(), 1.25f, 0.45f);
    nailWood->objFakeSelect = hint->gameObject();
}

// Its tip at the origin, so a move of the drill to a mark puts the bit there.
Transform* DrillTool(Transform* tool) {
    engine::GameObject* body = engine::GameObject::Create("DrillBody", tool);
    Transform* shell = body->transform();
    Polygon("Tip", shell, {{-0.22f, 0.35f}, {0.22f, 0.35f}, {0, 0}}, kSteel, {}, kTool);
    Shape("Bit", shell, SpriteShape::Rectangle, {0.44f, 0.9f}, kSteel, {0, 0.8f, 0}, kTool);
    for (float y : {0.55f, 0.85f, 1.1f}) {
        engine::SpriteRenderer* flute =
            Shape("Flute", shell, SpriteShape::Rectangle, {0.5f, 0.07f}, kSteelDark, {0, y, 0}, kTool + 1);
        flute->transform()->SetLocalEulerAngles({0, 0, 25});
    }
    Shape("Chuck", shell, SpriteShape::RoundedRectangle, {0.75f, 0.42f}, {0.25f, 0.25f, 0.3f, 1},
          {0, 1.45f, 0}, kTool + 1);
    Shape("Motor", shell, SpriteShape::RoundedRectangle, {1.35f, 1.55f}, {0.95f, 0.45f, 0.1f, 1},
          {0, 2.4f, 0}, kTool);
    Shape("Grip", shell, SpriteShape::RoundedRectangle, {0.42f, 1.1f}, {0.2f, 0.2f, 0.24f, 1},
          {0.85f, 1.95f, 0}, kTool - 1);
    Shape("Vent", shell, SpriteShape::Rectangle, {0.8f, 0.1f}, {0.7f, 0.3f, 0.05f, 1}, {0, 2.7f, 0},
          kTool + 1);
    // The shell is returned, not the mark it hangs from: the caller scales and shakes the shell
    // while strikes move the mark, so shake and strike do not compete for one position.
    return shell;
}

void BuildDrillScene() {
    const TapDrillSceneData data = LoadTapDrillSceneData(kDataFile);
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = {0.62f, 0.8f, 0.72f, 1},
                                  .clips = data.clips,
                                  .instruction = "Tap when the drill is right over the nail!",
                                  .cameraSize = kCameraSize});
    Shape("Bench", kit.world, SpriteShape::Rectangle, {20, 4}, {0.5f, 0.32f, 0.18f, 1},
          {0, kBoardStart.y - 2.8f, 0}, kStage);

    const float carriageY = data.toolPath.from.y;
    // The rail lies 2.08 + 0.45 = 2.53 above the carriage. The arm below fills the 0.45 between
    // the drill's top and the rail, and as a child of the carriage it stays up when the drill goes
    // down.
    const float railY = carriageY + kDrillHeight + 0.45f;
    Shape("Rail", kit.world, SpriteShape::RoundedRectangle, {20, 0.22f}, kRail, {0, railY, 0}, kStage + 5);
    engine::GameObject* carriage = engine::GameObject::Create("Carriage", kit.world);
    carriage->transform()->SetLocalPosition(data.toolPath.from);
    engine::TweenAnimation* swing = AddSwing(carriage, data.toolPath, true);
    Shape("Trolley", carriage->transform(), SpriteShape::RoundedRectangle, {1.0f, 0.4f},
          {0.95f, 0.35f, 0.3f, 1}, {0, railY - carriageY, 0}, kStage + 6);
    Shape("Arm", carriage->transform(), SpriteShape::Rectangle, {0.12f, railY - carriageY - kDrillHeight},
          kRail, {0, (railY - carriageY + kDrillHeight) / 2, 0}, kTool - 2);
    // The drill's rest position, which rides along with the swing. The manager measures a hit from
    // this mark and later sends the drill back to it.
    Transform* pointMoveUp = Mark("pointMoveUp", carriage->transform(), {});
    // Subtracting carriageY turns a world height into a carriage offset: for a carriage at y 3 it
    // is -2.8, which puts the tip at 0.2, level with the nail's head. The path's start height is
    // used, so a path that changes height would shift both stops.
    Transform* downTrue = Mark("pointMoveDownTrue", carriage->transform(), {0, kNailHeadY - carriageY, 0});
    // One unit below the other stop, the same distance the manager drives the nail, so bit and
    // nail head sink together.
    Transform* downFalse =
        Mark("pointMoveDownFalse", carriage->transform(), {0, kNailHeadY - 1 - carriageY, 0});
    Transform* pointDrill = Mark("pointDrill", carriage->transform(), {});
    Transform* shell = DrillTool(pointDrill);
    shell->SetLocalScale({kDrillScale, kDrillScale, 1});

    Transform* pointCheck = Mark("pointCheck", kit.world, data.pointCheck);
    Shape("Notch", pointCheck, SpriteShape::Circle, {0.16f, 0.16f}, {1, 1, 1, 0.5f}, {}, kStage + 7);

    auto* manager = kit.root->AddComponent<TapCorrectManagerDrill>();
    manager->nailWoodOrigin = TapCorrectTargetTemplate(kLevel);
    engine::GameObject* board = engine::Templates::Instantiate(manager->nailWoodOrigin, kit.world);
    if (board) board->transform()->SetPosition(kBoardStart);
    // Without a board this stays null, and the manager's Start then logs an error and keeps taps
    // off.
    manager->nailWoodNow = board ? board->GetComponent<NailWood>() : nullptr;
    manager->pointDrill = pointDrill;
    manager->pointMoveUp = pointMoveUp;
    manager->pointMoveDownTrue = downTrue;
    manager->pointMoveDownFalse = downFalse;
    manager->pointCheck = pointCheck;
    manager->doMoveLoop = swing;
    // One shake is built in advance and left paused, because the manager restarts it on each hit.
    // SetAutoKill(false) keeps it alive after a run, so it has to be killed by hand on teardown.
    manager->doVibraDrill =
        engine::DOShakePosition(shell, data.vibraDuration,
                                Vector3{data.vibraStrength, data.vibraStrength * 0.4f, 0}, 40, 90, false)
            .SetAutoKill(false)
            .Pause();
    manager->uIGameWin = kit.screens.uIGameWin;
    manager->uIGameLose = kit.screens.uIGameLose;
    manager->missionTime = kit.screens.missionTime;
    manager->missionCount = kit.screens.missionCount;
    manager->soundAll = kit.soundAll;

    // The dust stays at the check mark's x instead of following the drill. Its height is 0.2 - 0.6
    // = -0.4, which is 0.4 above the plank's top.
    engine::ParticleSystem* dust = Burst("fxKhoanBurst", kit.world, {data.pointCheck.x, kNailHeadY - 0.6f, 0},
                                        {{0.9f, 0.75f, 0.5f, 1}, {0.75f, 0.55f, 0.3f, 1}}, 4, 3.5f, 0.16f, 6);
    auto* fxKhoan = dust->gameObject()->AddComponent<DrillDust>();
    fxKhoan->burst = dust;
    manager->fxKhoan = fxKhoan;
    kit.screens.missionTime->numTime = data.numTime;
}
}  // namespace

void RegisterTapCorrectDrillScene() {
    // The template goes in before the scene and under the name BuildDrillScene asks for, so it is
    // there when a scene load instantiates the first board.
    engine::Templates::Register(TapCorrectTargetTemplate(kLevel), DrillBoardTarget);
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildDrillScene(); });
}
