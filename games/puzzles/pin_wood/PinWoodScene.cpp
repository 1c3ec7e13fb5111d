// The pin-wood scene: sky, the ground the cats hop on, the pole rising out of it in the middle, the
// waiting pin on the left with the hand over it, three cats perched beside the pole, and the cats'
// skin chooser.
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/puzzles/pin_wood/LevelPinWoodController.h"
#include "games/puzzles/pin_wood/PinWoodData.h"
#include "games/puzzles/pin_wood/PinWoodPieces.h"
#include "games/puzzles/pin_wood/PinWoodScenes.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

const char* const kPinWoodPinTemplate = "LVL_PIN_WOOD/Pin";
const char* const kPinWoodSegmentTemplate = "LVL_PIN_WOOD/Segment";
const char* const kPinWoodDataFile = "games/pin_wood/pin_wood.json";

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace minigame;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_PIN_WOOD;
// Half is 1.2, so a pole at x 0 has its left side at -1.2. A landed pin has its centre at kPoleX,
// -1.9, and its point 1.05 further right, at -0.85: 0.35 deep in the wood. Change this, kPinSize
// and kPoleX together.
constexpr float kPoleWidth = 2.4f;
constexpr float kPoleFoot = -5.2f;  // the base reaches down past the last pin's place
// With posStart.y at -6 the ground's top is -6.6, and a 1.4 high cat standing there has its centre
// at -5.9, only 0.1 above the line and well inside kStrikeReach: a cat on the ground can be
// struck.
constexpr float kGroundBelowLine = 0.6f;  // the ground's top under the pins' line
constexpr Vector2 kPinSize{2.1f, 0.3f};
// These orders decide what hides what: the pole uses 2 to 4, ground and grass 6 and 7 cover its
// foot, pins use 8 and 9, cats 9 (ears and tail) to 12, and the hand lies on top. A new shape has
// to fit between them.
constexpr int kPoleOrder = 2;
constexpr int kGroundOrder = 6;
constexpr int kPinOrder = 8;
constexpr int kCatOrder = 10;
constexpr int kHandOrder = 30;
constexpr Color kSky{0.62f, 0.84f, 0.95f, 1};
constexpr Color kSoil{0.45f, 0.31f, 0.2f, 1};
constexpr Color kGrass{0.42f, 0.72f, 0.33f, 1};
constexpr Color kWoodColor{0.72f, 0.46f, 0.24f, 1};
constexpr Color kWoodSeam{0.5f, 0.3f, 0.15f, 1};
constexpr Color kMarker{0.98f, 0.8f, 0.2f, 1};
constexpr Color kSteel{0.78f, 0.8f, 0.85f, 1};
constexpr Color kEar{0.3f, 0.22f, 0.18f, 1};
constexpr Color kInk{0.12f, 0.1f, 0.12f, 1};
constexpr Color kHand{1.f, 0.84f, 0.7f, 1};

// The file is read on the first call and kept until the program ends, so pins and segments built
// later use the same data and references into it stay valid; an edited file shows only after a
// restart.
const PinWoodData& Data() {
    static const std::unique_ptr<const PinWoodData> data =
        std::make_unique<const PinWoodData>(LoadPinWoodData(kPinWoodDataFile));
    return *data;
}

void BuildSegment(engine::GameObject& root) {
    root.name = "Segment";
    // Its foot at the object's place: segment i stands on segment i - 1.
    engine::SpriteRenderer* wood = Shape("Wood", root.transform(), SpriteShape::Rectangle,
                                         {kPoleWidth, PinWoodGame::Wood::kSegmentHeight}, kWoodColor,
                                         {0, PinWoodGame::Wood::kSegmentHeight / 2, 0}, kPoleOrder);
    wood->sprite = Data().segment.name;
    // The seam lies across the segment's foot, one order above the wood, so it marks the joint
    // with the piece below.
    Shape("Seam", root.transform(), SpriteShape::Rectangle, {kPoleWidth, 0.08f}, kWoodSeam, {}, kPoleOrder + 1);
}

void BuildPin(engine::GameObject& root) {
    root.name = "Pin";
    // A cat knows a pin by this tag alone and clears it at the first contact, so a pin built
    // without it could not strike.
    root.tag = PinWoodGame::Cat::kPinTag;
    // No body: a collider moved by code pushes the cats it meets and rides with the pole.
    root.AddComponent<engine::BoxCollider2D>()->SetSize(kPinSize);
    auto* pin = root.AddComponent<PinWoodGame::Pin>();
    const float half = kPinSize.x / 2;
    // The point goes into the pole, on the right; the head is on the left.
    engine::SpriteRenderer* shaft = Shape("Shaft", root.transform(), SpriteShape::RoundedRectangle,
                                          {kPinSize.x - 0.45f, 0.2f}, Color::white(), {-0.15f, 0, 0}, kPinOrder);
    // The tip ends at half, 1.05, exactly the collider's right edge, so the point that is seen to
    // reach a cat is the one that touches it.
    Polygon("Point", root.transform(), {{half - 0.3f, 0.1f}, {half, 0}, {half - 0.3f, -0.1f}}, kSteel, {},
            kPinOrder);
    Shape("Head", root.transform(), SpriteShape::Circle, {0.42f, 0.42f}, kSteel, {-half + 0.2f, 0, 0},
          kPinOrder + 1);
    // Only the shaft takes the random picture from Init, and its order is the one ChangeFinalPin
    // measures the raise from.
    pin->spriteRenderer = shaft;
    for (const auto& picture : Data().pins) pin->listSpr.push_back(picture.name);
}

PinWoodGame::Wood* BuildPole(const SceneKit& kit) {
    engine::GameObject* object = engine::GameObject::Create("Wood", kit.world);
    auto* wood = object->AddComponent<PinWoodGame::Wood>();
    wood->offsetY = Data().offsetY;
    wood->objCot = kPinWoodSegmentTemplate;
    const float top = PinWoodGame::Wood::kSegmentHeight;
    // Spans kPoleFoot to the top of one segment: 7.16 high, centred at -1.62. The first copy
    // BuildCandy places stands at 1.96, where this ends, so the base counts as the first segment.
    engine::SpriteRenderer* base = Shape("Base", object->transform(), SpriteShape::Rectangle,
                                         {kPoleWidth, top - kPoleFoot}, kWoodColor,
                                         {0, (top + kPoleFoot) / 2, 0}, kPoleOrder);
    base->sprite = Data().segment.name;
    Transform* cap = Mark("objTop", object->transform(), {0, top, 0});
    // Half of its 2.4 height, 1.2, stands above the highest segment. Target 11 gives 5 segments
    // with their top at 9.8 but the marker at 10.12, and the cap fills the 0.32 between.
    engine::SpriteRenderer* rounded = Shape("Cap", cap, SpriteShape::RoundedRectangle, {kPoleWidth, 2.4f},
                                            kWoodColor, {0, 0, 0}, kPoleOrder);
    rounded->sprite = Data().segment.name;
    rounded->cornerRadius = 0.6f;
    wood->objTop = cap;
    Transform* marker = Mark("pointDich", object->transform(), {});
    Shape("Band", marker, SpriteShape::RoundedRectangle, {kPoleWidth + 0.2f, 0.16f}, kMarker, {},
          kPoleOrder + 2);
    Polygon("Flag", marker, {{0, 0.1f}, {0, 1.0f}, {0.8f, 0.75f}}, {0.9f, 0.25f, 0.3f, 1}, {kPoleWidth / 2, 0, 0},
            kPoleOrder + 2);
    wood->pointDich = marker;
    return wood;
}

PinWoodGame::Cat* BuildCat(const SceneKit& kit, const PinWoodCatPlace& place, int index, float lineY) {
    const PinWoodData& data = Data();
    engine::GameObject* object = engine::GameObject::Create("Cat_" + std::to_string(index), kit.world);
    object->transform()->SetPosition({place.x, lineY + place.height, 0});
    auto* body = object->AddComponent<engine::RigidBody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Automatic mass would be worked out from the collider instead of catMass, and the speed a
    // kick gives depends on the mass.
    body->SetUseAutoMass(false);
    body->SetMass(data.catMass);
    body->SetGravityScale(data.catGravityScale);
    body->SetLinearDamping(data.catDamping);
    // Each cat hops up and down its own line beside the pole.
    body->SetConstraints(engine::FREEZE_POSITION_X | engine::FREEZE_ROTATION);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(data.catSize);
    // Without friction, touching something with its side doesn't slow a cat's fall or hop.
    box->SetFriction(0);
    auto* cat = object->AddComponent<PinWoodGame::Cat>();
    const Vector2 size = data.catSize;
    Transform* t = object->transform();
    engine::SpriteRenderer* fur =
        Shape("Body", t, SpriteShape::RoundedRectangle, size, Color::white(), {}, kCatOrder);
    fur->cornerRadius = size.x * 0.35f;
    // The look before any choice is theme 0, and the index has to agree with numSkinNow below, or
    // a struck cat would change into another cat. With no themes the white body stays.
    if (!data.themes.empty() && static_cast<size_t>(index) < data.themes[0].live.size())
        fur->sprite = data.themes[0].live[static_cast<size_t>(index)].name;
    const float top = size.y / 2;
    for (float side : {-1.f, 1.f})
        Polygon(side < 0 ? "EarLeft" : "EarRight", t,
                {{side * size.x * 0.45f, top - 0.05f}, {side * size.x * 0.08f, top - 0.05f},
                 {side * size.x * 0.32f, top + 0.3f}},
                kEar, {}, kCatOrder - 1);
    Shape("Tail", t, SpriteShape::RoundedRectangle, {0.14f, size.y * 0.6f}, kEar,
          {-size.x / 2 - 0.05f, -size.y * 0.15f, 0}, kCatOrder - 1)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 20});
    // The face hangs from the top of the body at fixed sizes: only its height follows catSize, so
    // a much narrower cat needs the eyes' places changed too.
    const float eyeY = top - 0.38f;
    engine::GameObject* eyes = engine::GameObject::Create("Eyes", t);
    for (float x : {-0.16f, 0.16f}) {
        Shape("Eye", eyes->transform(), SpriteShape::Circle, {0.2f, 0.24f}, Color::white(), {x, eyeY, 0},
              kCatOrder + 1);
        Shape("Pupil", eyes->transform(), SpriteShape::Circle, {0.1f, 0.16f}, kInk, {x + 0.03f, eyeY, 0},
              kCatOrder + 2);
    }
    // The struck eyes hang under one object, as the open ones do, so Die can swap the two sets
    // with one SetActive call each. Two bars at 45 and -45 degrees make the cross over an eye.
    engine::GameObject* struck = engine::GameObject::Create("EyesStruck", t);
    for (float x : {-0.16f, 0.16f})
        for (float angle : {45.f, -45.f})
            Shape("Cross", struck->transform(), SpriteShape::Rectangle, {0.24f, 0.06f}, kInk, {x, eyeY, 0},
                  kCatOrder + 2)
                ->transform()
                ->SetLocalEulerAngles({0, 0, angle});
    struck->SetActive(false);
    Polygon("Nose", t, {{-0.06f, eyeY - 0.14f}, {0.06f, eyeY - 0.14f}, {0, eyeY - 0.22f}}, {0.95f, 0.5f, 0.6f, 1},
            {}, kCatOrder + 1);
    cat->rigi = body;
    cat->boxCollider = box;
    cat->spriteRenderer = fur;
    cat->objEyes = eyes;
    cat->objEyesDead = struck;
    cat->numSkinNow = index;  // theme 0: cat i wears living picture i
    return cat;
}

engine::GameObject* BuildHand(const SceneKit& kit, Vector3 pin) {
    engine::GameObject* root = engine::GameObject::Create("finger", kit.world);
    // The finger lies 0.2 left of the root, so the root's 0.2 to the right brings the fingertip
    // straight under the pin's centre; its end is at -1.3 + 0.525, or 0.775 below it.
    root->transform()->SetPosition(pin + Vector3{0.2f, -1.3f, 0});
    engine::GameObject* hand = engine::GameObject::Create("hand", root->transform());
    Shape("Palm", hand->transform(), SpriteShape::RoundedRectangle, {0.7f, 0.8f}, kHand, {0.05f, -0.45f, 0},
          kHandOrder);
    Shape("Finger", hand->transform(), SpriteShape::RoundedRectangle, {0.26f, 0.75f}, kHand, {-0.2f, 0.15f, 0},
          kHandOrder + 1);
    Shape("Nail", hand->transform(), SpriteShape::RoundedRectangle, {0.18f, 0.18f}, {1, 0.95f, 0.92f, 1},
          {-0.2f, 0.42f, 0}, kHandOrder + 2);
    AddPulse(hand, 1.15f, 0.5f);
    return root;
}

PinWoodGame::SoundManager* BuildSound(const SceneKit& kit) {
    const PinWoodData& data = Data();
    engine::GameObject* object = engine::GameObject::Create("PinWoodSound", kit.world);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* sound = object->AddComponent<PinWoodGame::SoundManager>();
    // SoundManager::Awake mutes this source when the sound is off, so it must be set before the
    // object wakes; the BuildScope held by the caller sees to that.
    sound->audioSource = source;
    auto load = [](const std::string& id) { return id.empty() ? nullptr : engine::AudioClip::Load(id); };
    sound->audioPinHit = load(data.clipPinHit);
    sound->audioHit = load(data.clipHit);
    sound->audioCat = load(data.clipCat);
    return sound;
}

void BuildPinWoodScene() {
    engine::BuildScope scope;  // everything wakes wired
    const PinWoodData& data = Data();
    // Done before the shapes below name their pictures, so the names are already known when the
    // sprites are drawn.
    DefinePinWoodPictures(data);
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = kSky,
                                  .instruction = "Tap to shoot a pin when the cats are up high!",
                                  .ownLevelManager = true});
    // The ground, the floor and the cats follow this line, but the pole isn't placed from it here,
    // so moving posStart.y shifts the pins along the pole.
    const float lineY = data.posStart.y;
    const float groundTop = lineY - kGroundBelowLine;
    // The ground hides the pole's foot until the last pins pull it out.
    Shape("Ground", kit.world, SpriteShape::Rectangle, {20, 10}, kSoil, {0, groundTop - 5, 0}, kGroundOrder);
    Shape("Grass", kit.world, SpriteShape::Rectangle, {20, 0.25f}, kGrass, {0, groundTop - 0.12f, 0},
          kGroundOrder + 1);
    // The floor is a bare collider: 2 thick and centred 1 under groundTop, so its upper face meets
    // the top of the drawn ground. It has no pin tag, so a cat landing on it is only kicked.
    engine::GameObject* floor = engine::GameObject::Create("Floor", kit.world);
    floor->transform()->SetPosition({0, groundTop - 1, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 2});

    PinWoodGame::Wood* wood = BuildPole(kit);
    BuildSound(kit);

    auto* level = kit.root->AddComponent<LevelPinWoodController>();
    level->pinTemplate = kPinWoodPinTemplate;
    level->posStart = data.posStart;
    level->wood = wood;
    for (size_t i = 0; i < data.cats.size(); ++i)
        level->listCats.emplace_back(BuildCat(kit, data.cats[i], static_cast<int>(i), lineY));
    level->finger = BuildHand(kit, data.posStart);
    level->uiWin = kit.screens.uIGameWin;
    level->uiLose = kit.screens.uIGameLose;
    level->uiLoseNormal = kit.screens.uILoseNormal;
    level->missionTime = kit.screens.missionTime;
    level->missionCount = kit.screens.missionCount;
    // The data's countdown and target range replace the screens' own numbers while the scene is
    // still being built; a kit without these screens is passed over.
    if (kit.screens.missionTime) kit.screens.missionTime->numTime = data.numTime;
    if (kit.screens.missionCount) {
        kit.screens.missionCount->numMin = data.numMin;
        kit.screens.missionCount->numMax = data.numMax;
    }
    UIChooseSkinPinWood* chooser = BuildUIChooseSkinPinWood(kit.canvas);
    // Both lists are flat with three entries a theme, so cat i of theme t is at 3t + i in either:
    // theme 2's cat 1 is entry 7. ReadTheme drops incomplete themes, which keeps that sum true and
    // lets Die reuse the living index.
    for (const auto& theme : data.themes) {
        for (const auto& cat : theme.live) chooser->listSpritesLive.push_back(cat.name);
        for (const auto& cat : theme.die) chooser->listSpritesDie.push_back(cat.name);
    }
    level->uIChooseSkinPinWood = chooser;
}
}  // namespace

// Has to run before the scene is opened: the level and the pole hold only template names, and
// Wood::BuildCandy stops at the first segment it can't get a copy of.
void RegisterPinWoodScenes() {
    engine::Templates::Register(kPinWoodPinTemplate, BuildPin);
    engine::Templates::Register(kPinWoodSegmentTemplate, BuildSegment);
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildPinWoodScene(); });
}
