/*
 * Puts the whole toilet picking scene together and registers it under its level's key.
 * BuildToiletPickingScene takes the shared kit, has the board build the play field, then adds the
 * HUD, boosters, tutorials, start panel and revive screen and hangs them on the level manager. The
 * build order matters on the canvas, where later siblings lie on top and take the taps first.
 * Arrows, the plunger and the bursts are templates, registered beforehand and passed to the
 * boosters by name.
 */
#include "games/puzzles/toilet_picking/ToiletPickingScenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "core/helpers/InputHandler.h"
#include "core/helpers/PavlekStringHelper.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "games/common/LevelTimer.h"
#include "games/common/Shapes.h"
#include "games/common/UiRevive.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletBoosters.h"
#include "games/puzzles/toilet_picking/ToiletData.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPickingBoard.h"
#include "games/puzzles/toilet_picking/ToiletRoundUi.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"

namespace toilet_picking {
namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using minigame::Shape;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_TOILET_PICKING;
// These names are both the keys in RegisterRoundTemplates and the prefab values in BuildBoosters,
// so they are written once here.
constexpr const char* kArrow = "LVL_TOILET_PICKING/Arrow";
constexpr const char* kPlunger = "LVL_TOILET_PICKING/Plunger";
constexpr const char* kSplash = "LVL_TOILET_PICKING/Splash";
constexpr const char* kBlink = "LVL_TOILET_PICKING/Blink";
constexpr const char* kDisappear = "LVL_TOILET_PICKING/Disappear";
constexpr const char* kReviveName = "toilet_picking";
// Above everything on the board, whose thought bubbles end at 43. The tutorial's arrow and hand go
// up to 66.
constexpr int kFxOrder = 60;
constexpr Color kArrowRed{0.95f, 0.25f, 0.2f, 1};
constexpr Color kStick{0.6f, 0.4f, 0.22f, 1};
constexpr Color kCup{0.85f, 0.15f, 0.2f, 1};
constexpr Color kSplashBlue{0.45f, 0.78f, 1.f, 0.9f};
constexpr Color kBlinkGlow{1.f, 0.97f, 0.6f, 0.85f};
constexpr Color kPuff{0.92f, 0.92f, 0.98f, 0.9f};
constexpr Color kHandSkin{1.f, 0.84f, 0.7f, 1};
constexpr Color kPanelSky{0.2f, 0.45f, 0.7f, 1};

// An arrow pointing down at what the booster takes, bobbing.
void BuildArrow(engine::GameObject& root) {
    Shape("Shaft", root.transform(), SpriteShape::RoundedRectangle, {0.3f, 0.7f}, kArrowRed, {0, 0.35f, 0},
          kFxOrder);
    // The tip is at y -0.5, so the arrow points at a spot half a unit below its origin.
    minigame::Polygon("Head", root.transform(), {{-0.45f, 0.05f}, {0.45f, 0.05f}, {0, -0.5f}}, kArrowRed, {},
                      kFxOrder);
    minigame::AddPulse(&root, 1.12f, 0.4f);
}

// The origin lies just under the cup, whose lower edge is at about 0.08, so placing the plunger on
// a point sets the cup there with the stick rising above it.
void BuildPlunger(engine::GameObject& root) {
    Shape("Stick", root.transform(), SpriteShape::RoundedRectangle, {0.18f, 1.6f}, kStick, {0, 1.2f, 0},
          kFxOrder);
    Shape("Cup", root.transform(), SpriteShape::Circle, {0.9f, 0.55f}, kCup, {0, 0.35f, 0}, kFxOrder + 1);
    minigame::AddPulse(&root, 0.85f, 0.25f);
}

// Shared by the splash, blink and disappear effects, which differ in colour and in the lifetime
// given to PooledEffect.
void BuildBurst(engine::GameObject& root, Color color, float lifetime) {
    minigame::Burst("Burst", root.transform(), {}, {color}, 14, 3.f, 0.25f, 0);
    root.AddComponent<PooledEffect>()->lifetime = lifetime;
}

// Builds a hidden tutorial whose arrow and hand start at one point and lead to another. Both
// points are used as positions under the world object, as the tutorial's root has no offset of its
// own.
ToiletTutorial* BuildTutorial(const std::string& name, Transform* world, Vector3 from, Vector3 to) {
    engine::GameObject* root = engine::GameObject::Create(name, world);
    auto* tutorial = root->AddComponent<ToiletTutorial>();
    // The arrow from the guest to the toilet: a shaft that grows from its start, and a head.
    Transform* arrow = minigame::Mark("Arrow", root->transform(), from);
    // The arrow is built flat along its own x axis and then turned. A way of (3, 4) gives length 5
    // and an angle of about 53 degrees; 57.2958 converts radians to degrees.
    const Vector3 way = to - from;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    const float angle = std::atan2(way.y, way.x) * 57.2958f;
    arrow->SetLocalEulerAngles({0, 0, angle});
    Transform* fill = minigame::Mark("Fill", arrow, {});
    // Centred at half its length, so the shaft's left end sits on the fill's origin. Scaling the
    // fill in x then stretches the arrow from the guest outwards instead of from the middle.
    tutorial->imgArrow = Shape("Shaft", fill, SpriteShape::RoundedRectangle, {length, 0.22f}, {1, 1, 1, 1},
                               {length / 2, 0, 0}, kFxOrder + 3);
    // The head overlaps the shaft by 0.1 so that no gap shows, and its tip ends 0.45 past the
    // target point.
    minigame::Polygon("Head", fill, {{length - 0.1f, 0.35f}, {length - 0.1f, -0.35f}, {length + 0.45f, 0}},
                      {1, 1, 1, 1}, {}, kFxOrder + 3);
    tutorial->arrowFill = fill;
    // The hand, its fingertip at its origin.
    engine::GameObject* hand = engine::GameObject::Create("Hand", root->transform());
    hand->transform()->SetLocalPosition(from);
    tutorial->imgHand = Shape("Palm", hand->transform(), SpriteShape::RoundedRectangle, {0.7f, 0.8f},
                              kHandSkin, {0.2f, -0.75f, 0}, kFxOrder + 5);
    Shape("Finger", hand->transform(), SpriteShape::RoundedRectangle, {0.26f, 0.75f}, kHandSkin,
          {-0.05f, -0.2f, 0}, kFxOrder + 6);
    tutorial->targetHandPos = to;
    root->SetActive(false);
    return tutorial;
}

// The waiting room's first place and the toilet of `column` of a one-row level of `columns`.
void TutorialWay(const WaitingRoom& room, int columns, int column, Vector3& from, Vector3& to) {
    // The start is a world position while the target is worked out from row and column values, so
    // the two match as long as the world object stands unscaled at the origin. An empty room gives
    // the origin as the start.
    from = room.arrSlots.empty() ? Vector3{} : room.arrSlots.front()->slotPos->position();
    const std::vector<float> xs = LevelSpawner::ToiletOffsets(columns, ToiletGeneralData().distanceBtwToilet);
    // The column counts from 0, and one past the end falls back to x 0. The height is the middle
    // row's, 3.0, which is the row this way assumes for a one-row level.
    to = {column < static_cast<int>(xs.size()) ? xs[static_cast<size_t>(column)] : 0.f, kRowY[1], 0};
}

// Makes a booster button with an "AD" badge on its upper right corner. The name matters, since
// BuildBoosters looks the button up by it.
engine::Button* BoosterButton(const std::string& name, Transform* parent, const std::string& caption,
                              Vector2 anchor, Color color) {
    engine::Button* button = UiBuild::LabelledButton(
        name, parent,
        {.caption = caption, .anchor = anchor, .size = {290, 110}, .color = color, .clickSound = false});
    UiBuild::Pill("imgVideo", button->transform(),
                  {.text = "AD",
                   .anchor = {0.92f, 0.92f},
                   .size = {90, 50},
                   .color = Theme::kVideoButton,
                   .fontSize = Theme::TextSize::kBadgeSmall});
    return button;
}

ToiletPicking::UiIngame* BuildHud(Transform* canvas) {
    engine::GameObject* root = UiBuild::Stretched("UiIngame", canvas);
    auto* hud = root->AddComponent<ToiletPicking::UiIngame>();
    hud->btnBack = UiBuild::RoundButton(
        "btnBack", root->transform(),
        {.glyph = "<", .anchor = {0.9f, 0.96f}, .diameter = 110, .color = Theme::kDarkButton});
    hud->txtLevel = UiBuild::Label("txtLevel", root->transform(),
                                   {.text = "LEVEL 1",
                                    .anchor = {0.5f, 0.962f},
                                    .size = {460, 90},
                                    .fontSize = Theme::TextSize::kTitle,
                                    .color = Theme::kInk,
                                    .bold = true});
    engine::Image* timer = UiBuild::Pill("timerHolder", root->transform(),
                                         {.text = "02:00",
                                          .anchor = {0.5f, 0.912f},
                                          .size = {260, 80},
                                          .color = Theme::kCaptionDark,
                                          .fontSize = Theme::TextSize::kLine});
    hud->timerHolder = timer->gameObject();
    // The pill returns its background image, and its caption is a child named Text. The timer
    // needs that text component, and the lookup has no fallback if the child is absent.
    hud->txtTimer =
        timer->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    // The buttons sit at a quarter and three quarters of the bar's 620, so their centres are 310
    // apart and, at 290 wide, they leave a gap of 20. A narrower bar would push them together.
    engine::GameObject* bar =
        UiBuild::Placed("boosterHolder", root->transform(), {.anchor = {0.478f, 0.855f}, .size = {620, 120}});
    hud->boosterHolder = bar;
    // Between the normal HUD's heart and its next-game tile, above the top row of toilets.
    BoosterButton("btnPlung", bar->transform(), "Repair", {0.25f, 0.5f}, Theme::kAccent);
    BoosterButton("btnRemove", bar->transform(), "Remove", {0.75f, 0.5f}, Theme::kMint);
    root->SetActive(false);
    return hud;
}

ToiletPicking::UiLobby* BuildStartPanel(Transform* canvas) {
    engine::GameObject* root = UiBuild::Stretched("UiLobby", canvas);
    UiBuild::Backdrop("Shade", root->transform(), Theme::kPopupShade);
    auto* lobby = root->AddComponent<ToiletPicking::UiLobby>();
    engine::Image* card = UiBuild::Panel(
        "Card", root->transform(), {.anchor = {0.5f, 0.5f}, .size = {860, 900}, .color = Theme::kPanel});
    Transform* c = card->transform();
    UiBuild::Label("txtTitle", c,
                   {.text = "SEAT THE GUESTS",
                    .anchor = {0.5f, 0.87f},
                    .size = {780, 120},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = kPanelSky,
                    .bold = true});
    UiBuild::Label("txtRule", c,
                   {.text = "Drag every guest onto a toilet with nobody right beside it.",
                    .anchor = {0.5f, 0.62f},
                    .size = {740, 220},
                    .fontSize = Theme::TextSize::kRow});
    // The saved level counts from 0 and the caption from 1, so 4 shows as LEVEL 5. A negative
    // value is raised to 0 first and shows as LEVEL 1. The text is set once, when the panel is
    // built.
    UiBuild::Label(
        "txtLevel", c,
        {.text = "LEVEL " +
                 std::to_string(std::max(0, PavlekDataManager::GetLevel(ToiletLevelManager::kGameName)) + 1),
         .anchor = {0.5f, 0.4f},
         .size = {600, 100},
         .fontSize = Theme::TextSize::kLine,
         .color = Theme::kInk,
         .bold = true});
    lobby->btnPlay = UiBuild::LabelledButton(
        "btnPlay", c,
        {.caption = "PLAY", .anchor = {0.5f, 0.17f}, .size = {520, 160}, .color = Theme::kMint});
    root->SetActive(false);
    return lobby;
}

// Makes the two boosters, each with a touch area of its own, and pairs them with their HUD
// buttons. The HUD has to exist by now, because the buttons are found in its booster bar.
BoosterController* BuildBoosters(Transform* world, Transform* canvas, ToiletPicking::UiIngame& hud) {
    engine::GameObject* object = engine::GameObject::Create("BoosterController", world);
    auto* controller = object->AddComponent<BoosterController>();
    auto* plung = object->AddComponent<PlungBooster>();
    plung->inputHandler = InputHandler::CreateTouchArea("PlungInput", canvas);
    // Starts switched off, as does the remove booster's area below; left on, they would lie over
    // the game's own touch area and take the drags meant for guests.
    plung->inputHandler->Toggle(false);
    plung->plungPrefab = kPlunger;
    plung->arrowPrefab = kArrow;
    plung->splashPrefab = kSplash;
    plung->blinkPrefab = kBlink;
    auto* remove = object->AddComponent<RemoveBooster>();
    remove->inputHandler = InputHandler::CreateTouchArea("RemoveInput", canvas);
    remove->inputHandler->Toggle(false);
    remove->fxDisappearPrefab = kDisappear;
    remove->arrowPrefab = kArrow;
    controller->arrBoosters = {engine::Ref<Booster>(plung), engine::Ref<Booster>(remove)};
    Transform* bar = hud.boosterHolder->transform();
    // Same order as arrBoosters, repair first and remove second, so that an index means the same
    // booster in both lists. The names must match those given in BuildHud.
    controller->arrButtons = {
        engine::Ref<engine::Button>(bar->Find("btnPlung")->gameObject()->GetComponent<engine::Button>()),
        engine::Ref<engine::Button>(bar->Find("btnRemove")->gameObject()->GetComponent<engine::Button>())};
    return controller;
}

void RegisterRoundTemplates() {
    engine::Templates::Register(kArrow, BuildArrow);
    engine::Templates::Register(kPlunger, BuildPlunger);
    engine::Templates::Register(kSplash,
                                [](engine::GameObject& root) { BuildBurst(root, kSplashBlue, 0.6f); });
    engine::Templates::Register(kBlink, [](engine::GameObject& root) { BuildBurst(root, kBlinkGlow, 0.5f); });
    engine::Templates::Register(kDisappear, [](engine::GameObject& root) { BuildBurst(root, kPuff, 0.6f); });
}
}  // namespace

// Builds the scene and returns its manager fully wired. The board comes first because the
// tutorials read its waiting room and the boosters' touch areas must lie above its own.
ToiletLevelManager* BuildToiletPickingScene(const std::string& rootName) {
    minigame::SceneKit kit = minigame::BuildSceneKit(ToiletPickingDefinition(rootName));
    engine::BuildScope scope;  // the round's pieces wake wired
    ToiletLevelManager* manager = BuildToiletPickingBoard(kit);
    // Above the game's relay and below the HUD: a booster's relay takes the taps while it waits.
    ToiletPicking::UiIngame* hud = BuildHud(kit.canvas);
    manager->boosterController = BuildBoosters(kit.world, kit.canvas, *hud);
    // The booster touch areas were added after the HUD, so it is moved back on top to keep its
    // buttons within reach. The start panel and the revive screen are built later and so cover the
    // HUD.
    hud->transform()->SetAsLastSibling();
    manager->uiIngame = hud;
    manager->levelTimer = kit.root->AddComponent<LevelTimer>();
    WaitingRoom* room = manager->levelSpawner->waitingRoom.get();
    Vector3 from, to;
    // The first tutorial leads to the first toilet of three, the second to the third of five.
    // These counts have to fit the levels the tutorials are shown in, or the arrow misses the
    // toilet.
    TutorialWay(*room, 3, 0, from, to);
    manager->firstTutorial = BuildTutorial("FirstTutorial", kit.world, from, to);
    TutorialWay(*room, 5, 2, from, to);
    manager->secondTutorial = BuildTutorial("SecondTutorial", kit.world, from, to);
    manager->uiLobby = BuildStartPanel(kit.canvas);
    manager->uiRevive = ToiletPicking::BuildUiRevive(kit.canvas, kReviveName);
    manager->uiGameWin = kit.screens.uIGameWin;
    manager->uiLoseNormal = kit.screens.uILoseNormal;
    manager->defaultCamPos = {0, 0, -10};
    // The end view is 1.2 higher than the playing view, at the same depth.
    manager->endgameCamPos = {0, 1.2f, -10};
    return manager;
}

}  // namespace toilet_picking

// Registers the templates first, so they are ready whenever the scene is loaded. The scene itself
// is only built on loading, and its root takes the same key that it is registered under.
void RegisterToiletPickingScenes() {
    toilet_picking::RegisterToiletPickingTemplates();
    toilet_picking::RegisterRoundTemplates();
    engine::SceneManager::RegisterScene(SceneKeyOf(toilet_picking::kLevel), [](engine::Scene&) {
        toilet_picking::BuildToiletPickingScene(SceneKeyOf(toilet_picking::kLevel));
    });
}
