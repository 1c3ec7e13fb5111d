// The striking tiger scene: a sky column, the animal low in the view, ten rows of obstacles above it,
// the trap that hangs under the view and moves with it, the best score, the tap hint and the animal
// strip.
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "core/scene_components/TutorialAids.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/data/ObjectTree.h"
#include "ui/Theme.h"
#include "games/arcade/striking_tiger/StrikingTiger.h"
#include "games/arcade/striking_tiger/StrikingTigerScenes.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "core/sound/SoundAll.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

// The extern declaration in the scene's header gives this const external linkage; without it a
// const at namespace scope would stay private to this source file.
const char* const kStrikingTigerDataFile = "games/striking_tiger/striking_tiger.json";

// The order is a contract: RegisterStrikingTigerScenes binds a builder to positions 0, 1 and 2,
// and the level receives the same list to draw rows from. The static is filled on the first call,
// so callers don't depend on the order in which globals are set up.
const std::vector<std::string>& StrikingTigerRowTemplates() {
    static const std::vector<std::string> names = {"LVL_STRIKING_TIGER/Logs", "LVL_STRIKING_TIGER/Stones",
                                                   "LVL_STRIKING_TIGER/Bamboo"};
    return names;
}

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace minigame;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_STRIKING_TIGER;
// With distanceSafe at its default of 6, the gap is 6 - 3 = 3 units. The halves, their pictures
// and the checkpoint box are all sized from this value, so they change together.
constexpr float kHalfWidth = 3.0f;  // a half's width: the gap between the halves is distanceSafe less this
constexpr float kRowThickness = 0.6f;
constexpr float kAnimalRadius = 0.34f;
constexpr Vector3 kAnimalStart{0, -1, 0};
// The trap's box is 1 unit high, so its upper edge lies 7 units under the follower.
constexpr float kTrapBelow = 7.5f;  // under the view's centre: past its bottom edge
constexpr int kRowOrder = 5;
// The animal's pieces use orders 9 to 12, which keeps them in front of the rows at 5 and 6.
constexpr int kAnimalOrder = 10;
constexpr Color kSky{0.55f, 0.8f, 0.96f, 1};
constexpr Color kInk{0.12f, 0.1f, 0.12f, 1};

// The name is the link between three places: the texture is defined under it, and both the level's
// sprite list and the strip refer to it.
struct AnimalPicture {
    std::string name;
    engine::TextureRecipe recipe;
};

// These values stand in for whatever the data file leaves out or gets wrong, so the game can be
// built without the file.
struct StrikingTigerData {
    float forceX = 75, forceY = 430, mass = 1, gravityScale = 1.6f;
    int numMin = 8, numMax = 13;
    std::vector<AnimalPicture> animals;
    std::vector<std::string> clips;
};

constexpr std::pair<const char*, engine::TexturePattern> kPatterns[] = {{"Checks", engine::TexturePattern::Checks},
                                                                       {"Stripes", engine::TexturePattern::Stripes},
                                                                       {"Dots", engine::TexturePattern::Dots},
                                                                       {"Gradient", engine::TexturePattern::Gradient}};

// Reads one entry of the animals list. An entry without a name yields nothing, since no sprite
// could refer to its texture; other bad fields fall back and the animal is kept.
std::optional<AnimalPicture> ReadAnimal(engine::JsonReader& reader) {
    AnimalPicture picture;
    picture.name = reader.String("name", "");
    if (picture.name.empty()) {
        reader.Report("name: an animal needs a picture name");
        return std::nullopt;
    }
    picture.recipe.pattern = reader.Choice("pattern", kPatterns, engine::TexturePattern::Stripes);
    // Held to 1 to 64: a 0 in the data becomes 1 and a 100 becomes 64.
    picture.recipe.cells = std::clamp(reader.Int("cells", 4), 1, 64);
    picture.recipe.width = picture.recipe.height = 120;
    const std::vector<std::string> colors = reader.Texts("colors");
    // The first colour fills recipe.first and the second recipe.second; further ones are ignored.
    // A text that does not parse is reported and leaves the recipe's own colour in place.
    for (size_t i = 0; i < colors.size() && i < 2; ++i) {
        if (auto color = engine::ParseHexColor(colors[i]))
            (i == 0 ? picture.recipe.first : picture.recipe.second) = *color;
        else
            reader.Report("colors: not a colour: " + colors[i]);
    }
    return picture;
}

// Both bounds are exclusive, so 0 and 10000 are refused. A NaN fails both comparisons and is
// refused too. With a fallback of 75, a value of -5 is reported and 75 is returned.
float Positive(engine::JsonReader& reader, const std::string& field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (value > 0 && value < 10000) return value;
    reader.Report(field + ": must be above 0");
    return fallback;
}

const StrikingTigerData& Data() {
    // Read once, on the first call, and kept until the program ends, so later edits to the file
    // have no effect on a running game. A file that cannot be loaded becomes an empty object, and
    // the fields then keep their defaults.
    static const std::unique_ptr<const StrikingTigerData> data = [] {
        const nlohmann::json json = engine::LoadJson(kStrikingTigerDataFile).value_or(nlohmann::json::object());
        engine::JsonReader reader(json, kStrikingTigerDataFile);
        auto read = std::make_unique<StrikingTigerData>();
        read->forceX = Positive(reader, "forceX", read->forceX);
        read->forceY = Positive(reader, "forceY", read->forceY);
        read->mass = Positive(reader, "mass", read->mass);
        read->gravityScale = Positive(reader, "gravityScale", read->gravityScale);
        // An absent range skips this block and keeps 8 to 13.
        if (const nlohmann::json* range = reader.Has("targetRange") ? reader.Array("targetRange") : nullptr) {
            // The checks run left to right: the size guards the indexing, and the type tests guard
            // the get calls. [5, 5] passes, while [0, 4] and [9, 3] are reported. Both ends are
            // taken or neither, so a minimum from the file never meets a default maximum.
            if (range->size() == 2 && (*range)[0].is_number_integer() && (*range)[1].is_number_integer() &&
                (*range)[0].get<int>() >= 1 && (*range)[1].get<int>() >= (*range)[0].get<int>()) {
                read->numMin = (*range)[0].get<int>();
                read->numMax = (*range)[1].get<int>();
            } else {
                reader.Report("targetRange: [min, max], whole numbers from 1, max not below min");
            }
        }
        read->animals = reader.Records<AnimalPicture>("animals", ReadAnimal);
        if (read->animals.empty()) reader.Report("animals: none; the animal keeps its plain look");
        read->clips = reader.Texts("clips");
        return std::unique_ptr<const StrikingTigerData>(std::move(read));
    }();
    return *data;
}

// A half of a row: a solid block tagged as an obstacle, its look by the template.
Transform* BuildHalf(Transform* row, const std::string& name, Color color, Color trim) {
    engine::GameObject* half = engine::GameObject::Create(name, row);
    half->tag = StrikingTiger::PlayerController::kObstacleTag;
    // The collider and the block below share one size, so the animal is stopped where the picture
    // shows an edge.
    half->AddComponent<engine::BoxCollider2D>()->SetSize({kHalfWidth, kRowThickness});
    Shape("Block", half->transform(), SpriteShape::RoundedRectangle, {kHalfWidth, kRowThickness}, color, {}, kRowOrder)
        ->cornerRadius = 0.18f;
    Shape("Trim", half->transform(), SpriteShape::Rectangle, {kHalfWidth - 0.3f, 0.1f}, trim, {0, 0.12f, 0},
          kRowOrder + 1);
    return half->transform();
}

// Shared by the three templates, which differ in colours and in the third piece. The halves get no
// position here, because placing them belongs to Obstacle::Setup.
void BuildRow(engine::GameObject& root, Color color, Color trim, bool third) {
    auto* row = root.AddComponent<Obstacle>();
    row->objObstcle1 = BuildHalf(root.transform(), "objObstcle1", color, trim);
    row->objObstcle2 = BuildHalf(root.transform(), "objObstcle2", color, trim);
    engine::GameObject* check = engine::GameObject::Create("objCheckPoint", root.transform());
    check->tag = StrikingTiger::PlayerController::kCheckTag;
    auto* box = check->AddComponent<engine::BoxCollider2D>();
    // This fills the gap: 6 - 3 = 3 units wide and as thick as the row. It reads distanceSafe from
    // the component just added, so the row must exist before the checkpoint.
    box->SetSize({row->distanceSafe - kHalfWidth, kRowThickness});
    // A trigger reports the overlap without blocking. A solid box here would close the gap.
    box->SetTrigger(true);
    Shape("Star", check->transform(), SpriteShape::Circle, {0.22f, 0.22f}, {1, 0.9f, 0.3f, 1}, {}, kRowOrder);
    row->objCheckPoint = check;
    // Rows without the piece leave objObstcle3 null, so code that uses it has to test it first.
    if (!third) return;
    // A spinning block halfway up to the next row, over the gap.
    engine::GameObject* piece = engine::GameObject::Create("objObstcle3", root.transform());
    piece->tag = StrikingTiger::PlayerController::kObstacleTag;
    // Half of the level's default distanceObstacle of 5; a change to that spacing needs a matching
    // change here.
    piece->transform()->SetLocalPosition({0, 2.5f, 0});
    piece->AddComponent<engine::BoxCollider2D>()->SetSize({0.55f, 0.55f});
    Shape("Block", piece->transform(), SpriteShape::Rectangle, {0.55f, 0.55f}, trim, {}, kRowOrder)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 45});
    row->objObstcle3 = piece->transform();
}

// Returns the controller and hands the body's renderer back through fur, which the level uses to
// change the animal's picture.
StrikingTiger::PlayerController* BuildAnimal(const SceneKit& kit, engine::SpriteRenderer*& fur) {
    const StrikingTigerData& data = Data();
    engine::GameObject* object = engine::GameObject::Create("Animal", kit.world);
    object->transform()->SetPosition(kAnimalStart);
    auto* body = object->AddComponent<engine::RigidBody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);  // still until the first tap
    // Automatic mass would be derived from the collider, so it is turned off before the data's
    // mass is set.
    body->SetUseAutoMass(false);
    body->SetMass(data.mass);
    body->SetGravityScale(data.gravityScale);
    // Without continuous detection, a fast animal could cross a row only 0.6 thick between two
    // physics steps.
    body->SetContinuous(true);
    // Keeps the animal upright when it strikes the edge of a block off centre.
    body->SetConstraints(engine::FREEZE_ROTATION);
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(kAnimalRadius);
    auto* player = object->AddComponent<StrikingTiger::PlayerController>();
    player->rigiBody = body;
    // Replaces the controller's own defaults of 90 and 420 with the data's values, or with 75 and
    // 430 when the file has none.
    player->forceX = data.forceX;
    player->forceY = data.forceY;
    // The looks hang from a child of their own, so the controller can hide them while the body and
    // its collider stay active.
    engine::GameObject* picture = engine::GameObject::Create("Picture", object->transform());
    Transform* t = picture->transform();
    const float r = kAnimalRadius;
    for (float side : {-1.f, 1.f})
        Shape(side < 0 ? "EarLeft" : "EarRight", t, SpriteShape::Circle, {0.28f, 0.28f}, kInk,
              {side * r * 0.7f, r * 0.75f, 0}, kAnimalOrder - 1);
    // White leaves the colours of an animal texture untinted. The circle's diameter of 0.68
    // matches the collider's radius of 0.34.
    fur = Shape("Body", t, SpriteShape::Circle, {2 * r, 2 * r}, Color::white(), {}, kAnimalOrder);
    for (float x : {-0.13f, 0.13f}) {
        Shape("Eye", t, SpriteShape::Circle, {0.17f, 0.2f}, Color::white(), {x, 0.08f, 0}, kAnimalOrder + 1);
        Shape("Pupil", t, SpriteShape::Circle, {0.08f, 0.11f}, kInk, {x, 0.07f, 0}, kAnimalOrder + 2);
    }
    Shape("Nose", t, SpriteShape::Circle, {0.12f, 0.08f}, {0.9f, 0.4f, 0.5f, 1}, {0, -0.1f, 0}, kAnimalOrder + 1);
    player->picture = picture;
    return player;
}

// The view's follower: the trap under the view hangs from it.
void BuildFollower(const SceneKit& kit, Transform* animal) {
    engine::GameObject* follower = engine::GameObject::Create("CameraController", kit.world);
    auto* camera = follower->AddComponent<StrikingTiger::CameraController>();
    camera->player = animal;
    // As a child of the follower, the trap keeps its distance under the view however far the climb
    // has gone.
    engine::GameObject* trap = engine::GameObject::Create("Trap", follower->transform());
    trap->tag = StrikingTiger::PlayerController::kFinishTag;
    trap->transform()->SetLocalPosition({0, -kTrapBelow, 10});
    auto* box = trap->AddComponent<engine::BoxCollider2D>();
    // Reaches 15 units to each side, so an animal that has drifted sideways still falls into it.
    box->SetSize({30, 1});
    box->SetTrigger(true);
}

engine::GameObject* BuildHint(Transform* canvas) {
    engine::GameObject* tut = engine::ui::CreateUIObject("objTut", canvas);
    auto* rect = dynamic_cast<engine::RectTransform*>(tut->transform());
    // Anchors at the corners with no extra size stretch the hint over the whole canvas. The pads'
    // anchors of 0.25 and 0.75 then fall in the middle of the left and right halves.
    if (rect) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }
    auto* turns = tut->AddComponent<TutStriking>();
    engine::GameObject* sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::Image* pad = UiBuild::Panel(i == 0 ? "TapLeft" : "TapRight", tut->transform(),
                                            {.anchor = {i == 0 ? 0.25f : 0.75f, 0.5f},
                                             .size = {360, 150},
                                             .color = {1, 1, 1, 0.75f}});
        // The pad must not catch the pointer, or it would take the very tap it asks for.
        pad->raycastTarget = false;
        UiBuild::Label("txt", pad->transform(),
                       {.text = i == 0 ? "< TAP" : "TAP >", .size = {340, 140}, .fontSize = Theme::TextSize::kTitle,
                        .color = Theme::kInk, .bold = true});
        sides[i] = pad->gameObject();
    }
    // Only the left pad shows at first; TutStriking holds both.
    sides[1]->SetActive(false);
    turns->objTut1 = sides[0];
    turns->objTut2 = sides[1];
    return tut;
}

void BuildStrikingTigerScene() {
    engine::BuildScope scope;
    const StrikingTigerData& data = Data();
    // The pictures are defined before the level and the strip are given their names.
    for (const auto& animal : data.animals) engine::Textures::Define(animal.name, animal.recipe);
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = kSky,
                                  .clips = data.clips,
                                  .instruction = "Tap left or right to jump up through the gaps!",
                                  .cameraSize = StrikingTiger::LevelController::kCameraSize});
    // No countdown in this game: the widget stays closed.
    if (kit.screens.missionTime) kit.screens.missionTime->gameObject()->SetActive(false);
    // The range the challenge target is drawn from, 8 to 13 unless the data says otherwise.
    if (kit.screens.missionCount) {
        kit.screens.missionCount->numMin = data.numMin;
        kit.screens.missionCount->numMax = data.numMax;
    }
    engine::SpriteRenderer* fur = nullptr;
    // BuildAnimal comes first because it fills fur, and because the follower and the level both
    // need the controller it returns.
    StrikingTiger::PlayerController* player = BuildAnimal(kit, fur);
    BuildFollower(kit, player->transform());

    auto* level = kit.root->AddComponent<StrikingTiger::LevelController>();
    level->listPrefabObstacles = StrikingTigerRowTemplates();
    level->playerController = player;
    level->spriteAnimal = fur;
    // This list and the strip's spriteItem are filled from the same animals in the same order, so
    // one index means the same animal in both. With no animals both stay empty.
    for (const auto& animal : data.animals) level->spriteOrigins.push_back(animal.name);
    level->missionCount = kit.screens.missionCount;
    level->missionTime = kit.screens.missionTime;
    level->uIGameWin = kit.screens.uIGameWin;
    level->uIGameLose = kit.screens.uIGameLose;
    // The highscore lose screen is created here, while the win screen and the other lose screen
    // come from the kit.
    level->uILoseNormal = InstantiateUILoseHighscore(kit.world);
    level->soundAll = kit.soundAll;
    level->txtHighScores = UiBuild::Label("txtHighScores", kit.canvas,
                                          {.text = "HIGHSCORE: 0", .anchor = {0.5f, 0.72f}, .size = {900, 110},
                                           .fontSize = Theme::TextSize::kTitle, .color = Theme::kInk, .bold = true});
    level->txtHighScores->raycastTarget = false;
    level->objTut = BuildHint(kit.canvas);
    // The count comes from the list that fills spriteItem on the next line, so the strip has one
    // picture for each item.
    UIChooseItem* strip = BuildUIChooseItem(kit.canvas, static_cast<int>(data.animals.size()), false, {0.5f, 0.29f});
    for (const auto& animal : data.animals) strip->spriteItem.push_back(animal.name);
    level->uIChooseItem = strip;
}
}  // namespace

// Only stores the builders; a row or the scene is built when it is asked for. A fourth name in the
// template list needs a fourth registration here, or the level could draw a row that has no
// builder.
void RegisterStrikingTigerScenes() {
    const auto& rows = StrikingTigerRowTemplates();
    engine::Templates::Register(rows[0], [](engine::GameObject& root) {
        BuildRow(root, {0.62f, 0.4f, 0.22f, 1}, {0.45f, 0.28f, 0.15f, 1}, false);
    });
    engine::Templates::Register(rows[1], [](engine::GameObject& root) {
        BuildRow(root, {0.55f, 0.57f, 0.62f, 1}, {0.36f, 0.38f, 0.43f, 1}, false);
    });
    // The one template with the piece over the gap, so its rows ask for steering between gaps as
    // well.
    engine::Templates::Register(rows[2], [](engine::GameObject& root) {
        BuildRow(root, {0.36f, 0.7f, 0.34f, 1}, {0.2f, 0.48f, 0.2f, 1}, true);
    });
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildStrikingTigerScene(); });
}
