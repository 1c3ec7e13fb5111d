// The Link-Dot scene: dots in pairs on a calm board, obstacles to draw round, the drawing layer under
// the finger, the tutorial hand, and the panel with retry and hint.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "games/common/PhysicsLayers.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/puzzles/link_dot/LinkDotData.h"
#include "games/puzzles/link_dot/LinkDotGameplayController.h"
#include "games/puzzles/link_dot/LinkDotLevel.h"
#include "games/puzzles/link_dot/LinkDotScenes.h"
#include "games/puzzles/link_dot/OrnDrawing.h"
#include "games/puzzles/link_dot/UIConnectDot.h"
#include "platform/ads/DeviceViews.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

const char* const kLinkDotLineTemplate = "LVL_CONNECT_DOT/Line";
const char* const kLinkDotFxTemplate = "LVL_CONNECT_DOT/FxDone";
const char* const kLinkDotNoticeTemplate = "LVL_CONNECT_DOT/Notice";
const char* const kLinkDotDataFile = "games/link_dot/link_dot.json";

std::string LinkDotLevelTemplate(int index) {
    return "LVL_CONNECT_DOT/Level_" + std::to_string(index);
}

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using minigame::LayerNumber;
using minigame::PhysicsLayer;
using namespace minigame;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CONNECT_DOT;
constexpr int kBoardOrder = -50;
constexpr int kObstacleOrder = -10;
constexpr int kDotOrder = 30;
constexpr Color kBoard{0.97f, 0.95f, 0.9f, 1};
constexpr Color kObstacle{0.36f, 0.33f, 0.42f, 1};
constexpr Color kHand{1.f, 0.84f, 0.7f, 1};
constexpr Color kNotice{0.9f, 0.15f, 0.15f, 1};
constexpr Vector3 kHandOffset{0.25f, -0.55f, 0};

// The data, read once: the dots keep a pointer into its kind table.
const LinkDotData& Data() {
    static const std::unique_ptr<const LinkDotData> data =
        std::make_unique<const LinkDotData>(LoadLinkDotData(kLinkDotDataFile));
    return *data;
}

int Bit(PhysicsLayer layer) {
    return 1 << LayerNumber(layer);
}

// Keeps the play field clear of the banner and the instruction line over it: while no line has been
// drawn, the level, the board, the hand and the hint picture shrink about the field's top until its
// lowest dot stands above them. Once a line is drawn the field stays as it is, so lines keep their place.
class LinkDotBoardFit : public engine::Behaviour {
public:
    static constexpr float kTop = 5.0f;             // world y of the field's top (under the panel's buttons)
    static constexpr float kContentBottom = -4.6f;  // the lowest a dot's edge reaches, unshrunk
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kBandTop = 180;  // the instruction band's top without a banner (reference px)
    static constexpr float kBandHeight = 130;
    static constexpr float kClearance = 24;

    std::vector<engine::Ref<Transform>> fitted;  // each fitted about the field's top
    float scale = 1;

    void LateUpdate() override {
        Ornithal::ORN_DrawingManager* manager = Ornithal::ORN_DrawingManager::Instance();
        // Lines keep their points apart from the level, so a change of scale under them would part
        // them from their dots. A failed line leaves the list, and fitting then resumes if none
        // remain.
        if (manager && (manager->currentDrawing || !manager->drawingList.empty())) return;
        const float covered = platform::device_views::CoveredBottom();
        const float bandTop = std::max(kBandTop, covered + BannerRoom::kGap + kBandHeight);
        // Turns reference pixels from the screen's bottom into world y; the camera size is half
        // the view's height, so the view runs from -9.8 to 9.8. A band top of 616 gives 640 / 1920
        // * 19.6 - 9.8, about -3.27.
        const float bottom =
            (bandTop + kClearance) / kReferenceHeight * 2 * LinkDotGameplayController::kCameraSize -
            LinkDotGameplayController::kCameraSize;
        // The room left divided by the field's full height of 9.6. With the bottom at -3.27 this
        // is 8.27 / 9.6, about 0.86. With more room than needed it stays 1, and it stops at 0.4
        // even if the field then reaches into the band.
        const float wanted = std::clamp((kTop - bottom) / (kTop - kContentBottom), 0.4f, 1.f);
        scale = wanted;
        if (LevelLinkDotController* level = LevelLinkDotController::Ins.get()) Fit(level->transform());
        for (auto& t : fitted)
            if (t) Fit(t.get());
    }

private:
    void Fit(Transform* t) const {
        t->SetLocalScale({scale, scale, 1});
        // Scales about y = kTop, not about the origin: at scale 0.8 the offset is 1, so a point at
        // 5 lands on 4 + 1 = 5 and one at -4.6 on -3.68 + 1 = -2.68. Local x and y are
        // overwritten, so a fitted object can't hold an offset of its own.
        t->SetLocalPosition({0, kTop * (1 - scale), t->localPosition().z});
    }
};

void BuildDot(Transform* parent, const LinkDotDotData& dot, int index) {
    const LinkDotData& data = Data();
    engine::GameObject* object = engine::GameObject::Create("Dot_" + std::to_string(index), parent);
    object->layer = LayerNumber(PhysicsLayer::DOT);
    object->transform()->SetLocalPosition(dot.at);
    auto* collider = object->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(data.dotRadius);
    // A trigger, so the drawing pointer passes over dots instead of being pushed off them.
    collider->SetTrigger(true);
    const LinkDotModel* model = data.kinds.GetLinkDot(dot.kind);
    const Color ring = model ? model->ColorLink : Color::white();
    Shape("Ring", object->transform(), SpriteShape::Circle, {data.dotRadius * 2.4f, data.dotRadius * 2.4f},
          {ring.r, ring.g, ring.b, 0.25f}, {}, kDotOrder - 1);
    // The circle and its colour serve until DotElement::InitDot puts the kind's own icon on this
    // renderer.
    engine::SpriteRenderer* icon =
        Shape("Icon", object->transform(), SpriteShape::Circle, {0.8f, 0.8f}, ring, {}, kDotOrder);
    auto* element = object->AddComponent<DotElement>();
    element->_typeDot = dot.kind;
    element->_dataLinkDot = &data.kinds;
    element->_iconDot = icon;
    // The pulse sits on the icon's object, not the dot's, so the collider keeps its radius while
    // the icon swells. ChangeIconFun pauses it once the dot is connected.
    element->doScaleIcon = AddPulse(icon->gameObject(), 1.12f, 0.6f);
}

// Fills a level root from the data entry at the same index, which isn't checked here;
// RegisterLinkDotScenes passes only indices it took from the list.
void BuildLevel(engine::GameObject& root, int index) {
    const LinkDotData& data = Data();
    const LinkDotLevelData& level = data.levels[static_cast<size_t>(index)];
    auto* controller = root.AddComponent<LevelLinkDotController>();
    controller->_texture = "link_board";
    int n = 0;
    for (const LinkDotObstacleData& box : level.obstacles) {
        engine::GameObject* object =
            engine::GameObject::Create("Obstacle_" + std::to_string(n++), root.transform());
        object->layer = LayerNumber(PhysicsLayer::OBSTACLE);
        object->transform()->SetLocalPosition(box.at);
        // The turn is on the parent object, so collider and look rotate together and, sharing
        // box.size, cover the same area but for the rounded corners.
        object->transform()->SetLocalEulerAngles({0, 0, box.angle});
        object->AddComponent<engine::BoxCollider2D>()->SetSize(box.size);
        engine::SpriteRenderer* look = Shape("Look", object->transform(), SpriteShape::RoundedRectangle,
                                             box.size, kObstacle, {}, kObstacleOrder);
        look->cornerRadius = 0.12f;
    }
    for (size_t i = 0; i < level.dots.size(); ++i)
        BuildDot(root.transform(), level.dots[i], static_cast<int>(i));
}

void BuildNotice(engine::GameObject& root) {
    for (float angle : {45.f, -45.f}) {
        engine::SpriteRenderer* bar =
            Shape("Bar", root.transform(), SpriteShape::RoundedRectangle, {0.9f, 0.22f}, kNotice, {}, 60);
        bar->transform()->SetLocalEulerAngles({0, 0, angle});
    }
    // Set on the template, so ORN_DrawingManager::SpawnNoti finds it there and adds none with the
    // default time.
    root.AddComponent<Ornithal::AutoDestroyNoti>()->seconds = 0.5f;
}

void BuildFx(engine::GameObject& root) {
    // White is only the starting value: SpawnFXDone sets the line's colour before it plays the
    // burst.
    Burst("Burst", root.transform(), {}, {Color::white()}, 18, 4.5f, 0.22f, 2);
}

// Builds the pointer body, the manager that steers it and the holder for drawn lines. The pointer
// is a physics body pulled by a joint instead of being set to the finger's place, so once its
// collider is solid an obstacle can hold it back while the finger moves on.
void BuildDrawingLayer(const SceneKit& kit, LinkDotGameplayController& game) {
    engine::GameObject* managerObject = engine::GameObject::Create("DrawingManager", kit.world);
    engine::GameObject* pointerObject = engine::GameObject::Create("Pointer", managerObject->transform());
    pointerObject->layer = LayerNumber(PhysicsLayer::CURRENT_DRAWING);
    auto* body = pointerObject->AddComponent<engine::RigidBody2D>();
    body->SetGravityScale(0);
    body->SetConstraints(engine::FREEZE_ROTATION);
    body->SetLinearDamping(0);
    auto* circle = pointerObject->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.5f);
    // Solid only while a line is drawn, if the manager's enablePointerCollider is on:
    // OnPointerDown clears the trigger flag and the end of the line sets it again.
    circle->SetTrigger(true);
    circle->SetFriction(0);
    auto* joint = pointerObject->AddComponent<engine::TargetJoint2D>();
    joint->maxForce = 2000;
    joint->frequency = 12;
    joint->dampingRatio = 1;
    auto* pointer = pointerObject->AddComponent<Ornithal::ORN_Pointer>();
    pointer->circleCollider = circle;
    pointer->_targetJoint = joint;
    pointer->_rigbody2D = body;

    engine::GameObject* lines = engine::GameObject::Create("Lines", kit.world);
    // Added after its child pointer exists, so the manager's Awake can find the pointer by itself
    // if it runs before the assignment below.
    auto* manager = managerObject->AddComponent<Ornithal::ORN_DrawingManager>();
    manager->pointer = pointer;
    manager->drawingTemplate = kLinkDotLineTemplate;
    manager->drawingContainer = lines->transform();
    manager->FxDone = kLinkDotFxTemplate;
    manager->notiTemplate = kLinkDotNoticeTemplate;
    // The line tests use the complement of this mask, so OBSTACLE and the THINGS layer of kept
    // lines stop a line. DOT is left out because dots are looked up separately through dotLayer.
    manager->noStopDrawingLayers =
        Bit(PhysicsLayer::CURRENT_DRAWING) | Bit(PhysicsLayer::DOT) | Bit(PhysicsLayer::SPENT_DRAWING);
    manager->dotLayer = Bit(PhysicsLayer::DOT);
    manager->soundAll = kit.soundAll;
    engine::Ref<LinkDotGameplayController> owner(&game);
    manager->turnOffTut = [owner] {
        if (owner) owner->TurnOffTut();
    };
}

// Builds the hand with its start mark on the first dot of the first level and its target on the
// second. Their kinds aren't compared, so these two must be authored as partners. With fewer than
// two dots there, the marks go to (0, 3) and (0, -3).
void BuildTutorial(const SceneKit& kit, LinkDotGameplayController& game) {
    const LinkDotData& data = Data();
    engine::GameObject* root = engine::GameObject::Create("objTut", kit.world);
    root->SetActive(false);
    Vector2 from{0, 3}, to{0, -3};
    if (!data.levels.empty() && data.levels[0].dots.size() >= 2) {
        from = data.levels[0].dots[0].at;
        to = data.levels[0].dots[1].at;
    }
    auto* tut = root->AddComponent<Tut>();
    tut->_start = Mark("start", root->transform(), from);
    tut->_target = Mark("target", root->transform(), to);
    tut->_offSet = kHandOffset;
    engine::GameObject* hand = engine::GameObject::Create("hand", root->transform());
    Shape("Palm", hand->transform(), SpriteShape::RoundedRectangle, {0.7f, 0.8f}, kHand, {0.05f, -0.45f, 0},
          70);
    Shape("Finger", hand->transform(), SpriteShape::RoundedRectangle, {0.26f, 0.75f}, kHand,
          {-0.2f, 0.15f, 0}, 71);
    Shape("Nail", hand->transform(), SpriteShape::RoundedRectangle, {0.18f, 0.18f}, {1, 0.95f, 0.92f, 1},
          {-0.2f, 0.42f, 0}, 72);
    tut->_hand = hand->transform();
    game.objTut = root;
}

void BuildPanel(const SceneKit& kit, LinkDotGameplayController& game) {
    const LinkDotData& data = Data();
    engine::GameObject* panelObject = UiBuild::Stretched("UIConnectDot", kit.canvas);
    auto* panel = panelObject->AddComponent<UIConnectDot>();
    Transform* p = panelObject->transform();
    panel->btnRetry = UiBuild::LabelledButton(
        "btnRetry", p,
        {.caption = "Retry", .anchor = {0.14f, 0.79f}, .size = {230, 110}, .clickSound = false});
    panel->btnHint = UiBuild::LabelledButton("btnHint", p,
                                             {.caption = "Hint",
                                              .anchor = {0.86f, 0.79f},
                                              .size = {230, 110},
                                              .color = Theme::kMint,
                                              .clickSound = false});
    Transform* hint = panel->btnHint->transform();
    // On the button's top left corner, clear of the HUD's next-game tile above it.
    panel->objFree =
        UiBuild::Pill("objFree", hint, {.text = "FREE", .anchor = {-0.05f, 0.95f}, .size = {130, 52}})
            ->gameObject();
    // Takes the same spot as the FREE pill, so just one of the two should be active at a time.
    panel->objVideo =
        UiBuild::Pill("objVideo", hint,
                      {.text = "AD", .anchor = {-0.05f, 0.95f}, .size = {96, 52}, .color = Theme::kAccent})
            ->gameObject();
    // The hint panel: the solution's strokes over the board and the button that puts them away.
    engine::GameObject* objHint =
        UiBuild::Placed("objHint", p, {.anchor = {0.5f, 0.79f}, .size = {260, 110}});
    panel->btnCloseHint = UiBuild::LabelledButton(
        "btnCloseHint", objHint->transform(),
        {.caption = "Close hint", .size = {260, 100}, .color = Theme::kCaptionDark, .clickSound = false});
    panel->objHint = objHint;
    // Lives in the world, not on the canvas, so the strokes lie in board coordinates and
    // LinkDotBoardFit can shrink them with the level.
    engine::GameObject* picture = engine::GameObject::Create("imgHint", kit.world);
    panel->imgHint = picture->transform();
    // One entry for each level, so a level's index finds its picture; a level without a hint keeps
    // an empty entry.
    panel->spriteHint.resize(data.levels.size());
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const LinkDotLevelData& level = data.levels[i];
        if (!level.hint) continue;
        LinkDotHintPicture& hintPicture = panel->spriteHint[i];
        hintPicture.strokes = level.solution;
        for (const auto& stroke : level.solution) {
            // A stroke takes the colour of the dot it starts on, matched within 0.01: a stroke
            // from (1, 2) finds a dot at (1.005, 2). If several dots match, the last one counts.
            TypeDot kind = TypeDot::NONE;
            for (const LinkDotDotData& dot : level.dots)
                if (!stroke.empty() && engine::Vector2::Distance(dot.at, stroke.front()) < 0.01f)
                    kind = dot.kind;
            const LinkDotModel* model = data.kinds.GetLinkDot(kind);
            // Pushed for each stroke, matched or not, so colors and strokes share their indices; a
            // kind missing from the table gives white.
            hintPicture.colors.push_back(model ? model->ColorLink : Color::white());
        }
    }
    game.uIConnectDot = panel;
}

void BuildLinkDotScene() {
    const LinkDotData& data = Data();
    SceneKit kit = BuildSceneKit(
        {.rootName = SceneKeyOf(kLevel),
         .backdrop = {0.55f, 0.78f, 0.86f, 1},
         .clips = data.clips,
         .instruction = "Draw a line from each dot to its twin!",
         .counts = false,
         .cameraSize = LinkDotGameplayController::kCameraSize,
         .settings = {
             .targetFrameRate = 300,
             .collisionPairs = {{PhysicsLayer::SPENT_DRAWING, PhysicsLayer::OBSTACLE, true}},
             .physicsLayers = {PhysicsLayer::CURRENT_DRAWING, PhysicsLayer::THINGS, PhysicsLayer::DOT,
                               PhysicsLayer::OBSTACLE, PhysicsLayer::SPENT_DRAWING}}});
    // The board's own -0.2 offset sits below this holder, whose position LinkDotBoardFit
    // overwrites.
    engine::GameObject* boardHolder = engine::GameObject::Create("BoardHolder", kit.world);
    engine::SpriteRenderer* board = Shape("Board", boardHolder->transform(), SpriteShape::RoundedRectangle,
                                          {10.4f, 11.8f}, kBoard, {0, -0.2f, 0}, kBoardOrder);
    board->cornerRadius = 0.5f;

    // The controller comes first because the builders below hang their objects on it.
    // BuildTutorial must set objTut and BuildPanel uIConnectDot before the board fit reads both.
    auto* game = kit.root->AddComponent<LinkDotGameplayController>();
    // Same order and indices as in RegisterLinkDotScenes, so entry i names the template built from
    // level i.
    for (size_t i = 0; i < data.levels.size(); ++i)
        game->levelNew.push_back(LinkDotLevelTemplate(static_cast<int>(i)));
    game->soundAll = kit.soundAll;
    game->missionTime = kit.screens.missionTime;
    game->uIGameWin = kit.screens.uIGameWin;
    game->uIGameLose = kit.screens.uIGameLose;
    game->uILoseNormal = kit.screens.uILoseNormal;
    if (kit.screens.missionTime) kit.screens.missionTime->numTime = data.numTime;
    BuildDrawingLayer(kit, *game);
    BuildTutorial(kit, *game);
    BuildPanel(kit, *game);
    auto* fit = kit.root->AddComponent<LinkDotBoardFit>();
    fit->fitted = {boardHolder->transform(), game->objTut->transform(),
                   engine::Ref<Transform>(game->uIConnectDot->imgHint)};
}
}  // namespace

// Must run before the scene is loaded or a level is copied. The data is needed here already, for
// the number of levels, and the level lambdas capture their index by value, as they may run after
// the loop has ended.
void RegisterLinkDotScenes() {
    const LinkDotData& data = Data();
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::Templates::Register(LinkDotLevelTemplate(index),
                                    [index](engine::GameObject& root) { BuildLevel(root, index); });
    }
    engine::Templates::Register(kLinkDotLineTemplate, [](engine::GameObject& root) {
        root.name = "Line";
        Ornithal::BuildDrawingTemplate(root, Data().lineWidth);
    });
    engine::Templates::Register(kLinkDotFxTemplate, BuildFx);
    engine::Templates::Register(kLinkDotNoticeTemplate, BuildNotice);
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildLinkDotScene(); });
}
