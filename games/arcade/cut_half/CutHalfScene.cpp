// The cutting game's scenes: a chopping board with the item (halves) or a hanging butcher's slab over a
// scale (weight), the knife on its drag mover with its dashed guide, the result texts, the hint, the
// item strip (halves, normal mode), the countdown and the shared end screens.
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "core/scene_components/Movers.h"
#include "core/sound/SoundAll.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Slicer2D.h"
#include "engine/render/TextMesh.h"
#include "games/arcade/cut_half/Cut50Manager.h"
#include "games/arcade/cut_half/CutHalfData.h"
#include "games/arcade/cut_half/CutHalfScenes.h"
#include "games/arcade/cut_half/LinearController.h"
#include "games/common/PhysicsLayers.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionTime.h"

const char* const kCutHalfDataFile = "games/cut_half/cut_half.json";

// Indexes count from 0 and names from 1, so index 0 gives "LVL_CUT50_RADISH/Item_1". Registration
// and the halves scene both build their names here, which keeps them matching.
std::string CutHalfItemTemplate(int index) {
    return "LVL_CUT50_RADISH/Item_" + std::to_string(index + 1);
}

namespace {
using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr Color kBoard{0.76f, 0.56f, 0.36f, 1};
constexpr Color kBoardEdge{0.6f, 0.42f, 0.26f, 1};
constexpr Color kSteel{0.86f, 0.89f, 0.93f, 1};
constexpr Color kHandle{0.32f, 0.2f, 0.14f, 1};
constexpr Color kDash{1, 1, 1, 0.85f};
constexpr Color kInk{0.16f, 0.13f, 0.2f, 1};
// Higher orders are drawn in front: boards and scale parts use single digits, the item 10, the
// dashes 29, the knife 30 and the texts 60.
constexpr int kItemOrder = 10, kKnifeOrder = 30, kTextOrder = 60;
// A mask with one bit set, at the position of the DEFAULT layer's number; the slicer takes it as
// its sliceLayer.
constexpr int kCutLayerMask = 1 << minigame::LayerNumber(minigame::PhysicsLayer::DEFAULT);

// Loads the file on the first call and keeps the result until the program ends. References to it
// therefore stay valid, and later edits to the file are not picked up.
const CutHalfData& Data() {
    static const std::unique_ptr<const CutHalfData> data =
        std::make_unique<const CutHalfData>(LoadCutHalfData(kCutHalfDataFile));
    return *data;
}

// A cuttable item: its look, its outline as a collider, and its mass.
void BuildCuttable(engine::GameObject& object, const CutHalfItemData& item) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite->shape = engine::SpriteShape::Polygon;
    // The sprite and the collider take the same outline, so the shape the player sees is the shape
    // the knife meets.
    sprite->points = item.outline;
    sprite->color = item.color;
    sprite->size = {1, 1};
    sprite->sortingOrder = kItemOrder;
    object.AddComponent<engine::PolygonCollider2D>()->SetPoints(item.outline);
    // For the slab this is the weight in kilograms. For an item left at the default of 1, a
    // piece's mass reads directly as its share, such as 0.48 for 48 %.
    object.AddComponent<engine::Slicable2D>()->mass = item.mass;
}

engine::TextMesh* ResultText(const std::string& name, Transform* parent, Vector3 at, float size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* text = object->AddComponent<engine::TextMesh>();
    text->size = size;
    text->bold = true;
    // White is only the starting colour; the hint, the scale and the order number replace it after
    // this call.
    text->color = Color{1, 1, 1, 1};
    text->sortingOrder = kTextOrder;
    return text;
}

// A dashed guide from a to b (local to the knife holder).
engine::GameObject* Dash(Transform* holder, Vector2 a, Vector2 b) {
    // The dashes are children of one object, so switching that object off hides the whole guide.
    engine::GameObject* dash = engine::GameObject::Create("objDash", holder);
    constexpr int kDashes = 18;
    for (int i = 0; i < kDashes; ++i) {
        // Each of the 18 steps is half dash, half gap. On a guide from -5 to 5 a step is about
        // 0.56 long and a dash 0.28; the last dash ends at 17.5/18 of the way, about 4.72, so the
        // guide stops slightly short of b.
        const float t0 = static_cast<float>(i) / kDashes, t1 = (i + 0.5f) / kDashes;
        engine::GameObject* piece = engine::GameObject::Create("dash", dash->transform());
        auto* line = piece->AddComponent<engine::LineRenderer>();
        // The points are local, so the dashes travel with the knife holder instead of staying
        // where they were built.
        line->useWorldSpace = false;
        line->width = 0.09f;
        line->color = kDash;
        line->sortingOrder = kKnifeOrder - 1;
        const Vector2 p0 = a + (b - a) * t0, p1 = a + (b - a) * t1;
        line->points = {{p0.x, p0.y, 0}, {p1.x, p1.y, 0}};
    }
    return dash;
}

// The hint: a line of text and a pulsing double arrow along the knife's way.
engine::GameObject* Hint(Transform* parent, Vector3 at, bool upright, const std::string& line) {
    engine::GameObject* hint = engine::GameObject::Create("objTut", parent);
    hint->transform()->SetLocalPosition(at);
    // For a sideways knife the text sits 1.4 above the arrow.
    engine::TextMesh* text = ResultText("txtTut", hint->transform(), {0, upright ? 0 : 1.4f, 0}, 0.8f);
    text->text = line;
    text->color = kInk;
    engine::GameObject* arrows = engine::GameObject::Create("arrows", hint->transform());
    arrows->transform()->SetLocalPosition({0, upright ? 1.4f : 0, 0});
    // Half the shaft's length. The heads add 0.7, so each tip lies 2.9 from the arrow's centre.
    const float len = 2.2f;
    std::vector<Vector2> shaft = upright ? std::vector<Vector2>{{-0.12f, -len}, {0.12f, -len}, {0.12f, len}, {-0.12f, len}}
                                         : std::vector<Vector2>{{-len, -0.12f}, {len, -0.12f}, {len, 0.12f}, {-len, 0.12f}};
    minigame::Polygon("shaft", arrows->transform(), shaft, kInk, {0, 0, 0}, kTextOrder);
    for (float side : {-1.f, 1.f}) {
        std::vector<Vector2> head = upright
                                        ? std::vector<Vector2>{{-0.5f, side * len}, {0.5f, side * len}, {0, side * (len + 0.7f)}}
                                        : std::vector<Vector2>{{side * len, -0.5f}, {side * len, 0.5f}, {side * (len + 0.7f), 0}};
        // Mirroring a triangle reverses its winding, so two corners are swapped to make both heads
        // of the arrow run the same way round.
        if (side < 0) std::swap(head[0], head[1]);
        minigame::Polygon("head", arrows->transform(), head, kInk, {0, 0, 0}, kTextOrder);
    }
    // The pulse is put on the arrows alone, so the text beside them keeps its size.
    minigame::AddPulse(arrows, 1.12f, 0.6f);
    return hint;
}

// Handles into the knife's objects, which the scene builders pass on to the manager. The blade is
// separate from the point, so the chop can swing it while the point keeps marking the place of the
// cut.
struct Knife {
    Transform* holder = nullptr;
    Transform* point = nullptr;
    Transform* blade = nullptr;
    engine::GameObject* dash = nullptr;
};

// The knife over the board (halves: blade down, moving sideways) or beside the slab (weight: blade
// pointing left, moving up and down).
Knife BuildKnife(Transform* world, bool level, Vector3 at, float reach) {
    Knife knife;
    engine::GameObject* holder = engine::GameObject::Create("Knife", world);
    holder->transform()->SetLocalPosition(at);
    knife.holder = holder->transform();
    // The mark lies at the holder's origin, which is also the middle of the dashed guide, so the
    // guide passes through it.
    knife.point = minigame::Mark("pointKnife", knife.holder, {0, 0, 0});
    engine::GameObject* blade = engine::GameObject::Create("knifeBlade", knife.holder);
    knife.blade = blade->transform();
    if (level) {
        // The blade waits 0.3 beyond the guide's end: with a reach of 3.6 its tip starts at x 3.9,
        // to the right of the guide.
        blade->transform()->SetLocalPosition({reach + 0.3f, 0, 0});
        minigame::Polygon("steel", knife.blade, {{0, -0.45f}, {3.2f, -0.45f}, {3.2f, 0.35f}, {0.6f, 0.35f}}, kSteel,
                          {0, 0, 0}, kKnifeOrder);
        minigame::Shape("handle", knife.blade, engine::SpriteShape::RoundedRectangle, {1.6f, 0.7f}, kHandle,
                        {4.0f, -0.05f, 0}, kKnifeOrder);
        knife.dash = Dash(knife.holder, {-reach, 0}, {reach, 0});
    } else {
        // The upright knife follows the same rule: a reach of 5 puts the blade's tip 5.3 above the
        // holder's origin.
        blade->transform()->SetLocalPosition({0, reach + 0.3f, 0});
        minigame::Polygon("steel", knife.blade, {{-0.45f, 0.6f}, {0.35f, 0}, {0.35f, 3.2f}, {-0.45f, 3.2f}}, kSteel,
                          {0, 0, 0}, kKnifeOrder);
        minigame::Shape("handle", knife.blade, engine::SpriteShape::RoundedRectangle, {0.7f, 1.8f}, kHandle,
                        {-0.05f, 4.1f, 0}, kKnifeOrder);
        knife.dash = Dash(knife.holder, {0, -reach}, {0, reach});
    }
    return knife;
}

// Creates the cutting line and copies the authored settings into it. The controller is a member of
// the component, so it is filled through a reference; a copy would leave the component's own
// settings unchanged.
Linear::SliceController* BuildSlicer(Transform* world, const CutHalfData& data) {
    auto* slicer = engine::GameObject::Create("SliceController", world)->AddComponent<Linear::SliceController>();
    Linear::Controller& line = slicer->linear;
    line.sliceLayer = kCutLayerMask;
    line.addForce = data.linear.addForce;
    line.addForceAmount = data.linear.addForceAmount;
    line.autocomplete = data.linear.autocomplete;
    line.autocompleteDistance = data.linear.autocompleteDistance;
    line.strippedLinear = data.linear.strippedLinear;
    line.minVertexDistance = data.linear.minVertexDistance;
    slicer->visuals.color = Color{1, 0.95f, 0.4f, 0.95f};
    return slicer;
}

// Sets the manager fields that both versions share. The knife, its mover, the hint, the texts and
// the thing to cut differ, so each scene builder must set those itself.
Cut50Manager* BuildCommon(const minigame::SceneKit& kit, const CutHalfData& data, bool meat) {
    auto* manager = kit.root->AddComponent<Cut50Manager>();
    manager->isCutMeat = meat;
    manager->soundAll = kit.soundAll;
    manager->missionTime = kit.screens.missionTime;
    manager->uIGameWin = kit.screens.uIGameWin;
    manager->uIGameLose = kit.screens.uIGameLose;
    manager->uILoseNormal = kit.screens.uILoseNormal;
    manager->numTime = data.numTime;
    manager->slicer = BuildSlicer(kit.world, data);
    return manager;
}

// Builds the halves version. No item is placed here: the manager receives template names and the
// strip, while the board marks the spot where the templates put their item.
void BuildHalvesScene() {
    const CutHalfData& data = Data();
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = SceneKeyOf(LEVEL_NAME::LVL_CUT50_RADISH),
                                                      .backdrop = {0.55f, 0.78f, 0.74f, 1},
                                                      .clips = data.clips,
                                                      .instruction = "Slide the knife, let go to cut it in half!",
                                                      .counts = false});
    // Opened before the manager is added and held until the function returns, so all the wiring
    // below happens inside it.
    engine::BuildScope scope;
    Cut50Manager* manager = BuildCommon(kit, data, false);
    // The position in this list is the item's index, so the order in the data file is the level
    // order.
    for (size_t i = 0; i < data.items.size(); ++i) manager->objCutOrigins.push_back(CutHalfItemTemplate(static_cast<int>(i)));
    const Vector3 itemAt{data.itemAt.x, data.itemAt.y, 0};
    // The edge is 0.4 wider and 0.6 taller than the board and sits 0.2 lower, which leaves a rim
    // of 0.2 at the sides, 0.1 at the top and 0.5 at the bottom.
    minigame::Shape("BoardEdge", kit.world, engine::SpriteShape::RoundedRectangle, {10.4f, 7.6f}, kBoardEdge,
                    itemAt + Vector3{0, -0.2f, 0}, 1);
    minigame::Shape("Board", kit.world, engine::SpriteShape::RoundedRectangle, {10, 7}, kBoard, itemAt, 2);
    // The knife starts left of the centre. Its guide runs from y -5 to 5, which spans the board at
    // its default height, from -2 to 5.
    Knife knife = BuildKnife(kit.world, false, {-3.6f, 0, 0}, 5);
    // The mover sits on the holder, so the mark, the blade and the guide move together.
    auto* mover = knife.holder->gameObject()->AddComponent<MoveLeftRight>();
    manager->moveLeftRight = mover;
    manager->pointKnife = knife.point;
    manager->knifeBlade = knife.blade;
    manager->objDash = knife.dash;
    manager->objTut = Hint(kit.world, {0, -4.2f, 0}, false, "Drag the knife");
    manager->txt1 = ResultText("txt1", kit.world, {0, 0, -1}, 1.1f);
    manager->txt2 = ResultText("txt2", kit.world, {0, 0, -1}, 1.1f);
    // Both results start hidden because there is nothing to show before the cut; the weight
    // version's scale is instead visible from the start with a 0.
    manager->txt1->gameObject()->SetActive(false);
    manager->txt2->gameObject()->SetActive(false);

    // The strip of items: a panel, its frame, the strip (the panel hides in the campaign).
    engine::GameObject* panel = UiBuild::Placed("ItemChooserPanel", kit.canvas, {.anchor = {0.5f, 0.245f}, .size = {1000, 230}});
    engine::GameObject* frame = UiBuild::Stretched("ItemChooserFrame", panel->transform());
    UIChooseItem* strip = BuildUIChooseItem(frame->transform(), static_cast<int>(data.items.size()), false, {0.5f, 0.5f});
    strip->stringDataVideo = "VideoCut50_";
    for (const CutHalfItemData& item : data.items) {
        // Each item adds one entry to both lists, so an index means the same item in the strip, in
        // the data and among the templates.
        strip->spriteItem.push_back("");
        strip->isVideo.push_back(item.video);
    }
    for (size_t i = 0; i < strip->itemChoose.size() && i < data.items.size(); ++i)
        if (ItemChoose* slot = strip->itemChoose[i].get(); slot && slot->iconBtn) {
            // The slot shows the item's colour as a circle. The loop stops at the shorter of the
            // two lists and passes over slots without a button.
            slot->iconBtn->color = data.items[i].color;
            slot->iconBtn->shape = engine::Image::Shape::Circle;
        }
    manager->uIChooseItem = strip;
}

// Builds the weight version, where the slab is part of the scene instead of coming from a
// template. The tray and the read-out are placed from kMeatFloor: the tray is 0.5 high and centred
// 0.25 below it, so its top lies at -8.1, exactly where the lower piece comes to rest. Changing
// that constant moves the drop and the scale together.
void BuildWeightScene() {
    const CutHalfData& data = Data();
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = SceneKeyOf(LEVEL_NAME::LVL_CUT50_MEAT),
                                                      .backdrop = {0.93f, 0.86f, 0.74f, 1},
                                                      .clips = data.clips,
                                                      .instruction = "Cut off exactly the weight asked for!",
                                                      .counts = false});
    engine::BuildScope scope;
    Cut50Manager* manager = BuildCommon(kit, data, true);
    // The scale the lower piece drops onto, with its read-out.
    minigame::Shape("ScaleTray", kit.world, engine::SpriteShape::RoundedRectangle, {8.4f, 0.5f}, kSteel,
                    {0, Cut50Manager::kMeatFloor - 0.25f, 0}, 3);
    // The read-out stands beside the tray, clear of the instruction line below.
    const Vector3 readOut{5.5f, Cut50Manager::kMeatFloor + 0.7f, 0};
    minigame::Shape("ScaleBody", kit.world, engine::SpriteShape::RoundedRectangle, {3.6f, 2.0f}, {0.3f, 0.36f, 0.44f, 1},
                    readOut, 3);
    minigame::Shape("ScaleScreen", kit.world, engine::SpriteShape::RoundedRectangle, {3.0f, 1.4f}, {0.12f, 0.2f, 0.16f, 1},
                    readOut, 4);
    // The number is set left of the screen's centre and its unit right of it, so that they share
    // one line; z -1 applies to both.
    manager->txt1 = ResultText("txt1", kit.world, readOut + Vector3{-0.45f, 0, -1}, 1.0f);
    manager->txt1->color = Color{0.55f, 1, 0.6f, 1};
    manager->txt1->text = "0";
    engine::TextMesh* unit = ResultText("txtKg", kit.world, readOut + Vector3{0.85f, 0, -1}, 0.6f);
    unit->text = "KG";
    unit->color = manager->txt1->color;

    engine::GameObject* slab = engine::GameObject::Create("Meat", kit.world);
    slab->transform()->SetLocalPosition({data.meatAt.x, data.meatAt.y, 0});
    // Uses the same builder as the halves items, so the slicer meets both kinds of target in the
    // same form.
    BuildCuttable(*slab, data.meat);
    manager->meat = slab;

    // The butcher and the order on his board.
    engine::GameObject* butcher = engine::GameObject::Create("Butcher", kit.world);
    butcher->transform()->SetLocalPosition({-4.2f, 6.2f, 0});
    // The outer object holds the butcher's place in the world; the figure's parts hang under this
    // inner one, which carries the Animator.
    engine::GameObject* body = engine::GameObject::Create("aniButcher", butcher->transform());
    minigame::Shape("apron", body->transform(), engine::SpriteShape::RoundedRectangle, {2.2f, 2.8f}, {0.95f, 0.95f, 0.97f, 1},
                    {0, 0, 0}, 5);
    minigame::Shape("head", body->transform(), engine::SpriteShape::Circle, {1.6f, 1.6f}, {1, 0.82f, 0.66f, 1},
                    {0, 2.1f, 0}, 6);
    minigame::Shape("hat", body->transform(), engine::SpriteShape::RoundedRectangle, {1.5f, 0.9f}, {1, 1, 1, 1},
                    {0, 3.1f, 0}, 7);
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetController("cut_half_butcher");
    manager->aniButcher = animator;
    minigame::Shape("OrderBoard", kit.world, engine::SpriteShape::RoundedRectangle, {4.6f, 3.2f}, kInk, {2.6f, 6.8f, 0}, 4);
    engine::TextMesh* order = ResultText("txtOrder", kit.world, {2.6f, 7.7f, -1}, 0.6f);
    order->text = "CUT OFF";
    // Left without text here, because the number to show is the manager's target for the round.
    manager->txtTarget = ResultText("txtTarget", kit.world, {2.6f, 6.4f, -1}, 1.4f);
    manager->txtTarget->color = Color{1, 0.85f, 0.3f, 1};

    // The knife starts at its upper limit, so it is within its range before the first drag. Its
    // guide reaches 3.6 to either side of x 0.
    Knife knife = BuildKnife(kit.world, true, {0, data.knifeUp, 0}, 3.6f);
    auto* mover = knife.holder->gameObject()->AddComponent<MoveUpDown>();
    // The loader has already made sure that up is not below down; equal limits leave the knife no
    // room to move.
    mover->limitDown = data.knifeDown;
    mover->limitUp = data.knifeUp;
    manager->moveUpDown = mover;
    manager->pointKnife = knife.point;
    manager->knifeBlade = knife.blade;
    manager->objDash = knife.dash;
    manager->objTut = Hint(kit.world, {-5.6f, -2.5f, 0}, true, "Drag");
}
}  // namespace

// Registers one template for each item and the two scenes. It must run before either scene is
// opened, because the halves scene refers to its items only by template name.
void RegisterCutHalfScenes() {
    const CutHalfData& data = Data();
    for (size_t i = 0; i < data.items.size(); ++i) {
        // The copy is captured by value, so the template owns its item and does not depend on this
        // loop's variables when it is built later.
        const CutHalfItemData item = data.items[i];
        engine::Templates::Register(CutHalfItemTemplate(static_cast<int>(i)), [item](engine::GameObject& root) {
            // The object takes the authored name, or "item" if the data gives none, in place of
            // the template's name.
            root.name = item.name;
            root.transform()->SetLocalPosition({Data().itemAt.x, Data().itemAt.y, 0});
            BuildCuttable(root, item);
        });
    }
    // Only the builder is stored here; the objects are created when the scene is opened. The key
    // is the same one the builder uses as its root name.
    engine::SceneManager::RegisterScene(SceneKeyOf(LEVEL_NAME::LVL_CUT50_RADISH),
                                        [](engine::Scene&) { BuildHalvesScene(); });
    engine::SceneManager::RegisterScene(SceneKeyOf(LEVEL_NAME::LVL_CUT50_MEAT),
                                        [](engine::Scene&) { BuildWeightScene(); });
}
