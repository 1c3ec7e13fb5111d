/*
 * Builds the toilet picking play field in code from shapes, colliders and components.
 * RegisterToiletPickingTemplates ties the names held in ToiletGeneralData to the builders for
 * toilets, partitions and the three kinds of guest. BuildToiletPickingBoard makes the rows,
 * waiting room, pointer handling and sounds, and gives the LevelSpawner that same data, so both
 * sides use the same names. Pieces are told apart by two physics layers, INTERACTABLE and BROKEN,
 * which the CollideHandler gets as masks. The caller receives the level manager and attaches the
 * screens, timer and boosters to it.
 */
#include "games/puzzles/toilet_picking/ToiletPickingBoard.h"

#include <memory>
#include <string>
#include <vector>

#include "core/helpers/InputHandler.h"
#include "core/sound/SoundAll.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/common/PhysicsLayers.h"
#include "games/common/Shapes.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/InteractManager.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletData.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPick_SoundStorage.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"
#include "ui/mission/MissionTime.h"

namespace toilet_picking {
namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using minigame::LayerNumber;
using minigame::Mark;
using minigame::PhysicsLayer;
using minigame::Shape;

constexpr const char* kGuestRig = "toilet_guest";
constexpr const char* kGuestController = "toilet_guest";

// Drawing order: floors, toilets, partitions, guests, thought bubbles.
constexpr int kFloorOrder = -40;
// A toilet's parts use this order up to +4, so 10 to 14. Keep guests above that range, or a seated
// guest would be drawn behind the bowl.
constexpr int kToiletOrder = 10;
constexpr int kWallOrder = 14;
constexpr int kGuestOrder = 20;
// The cloud takes 40, the emote disc 42, and eyes, mouth and brows 43, so a new layer in the
// bubble has to fit between these.
constexpr int kBubbleOrder = 40;

constexpr Color kPorcelain{0.96f, 0.97f, 1.f, 1};
constexpr Color kPorcelainShade{0.78f, 0.84f, 0.92f, 1};
constexpr Color kBrokenPorcelain{0.55f, 0.55f, 0.57f, 1};
constexpr Color kBrokenShade{0.4f, 0.4f, 0.42f, 1};
constexpr Color kWarningTape{0.95f, 0.75f, 0.1f, 1};
constexpr Color kCross{0.85f, 0.15f, 0.15f, 1};
constexpr Color kWater{0.45f, 0.75f, 0.95f, 1};
constexpr Color kWall{0.55f, 0.42f, 0.32f, 1};
constexpr Color kRowFloor{0.86f, 0.9f, 0.93f, 1};
constexpr Color kRoomFloor{0.93f, 0.86f, 0.72f, 1};
constexpr Color kRoomRim{0.72f, 0.58f, 0.4f, 1};
constexpr Color kSpot{0.82f, 0.72f, 0.55f, 1};
constexpr Color kBubble{1, 1, 1, 0.96f};
constexpr Color kInk{0.15f, 0.12f, 0.12f, 1};

constexpr Vector2 kGuestSize{1.1f, 2.0f};     // the area that is picked up
constexpr Vector2 kToiletDetect{1.7f, 2.6f};  // the area that catches a drop
constexpr Vector3 kSeatOffset{0, 0.15f, 0};   // where a seated guest's middle stands
constexpr Vector3 kBubbleOffset{0.8f, 1.75f, 0};

// Each entry pairs a picture id with a colour. The list goes to the guest as arrSpriteHappy, while
// the disc these belong on is built plain white by Face.
std::vector<EmotePicture> HappyEmotes() {
    return {{"toilet_emote_happy_1", {1.f, 0.85f, 0.25f, 1}},
            {"toilet_emote_happy_2", {0.55f, 0.85f, 0.4f, 1}},
            {"toilet_emote_happy_3", {0.4f, 0.8f, 0.95f, 1}}};
}

std::vector<EmotePicture> AngryEmotes() {
    return {{"toilet_emote_angry_1", {0.95f, 0.35f, 0.3f, 1}},
            {"toilet_emote_angry_2", {0.95f, 0.55f, 0.2f, 1}},
            {"toilet_emote_angry_3", {0.75f, 0.3f, 0.6f, 1}}};
}

// A face in the bubble: its disc (the emote picture), eyes, and a smile or a frown.
engine::GameObject* Face(const std::string& name, Transform* parent, bool happy,
                         engine::SpriteRenderer*& disc) {
    engine::GameObject* face = engine::GameObject::Create(name, parent);
    // The disc goes back to the caller through the reference parameter, because the guest needs
    // the renderer itself as well as the face object around it.
    disc = Shape("Emote", face->transform(), SpriteShape::Circle, {0.62f, 0.62f}, Color::white(), {},
                 kBubbleOrder + 2);
    for (float x : {-0.11f, 0.11f})
        Shape("Eye", face->transform(), SpriteShape::Circle, {0.09f, 0.11f}, kInk, {x, 0.08f, 0},
              kBubbleOrder + 3);
    // The mouth is a closed band of 18 points: nine along the upper edge from left to right, then
    // the same nine from right to left, 0.04 lower. Walking back in reverse keeps the outline from
    // crossing itself.
    std::vector<Vector2> mouth;
    for (int i = 0; i <= 8; ++i) {
        const float t = -1 + static_cast<float>(i) / 4;  // -1 .. 1
        // The curve t * t - 1 is 0 at the corners and -1 in the middle. A smile therefore runs
        // from -0.11 at the corners down to -0.18 in the middle, and a frown from -0.17 up to
        // -0.10.
        mouth.push_back({t * 0.16f, (happy ? 1 : -1) * (t * t - 1) * 0.07f - (happy ? 0.11f : 0.17f)});
    }
    // Indices 8 to 0 are the upper edge points; the new ones land behind them, so the loop never
    // reads a point it has added itself.
    for (int i = 8; i >= 0; --i)
        mouth.push_back({mouth[static_cast<size_t>(i)].x, mouth[static_cast<size_t>(i)].y - 0.04f});
    minigame::Polygon("Mouth", face->transform(), mouth, kInk, {}, kBubbleOrder + 3);
    if (!happy)
        for (float x : {-0.12f, 0.12f}) {
            engine::SpriteRenderer* brow = Shape("Brow", face->transform(), SpriteShape::Rectangle,
                                                 {0.14f, 0.035f}, kInk, {x, 0.19f, 0}, kBubbleOrder + 3);
            // The left brow turns by -25 degrees and the right one by 25, so both inner ends drop
            // towards the nose and give the angry look.
            brow->transform()->SetLocalEulerAngles({0, 0, x < 0 ? -25.f : 25.f});
        }
    return face;
}

// The thought bubble with its two faces (content, not), shown only when a mood is.
void BuildBubble(Guest& guest, Transform* parent) {
    // The bubble hangs on the guest's root and not on its Body, so it is a sibling of the skeleton
    // and follows the guest wherever the root is moved.
    engine::GameObject* bubble = engine::GameObject::Create("Thinking", parent);
    bubble->transform()->SetLocalPosition(kBubbleOffset);
    Shape("Cloud", bubble->transform(), SpriteShape::Circle, {0.95f, 0.95f}, kBubble, {}, kBubbleOrder);
    Shape("Puff", bubble->transform(), SpriteShape::Circle, {0.26f, 0.26f}, kBubble, {-0.42f, -0.52f, 0},
          kBubbleOrder);
    Shape("Puff2", bubble->transform(), SpriteShape::Circle, {0.14f, 0.14f}, kBubble, {-0.6f, -0.72f, 0},
          kBubbleOrder);
    // Both are filled by the Face calls below, so arrEmotions can only be set after
    // approveObjects.
    engine::SpriteRenderer* happy = nullptr;
    engine::SpriteRenderer* angry = nullptr;
    guest.approveObjects = {
        engine::Ref<engine::GameObject>(Face("Approve_0", bubble->transform(), true, happy)),
        engine::Ref<engine::GameObject>(Face("Approve_1", bubble->transform(), false, angry))};
    // Same order as approveObjects: index 0 is the content face and 1 the other. Swapping one list
    // without the other would put emotes on the wrong face.
    guest.arrEmotions = {engine::Ref<engine::SpriteRenderer>(happy),
                         engine::Ref<engine::SpriteRenderer>(angry)};
    guest.arrSpriteHappy = HappyEmotes();
    guest.arrSpriteAngry = AngryEmotes();
    // Just the content face starts active inside the bubble, and the bubble as a whole starts
    // hidden. Turning the bubble on without choosing a face therefore shows the content one.
    guest.approveObjects[1]->SetActive(false);
    bubble->SetActive(false);
    guest.thinkingObject = bubble;
}

// Builds one guest on a template's root. Physics, trigger and scripts sit on the root, while
// skeleton and animator sit on a Body child. Kind is the guest class to add and has to be a Guest,
// since BuildBubble takes it as one; type and skin are passed separately, so the caller must keep
// the three matched.
template <class Kind>
void BuildGuest(engine::GameObject& root, TypeGuest type, const std::string& skin) {
    root.layer = LayerNumber(PhysicsLayer::INTERACTABLE);
    // A body of its own that nothing pushes (no gravity, only a trigger): a guest put back on its place
    // across the screen is there at once, where a collider without one would be carried over in steps.
    auto* body2D = root.AddComponent<engine::RigidBody2D>();
    body2D->SetGravityScale(0);
    body2D->SetConstraints(engine::FREEZE_ROTATION);
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->SetSize(kGuestSize);
    // A trigger is found by pointer queries and overlaps but does not push, so guests can stand
    // close together or pass over toilets without shoving each other.
    collider->SetTrigger(true);
    engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
    auto* skeleton = body->AddComponent<engine::WorldSkeleton>();
    skeleton->SetRig(kGuestRig);
    skeleton->SetSkin(skin);
    skeleton->sortingOrder = kGuestOrder;
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetController(kGuestController);
    auto* animation = root.AddComponent<GuestAnimation>();
    animation->animator = animator;
    auto* guest = root.AddComponent<Kind>();
    guest->typeGuest = type;
    guest->animation = animation;
    guest->skeletonMecanim = skeleton;
    // Only the player's guests can be dragged. The DraggableObject shares the root's trigger, so
    // the area that is picked up is exactly kGuestSize. For the other types draggableObject is
    // left unset here, so code that reads it has to allow for that.
    if (type == TypeGuest::Player) {
        auto* draggable = root.AddComponent<DraggableObject>();
        draggable->detectCollider = collider;
        guest->draggableObject = draggable;
    }
    BuildBubble(*guest, root.transform());
}

// A toilet: tank, bowl, seat and a pool of water, its broken look (grey, taped, crossed out), the area
// that catches a drop and the body the repair tap finds.
void BuildToilet(engine::GameObject& root) {
    auto* toilet = root.AddComponent<Toilet>();
    engine::GameObject* detect = engine::GameObject::Create("Detect", root.transform());
    // The drop area and the repair body are separate children because an object has a single
    // layer: Detect answers to the INTERACTABLE mask and Body to the BROKEN one.
    detect->layer = LayerNumber(PhysicsLayer::INTERACTABLE);
    auto* detectCollider = detect->AddComponent<engine::BoxCollider2D>();
    detectCollider->SetSize(kToiletDetect);
    detectCollider->SetTrigger(true);
    toilet->detectCollider = detectCollider;
    engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
    body->layer = LayerNumber(PhysicsLayer::BROKEN);
    auto* bodyCollider = body->AddComponent<engine::BoxCollider2D>();
    bodyCollider->SetSize({1.4f, 2.0f});
    bodyCollider->SetTrigger(true);

    Transform* visual = Mark("Visual", root.transform(), {});
    toilet->visual = visual;
    // Builds the same toilet twice in one place, first usable and then broken. Shared parts come
    // before the continue; the cross and the tape after it belong to the broken look alone.
    for (int broken = 0; broken < 2; ++broken) {
        engine::GameObject* look = engine::GameObject::Create(broken ? "Broken" : "Usable", visual);
        Transform* t = look->transform();
        const Color face = broken ? kBrokenPorcelain : kPorcelain;
        const Color shade = broken ? kBrokenShade : kPorcelainShade;
        Shape("Tank", t, SpriteShape::RoundedRectangle, {1.3f, 0.8f}, face, {0, 0.75f, 0}, kToiletOrder);
        Shape("Lid", t, SpriteShape::RoundedRectangle, {1.4f, 0.18f}, shade, {0, 1.15f, 0}, kToiletOrder + 1);
        Shape("Base", t, SpriteShape::RoundedRectangle, {0.7f, 0.75f}, shade, {0, -0.55f, 0}, kToiletOrder);
        Shape("Bowl", t, SpriteShape::Circle, {1.45f, 0.75f}, face, {0, 0.05f, 0}, kToiletOrder + 1);
        Shape("Water", t, SpriteShape::Circle, {0.95f, 0.42f}, broken ? kBrokenShade : kWater, {0, 0.08f, 0},
              kToiletOrder + 2);
        if (!broken) continue;
        // Two bars turned 40 degrees either way form the cross. They lie one order above the tape,
        // so the tape passes behind them.
        for (float angle : {40.f, -40.f}) {
            engine::SpriteRenderer* bar = Shape("Cross", t, SpriteShape::RoundedRectangle, {1.5f, 0.16f},
                                                kCross, {0, 0.35f, 0}, kToiletOrder + 4);
            bar->transform()->SetLocalEulerAngles({0, 0, angle});
        }
        engine::SpriteRenderer* tape = Shape("Tape", t, SpriteShape::Rectangle, {1.6f, 0.2f}, kWarningTape,
                                             {0, 0.72f, 0}, kToiletOrder + 3);
        tape->transform()->SetLocalEulerAngles({0, 0, -8});
    }
    // Relies on the loop's order: child 0 is Usable and child 1 is Broken. Anything else put under
    // Visual has to be added after these two, or the indices point at the wrong look.
    toilet->arrToiletVisual = {engine::Ref<engine::GameObject>(visual->GetChild(0)->gameObject()),
                               engine::Ref<engine::GameObject>(visual->GetChild(1)->gameObject())};
    toilet->guestSlot.slotPos = Mark("Seat", root.transform(), kSeatOffset);
    // Comes last, when the looks, the drop area and the seat are all in place for the status to
    // work with.
    toilet->SetStatus(ToiletStatus::READY_TO_USE);
}

void BuildWall(engine::GameObject& root) {
    Shape("Panel", root.transform(), SpriteShape::RoundedRectangle, {0.2f, 2.7f}, kWall, {0, 0.35f, 0},
          kWallOrder);
}

// Makes the three row anchors at the heights in kRowY and lists them in the spawner top first. The
// rows are 4.3 apart and each floor is 3.4 high, which leaves a strip of 0.9 between floors.
engine::Transform* BuildRows(Transform* world, LevelSpawner& spawner) {
    Transform* rows = Mark("Rows", world, {});
    for (int i = 0; i < 3; ++i) {
        Transform* row = Mark("Row_" + std::to_string(i), rows, {0, kRowY[i], 0});
        Shape("Floor", row, SpriteShape::RoundedRectangle, {15.2f, 3.4f}, kRowFloor, {0, -0.15f, 0},
              kFloorOrder);
        spawner.arrRows.emplace_back(row);
    }
    return rows;
}

// Builds the room with its places in lines of five, filled from the left and from the top line
// down. One trigger covers the whole room, so a drop anywhere inside it can be found, not just one
// on a place.
WaitingRoom* BuildWaitingRoom(Transform* world, int places) {
    engine::GameObject* object = engine::GameObject::Create("WaitingRoom", world);
    object->transform()->SetLocalPosition({0, kWaitingRoomY, 0});
    object->layer = LayerNumber(PhysicsLayer::INTERACTABLE);
    auto* room = object->AddComponent<WaitingRoom>();
    // Rounds up to whole lines: 5 places give (5 + 4) / 5 = 1 line, 7 places give 11 / 5 = 2.
    const int lines = (places + kWaitingColumns - 1) / kWaitingColumns;
    // Two lines make a room 12.6 wide and 5.3 high. With its rim it then reaches up to y -3.5,
    // just under the bottom row's floor, which ends at -3.15. A third line would reach -2.35 and
    // overlap that floor.
    const Vector2 size{kWaitingColumns * kWaitingSpacing + 0.6f, lines * kWaitingLineGap + 0.7f};
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetTrigger(true);
    room->detectCollider = collider;
    engine::SpriteRenderer* rim = Shape("Rim", object->transform(), SpriteShape::RoundedRectangle,
                                        {size.x + 0.3f, size.y + 0.3f}, kRoomRim, {}, kFloorOrder);
    rim->cornerRadius = 0.6f;
    engine::SpriteRenderer* floor = Shape("Floor", object->transform(), SpriteShape::RoundedRectangle, size,
                                          kRoomFloor, {}, kFloorOrder + 1);
    floor->cornerRadius = 0.5f;
    // The height of the first line, chosen so that the lines are centred on the room: 0 for one
    // line, 1.15 for two, where the second lies at -1.15.
    const float top = (static_cast<float>(lines) - 1) * kWaitingLineGap / 2;
    for (int i = 0; i < places; ++i) {
        const int column = i % kWaitingColumns, line = i / kWaitingColumns;
        const Vector3 at{(static_cast<float>(column) - (kWaitingColumns - 1) / 2.f) * kWaitingSpacing,
                         top - static_cast<float>(line) * kWaitingLineGap, 0};
        Transform* place = Mark("Place_" + std::to_string(i), object->transform(), at);
        Shape("Spot", place, SpriteShape::Circle, {1.2f, 0.4f}, kSpot, {0, -0.85f, 0}, kFloorOrder + 2);
        // Each slot is an object of its own, moved into the room's list, so a pointer to a slot
        // stays good when the list grows.
        auto slot = std::make_unique<WaitingSlot>();
        slot->slotPos = place;
        room->arrSlots.push_back(std::move(slot));
    }
    return room;
}

std::vector<AudioClipRef> Clips(const std::vector<std::string>& ids) {
    std::vector<AudioClipRef> clips;
    for (const std::string& id : ids) clips.push_back(engine::AudioClip::Load(id));
    return clips;
}

// Puts the clip storage on the kit's root and connects it to the kit's sound source. The relief
// and wrong lists are what the random picks draw from, so adding a variant only takes another id
// here.
ToiletPick_SoundStorage* BuildSounds(const minigame::SceneKit& kit) {
    auto* sounds = kit.root->AddComponent<ToiletPick_SoundStorage>();
    sounds->player = kit.soundAll;
    sounds->flush = engine::AudioClip::Load("sfx_toilet_flush");
    sounds->bgm = engine::AudioClip::Load("music_toilet_picking");
    sounds->plung = engine::AudioClip::Load("sfx_toilet_plung");
    sounds->npcJump = engine::AudioClip::Load("sfx_toilet_jump");
    sounds->reliefSounds = Clips({"sfx_toilet_relief_1", "sfx_toilet_relief_2"});
    sounds->wrongSounds = Clips({"sfx_toilet_wrong_1", "sfx_toilet_wrong_2"});
    return sounds;
}
}  // namespace

// Has to run before a level is spawned, because the spawner asks for these pieces by the names
// registered here.
void RegisterToiletPickingTemplates() {
    const D_ToiletGeneral& data = ToiletGeneralData();
    engine::Templates::Register(data.toiletPrefab, BuildToilet);
    engine::Templates::Register(data.wallPrefab, BuildWall);
    // The class, the TypeGuest value and the skin are matched up in these three registrations and
    // nowhere else.
    engine::Templates::Register(data.playerGuest, [](engine::GameObject& root) {
        BuildGuest<GuestPlayer>(root, TypeGuest::Player, "player");
    });
    engine::Templates::Register(
        data.npcGuest, [](engine::GameObject& root) { BuildGuest<GuestNpc>(root, TypeGuest::Npc, "npc"); });
    engine::Templates::Register(data.npcMovingGuest, [](engine::GameObject& root) {
        BuildGuest<GuestMovingNpc>(root, TypeGuest::MovingNpc, "moving");
    });
}

// The listed physics layers are the two that the board puts its colliders on and makes its masks
// from. The game brings its own level manager, which BuildToiletPickingBoard adds to the root.
minigame::SceneDefinition ToiletPickingDefinition(const std::string& rootName) {
    return {.rootName = rootName,
            .backdrop = {0.74f, 0.86f, 0.9f, 1},
            .instruction = "Give every guest a toilet with nobody right beside it!",
            .counts = false,
            .ownCamera = true,
            .ownLevelManager = true,
            .settings = {.physicsLayers = {PhysicsLayer::INTERACTABLE, PhysicsLayer::BROKEN}}};
}

// Builds the field from the inside out: spawner with rows and room, then the pointer handling,
// then the manager that ties them together. The kit must already have its root, world and canvas.
ToiletLevelManager* BuildToiletPickingBoard(const minigame::SceneKit& kit) {
    const D_ToiletGeneral& data = ToiletGeneralData();
    engine::BuildScope scope;  // the pieces wake wired
    // The game keeps its own clock: the shared countdown stays off screen.
    if (kit.screens.missionTime) kit.screens.missionTime->gameObject()->SetActive(false);
    engine::GameObject* spawnerObject = engine::GameObject::Create("LevelSpawner", kit.world);
    auto* spawner = spawnerObject->AddComponent<LevelSpawner>();
    spawner->dataGeneral = &data;
    BuildRows(kit.world, *spawner);
    spawner->waitingRoom = BuildWaitingRoom(kit.world, data.waitingRoomPlaces);

    engine::GameObject* interact = engine::GameObject::Create("InteractManager", kit.world);
    auto* collide = interact->AddComponent<CollideHandler>();
    // Objects store a layer as a number, but a query mask has one bit per layer, hence the shift:
    // layer 3 becomes 8.
    collide->whatIsInteractable = 1 << LayerNumber(PhysicsLayer::INTERACTABLE);
    collide->whatIsBroken = 1 << LayerNumber(PhysicsLayer::BROKEN);
    auto* manager = interact->AddComponent<ToiletPicking::InteractManager>();
    manager->collideHandler = collide;
    manager->dragObjectOffset = {0, 0.6f, 0};  // the guest hangs just above the finger, in sight
    manager->inputHandler = InputHandler::CreateTouchArea("InputHandler", kit.canvas);
    manager->inputHandler->Toggle(false);  // until a level starts

    auto* level = kit.root->AddComponent<ToiletLevelManager>();
    level->interactManager = manager;
    level->levelSpawner = spawner;
    level->soundStorage = BuildSounds(kit);
    return level;
}

}  // namespace toilet_picking
