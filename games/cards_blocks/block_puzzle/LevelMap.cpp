/*
 * Assembles the level map in code: a drum of hexagonal level buttons with its own camera and
 * light, a canvas of controls, and the start popup's template. BuildLevelMap makes the tree under
 * the scene's root and leaves it inactive; MapBoard::ShowMap then opens and closes it by switching
 * that root. Each switch runs MapCover, which trades the play field's canvas and the core bar for
 * the map and back. The band, the button angles and the order of the button list must agree, since
 * MapBoard picks out levels by position and by index.
 */
#include "games/cards_blocks/block_puzzle/LevelMap.h"

#include <cmath>

#include "core/game_manager/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleHud.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleWidgets.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/LevelButton.h"
#include "games/cards_blocks/block_puzzle/MapBoard.h"
#include "games/cards_blocks/block_puzzle/MapDecor.h"
#include "games/cards_blocks/block_puzzle/MenuScene.h"
#include "games/cards_blocks/block_puzzle/Popup.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "games/cards_blocks/block_puzzle/StartLevelPopup.h"
#include "platform/store/Store.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

using block_puzzle_ui::ButtonOn;
using block_puzzle_ui::Label;
using block_puzzle_ui::Panel;
using block_puzzle_ui::Ui;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kSky{0.1f, 0.13f, 0.3f, 1};
const Color kDrumColour{0.2f, 0.26f, 0.5f, 1};
const Color kDrumStripe{0.24f, 0.31f, 0.58f, 1};
const Color kPlayed{0.3f, 0.72f, 0.42f, 1};
const Color kNext{1, 0.75f, 0.2f, 1};
const Color kLocked{0.38f, 0.4f, 0.5f, 1};
const Color kGlow{1, 0.92f, 0.55f, 0.45f};
const Color kGold{1, 0.78f, 0.25f, 1};
// Neighbouring buttons stand about 2.09 apart (2 * 10 * sin 6 degrees), so a side of 1.5 leaves a
// gap between them. A larger side or a smaller step or radius can make them overlap.
constexpr float kButtonSide = 1.5f;
constexpr float kDrumWidth = 4;
constexpr int kMapSortingOrder = 5;
constexpr int kPopupSortingOrder = 6;  // over the map's own controls

// Null when the game manager, its controller or the bar is absent, so callers check the result
// before using it.
UIInGameNormal* CoreBar() {
    GameManager* core = GameManager::Instance.get();
    return core && core->uiController ? core->uiController->UIInGameNormal.get() : nullptr;
}

// A flat polygon of `corners` points round a centre in the x-y plane, facing -z.
void Disc(engine::MeshRenderer& mesh, float radius, int corners, float rotationDegrees, float z) {
    // Indices start from the vertices already in the mesh, so a disc can be added to a mesh that
    // isn't empty.
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({0, 0, z});
    for (int k = 0; k < corners; ++k) {
        const float a = (rotationDegrees + 360.0f * static_cast<float>(k) / static_cast<float>(corners)) *
                        3.14159265f / 180;
        mesh.vertices.push_back({radius * std::cos(a), radius * std::sin(a), z});
    }
    // A fan of triangles from the centre. The next corner comes before the current one, which
    // winds each triangle clockwise as seen from -z. The modulo closes the shape: with 6 corners,
    // k = 5 joins the last corner to corner 0.
    for (int k = 0; k < corners; ++k) {
        mesh.triangles.push_back(centre);
        mesh.triangles.push_back(centre + 1 + (k + 1) % corners);
        mesh.triangles.push_back(centre + 1 + k);
    }
}

// The drum's band: one quad per button step, alternating shades, just inside the buttons.
void Band(engine::MeshRenderer& mesh) {
    // 360 / 12 gives 30 quads, the same as kButtons. The step has to divide 360 evenly, or the
    // cast drops the remainder and leaves a gap in the band; an even number of quads also keeps
    // the two shades alternating across the join.
    const int steps = static_cast<int>(360 / level_map::kStepDegrees);
    const float r = level_map::kDrumRadius - 0.05f;
    for (int i = 0; i < steps; ++i) {
        // The half step back centres each quad on a button's angle: quad 0 runs from -6 to 6
        // degrees, behind the button that faces the camera at rest.
        const float a0 = (static_cast<float>(i) - 0.5f) * level_map::kStepDegrees * 3.14159265f / 180;
        const float a1 = a0 + level_map::kStepDegrees * 3.14159265f / 180;
        const int base = static_cast<int>(mesh.vertices.size());
        // Adds the corners as left and right at a0, then left and right at a1; the triangle
        // indices below depend on this order.
        for (float a : {a0, a1})
            for (float x : {-kDrumWidth / 2, kDrumWidth / 2})
                mesh.vertices.push_back({x, r * std::sin(a), -r * std::cos(a)});
        const Color shade = i % 2 == 0 ? kDrumColour : kDrumStripe;
        // Quads don't share vertices, so each keeps one flat shade with a hard edge to the next.
        for (int k = 0; k < 4; ++k) mesh.colors.push_back(shade);
        // Wound to face outwards: the band's far side is culled, its near side lit.
        for (int t : {0, 3, 1, 0, 2, 3}) mesh.triangles.push_back(base + t);
    }
}

// Makes one level button at its place on the ring. Its level number isn't set here: MapBoard hands
// out the levels and can change them as the drum turns.
LevelButton* Button(engine::Transform* drum, int index) {
    // Button 2 gets no turn and faces the camera. Button 3 is turned by 12 degrees and sits
    // higher, at y = 10 * sin 12, about 2.08; button 0 is turned by -24 degrees and sits about
    // 4.07 below the middle.
    const engine::Quaternion turn = engine::Quaternion::Euler(
        level_map::kStepDegrees * static_cast<float>(index - level_map::kFirstOnScreen), 0, 0);
    GameObject* object = GameObject::Create("Level-" + std::to_string(index), drum);
    // The same turn places and orients the button, so its local -z points straight out of the
    // drum. LevelButton::LateUpdate relies on this to tell whether it faces the camera.
    object->transform()->SetLocalPosition(turn * Vector3{0, 0, -level_map::kDrumRadius});
    object->transform()->SetLocalRotation(turn);
    auto* button = object->AddComponent<LevelButton>();
    auto* mesh = object->AddComponent<engine::MeshRenderer>();
    // The disc stands 0.1 out from the button's origin, between the halo at 0.05 and the number at
    // 0.15. The gaps keep the three from sharing a depth, as the map's camera uses a depth buffer.
    Disc(*mesh, kButtonSide / 2, 6, 90, -0.1f);
    mesh->material().name = "LevelButton";  // one-sided: turned away, the disc is culled
    mesh->sortingOrder = 2;
    button->meshRenderer = mesh;
    // Indexed by TypeLevel's value, so the order has to stay Unlocked, Avalable, Lock.
    button->Datas = {kPlayed, kNext, kLocked};
    auto* box = object->AddComponent<engine::BoxCollider3D>();
    // Half the depth, 0.2, stands out beyond the drum's sphere collider, so a ray aimed at a
    // button meets its box first. Flush with the sphere or under it, the box would be hidden and
    // the press would find no LevelButton.
    box->size = {kButtonSide, kButtonSide, 0.4f};
    GameObject* glow = GameObject::Create("fxLight", object->transform());
    auto* halo = glow->AddComponent<engine::MeshRenderer>();
    // A radius of 1.2 against the disc's 0.75 leaves a rim of glow showing around the button.
    Disc(*halo, kButtonSide * 0.8f, 6, 90, -0.05f);
    halo->material().name = "LevelGlow";
    halo->color = kGlow;
    halo->sortingOrder = 1;
    button->fxLight = glow;
    GameObject* number = GameObject::Create("txtLevel", object->transform());
    number->transform()->SetLocalPosition({0, 0, -0.15f});
    auto* text = number->AddComponent<engine::TextMesh>();
    text->size = 0.6f;
    text->bold = true;
    text->sortingOrder = 3;
    button->txtLevel = text;
    return button;
}

// Builds the start popup on the root that the template system supplies, and fills the
// StartLevelPopup fields with the parts made here. MapBoard::ShowPlayPopup later sets the level
// and the goal on each instance.
void BuildPopupWindow(GameObject& root) {
    auto* popup = root.AddComponent<StartLevelPopup>();
    root.AddComponent<Popup>();  // its backdrop darkens the map and takes the presses meant for it
    GameObject* window = engine::ui::CreateUIObject("Canvas", root.transform());
    auto* layer = window->AddComponent<engine::Canvas>();
    // Gives the window a sorting order of its own; 6 puts it above the map's canvas at 5, whose
    // Continue and back buttons would otherwise compete with it.
    layer->overrideSorting = true;
    layer->sortingOrder = kPopupSortingOrder;
    engine::ui::GetRectTransform(window)->SetSizeDelta({1080, 1920});  // the whole screen
    GameObject* box = Ui("Box", window->transform(), {0, 0}, {820, 900});
    Panel(box, {0.2f, 0.24f, 0.45f, 1}, true)->shape = engine::Image::Shape::RoundedRectangle;
    popup->txtLevel = Label("txtLevel", box->transform(), {0, 340}, 84, "LEVEL 1");
    popup->txtLevel->color = kGold;
    for (int i = 0; i < 3; ++i) {
        GameObject* star =
            Ui("Star-" + std::to_string(i), box->transform(), {(i - 1) * 130.0f, 220}, {100, 100});
        Panel(star, kGold, false)->shape = engine::Image::Shape::Circle;
        popup->starObjects.emplace_back(star);
    }
    Label("Goal", box->transform(), {0, 110}, 44, "GOAL")->color = {0.75f, 0.8f, 0.95f, 1};
    GameObject* blocks = Ui("infoxBox", box->transform(), {0, 0}, {700, 140});
    popup->infoxBox = blocks;
    // Icons and counts are added in step, so index i in both lists means the same slot. The offset
    // of 1.5 centres a row of four: x = -255, -85, 85 and 255.
    for (int i = 0; i < block_puzzle_hud::kGoalSlots; ++i) {
        GameObject* slot = Ui("Slot-" + std::to_string(i), blocks->transform(),
                              {(static_cast<float>(i) - 1.5f) * 170, 0}, {160, 120});
        GameObject* icon = Ui("Icon", slot->transform(), {-35, 0}, {72, 72});
        popup->iconTargets.emplace_back(icon->AddComponent<SpriteLayer>());
        popup->txtNumberTarget.emplace_back(Label("Count", slot->transform(), {45, 0}, 48, ""));
    }
    // Takes the same middle of the box as infoxBox, so the two would overlap if both were shown.
    GameObject* score = Ui("targetScore", box->transform(), {0, 0}, {600, 120});
    popup->targetScore = score;
    popup->txtTargetScore = Label("txtTargetScore", score->transform(), {0, 0}, 64, "");
    popup->txtTargetScore->color = kGold;
    popup->btnPlay = ButtonOn("btnPlay", box->transform(), {0, -200}, "Play", {0.25f, 0.7f, 0.35f, 1});
    popup->btnClose =
        ButtonOn("btnClose", box->transform(), {0, -360}, "Close", {0.5f, 0.5f, 0.56f, 1}, {360, 110});
}

}  // namespace

void MapCover::OnEnable() {
    if (covered) covered->SetEnabled(false);
    UIInGameNormal* bar = CoreBar();
    // Remembers whether the bar was on before hiding it, so that closing the map doesn't bring up
    // a bar that was already hidden.
    hudWasShown_ = bar && bar->gameObject()->activeSelf();
    if (hudWasShown_) bar->gameObject()->SetActive(false);
}

// Undoes OnEnable. The bar is looked up again because it may have gone while the map was open.
void MapCover::OnDisable() {
    if (covered) covered->SetEnabled(true);
    if (UIInGameNormal* bar = CoreBar(); bar && hudWasShown_) bar->gameObject()->SetActive(true);
    // Cleared so that an old value can't turn the bar on at a later close.
    hudWasShown_ = false;
}

void RegisterStartLevelPopupTemplate() {
    const std::string name = StackManager::kWindowTemplateFolder + MapBoard::kPopupTemplate;
    // Makes repeated calls harmless: building the map again keeps the template registered first.
    if (engine::Templates::Has(name)) return;
    engine::Templates::Register(name, BuildPopupWindow);
}

MapBoard* BuildLevelMap(BlockPuzzleBoard& scene) {
    RegisterStartLevelPopupTemplate();
    engine::BuildScope scope;
    GameObject* root = GameObject::Create("LevelMap", scene.root->transform());
    auto* cover = root->AddComponent<MapCover>();
    cover->covered = scene.canvas;

    GameObject* eye = GameObject::Create("MapCamera", root->transform());
    // z = -10 - 12 = -22, which is 12 in front of the drum's nearest point.
    eye->transform()->SetPosition({0, 0, -level_map::kDrumRadius - level_map::kCameraDistance});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->projection = engine::CameraProjection::Perspective;
    // Wide enough that the run on screen, the highest level at its foot, stands clear above Continue
    // and the banner below it, while every button of the run stays within a tap's reach.
    camera->fieldOfView = level_map::kFieldOfView;
    camera->depth = 1;
    camera->backgroundColor = kSky;
    // The drum, its buttons and their numbers in one depth order: what turns away goes behind it.
    camera->depthBuffer = true;
    GameObject* sun = GameObject::Create("MapLight", root->transform());
    // From over the player's shoulder, a little below: the levels at hand, low on the drum, are lit
    // most; the far ones darken as they turn away.
    sun->transform()->SetRotation(engine::Quaternion::Euler(-12, 15, 0));
    sun->AddComponent<engine::Light>()->intensity = 0.7f;

    GameObject* drum = GameObject::Create("Drum", root->transform());
    // The body is there for the spin: without gravity the drum stays in place, and the angular
    // damping slows it after the fling that MapBoard::Spin gives on release.
    auto* body = drum->AddComponent<engine::RigidBody3D>();
    body->useGravity = false;
    body->inertia = 15;
    body->angularDamping = 1.5f;
    // A ray that passes between the near buttons ends on this sphere, which has no LevelButton,
    // rather than reaching a button on the far side.
    drum->AddComponent<engine::SphereCollider3D>()->radius = level_map::kDrumRadius;
    auto* decor = drum->AddComponent<DecorMap>();
    decor->dataMaps = {{kSky}};
    auto* band = drum->AddComponent<engine::MeshRenderer>();
    Band(*band);
    band->material().name = "Drum";
    auto* map = drum->AddComponent<MapBoard>();
    map->camera = camera;
    map->rb = body;
    map->decorMap = decor;
    map->shapeThemeData = scene.spawner->shapeThemeData;
    map->dataLevels = scene.progress->dataLevels;
    // The list has to be in ring order, since MapBoard treats neighbouring entries as neighbouring
    // levels and wraps from the last to the first. 30 buttons at 12 degrees close the circle
    // exactly.
    for (int i = 0; i < level_map::kButtons; ++i)
        map->LevelButtons.emplace_back(Button(drum->transform(), i));

    GameObject* canvasObject = engine::ui::CreateUIObject("MapCanvas", root->transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kMapSortingOrder;
    // Start popups are created under this transform, so they are hidden together with the map.
    map->canvas = canvasObject->transform();
    GameObject* caption = Ui("Top", canvasObject->transform(), {0, 840}, {520, 130});
    Panel(caption, {0.06f, 0.08f, 0.2f, 0.85f}, false)->shape = engine::Image::Shape::RoundedRectangle;
    map->txtMaxLevel = Label("txtMaxLevel", caption->transform(), {0, 0}, 72, "LEVEL 1");
    map->txtMaxLevel->color = kGold;
    engine::Button* back =
        ButtonOn("btnBack", canvasObject->transform(), {-430, 840}, "<", {0.3f, 0.36f, 0.62f, 1}, {120, 100});
    map->btnContinue =
        ButtonOn("btnContinue", canvasObject->transform(), {0, -620}, "Continue", {0.25f, 0.7f, 0.35f, 1});

    // The listeners below keep Refs instead of raw pointers, so each can check that the map or the
    // chooser still exists when it is called.
    engine::Ref<MapBoard> mapRef(map);
    engine::Ref<DEzuzeChoseMode> chooser(scene.chooser);
    back->onClick.AddListener(map, [mapRef] {
        if (!mapRef) return;
        mapRef->OnBackButtonPressed();
        mapRef->ShowMap(false);
    });
    // A level chosen on the map starts as the chooser's level mode starts the current level.
    auto start = [mapRef, chooser](int /*level*/) {
        if (mapRef) {
            if (mapRef->openPopup) mapRef->openPopup->Show(false);
            // The map closes before the level starts, so MapCover has already put back the play
            // field's canvas and, if it was showing, the core bar.
            mapRef->ShowMap(false);
        }
        if (chooser) chooser->EnterChallengeMode();
    };
    map->startLevel = start;
    // The scene's info: its two modes and where its review goes (the store page of this app).
    auto* info = scene.root->AddComponent<GameInfo>();
    info->gameModesInfo = {{"Endless", GameMode::CLASSIC, 0, true}, {"Levels", GameMode::ADVANCE, 1, true}};
    info->ReviewURL_Google = info->ReviewURL_iOS =
        platform::Store::StorePageUrl(platform::StoreLinks::AppId());
    // Inactive from the end of the build; the first ShowMap(true) switches on the whole tree.
    root->SetActive(false);

    // Placed on the chooser, outside the map's root, so that it can be pressed while the map is
    // inactive.
    engine::Button* open =
        ButtonOn("mapBtn", scene.chooser->transform(), {0, -320}, "Level map", {0.55f, 0.4f, 0.85f, 1});
    open->onClick.AddListener(scene.chooser, [mapRef] {
        if (mapRef) mapRef->ShowMap(true);
    });
    // A level's windows go back to the map, over the chooser the map's levels start from.
    MenuScene::openLevelMap = [mapRef] {
        // The handler is static and can outlive this scene, so the controller is looked up at each
        // call and the map is checked through its Ref.
        if (GameController* controller = GameController::Instance.get()) controller->ShowChooseMode();
        if (mapRef) mapRef->ShowMap(true);
    };
    return map;
}
