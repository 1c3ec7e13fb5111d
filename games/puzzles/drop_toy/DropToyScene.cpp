// The drop toy scene: a warm room with a claw gliding on its rail at the top, rows of pegs and two
// slopes the toys tumble through, and a basket on the ground piece at the bottom whose floor is the
// exit. Toys that miss the basket land on the floor beside it and stay there.
#include <cmath>
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/puzzles/drop_toy/DropToyContrller.h"
#include "games/puzzles/drop_toy/DropToyData.h"
#include "games/puzzles/drop_toy/DropToyScenes.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

// The header declares these two names extern, and that declaration gives the const pointers
// external linkage here. Without it, a namespace-scope const would be private to this source and
// other users of the header would fail to link.
const char* const kDropToyDataFile = "games/drop_toy/drop_toy.json";
const char* const kDropToyTemplate = "LVL_DROP_TOY/Toy";

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using minigame::Shape;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_DROP_TOY;
constexpr float kBoard = 0.3f;  // the thickness of slopes, walls and the basket's sides
constexpr Color kWood{0.62f, 0.42f, 0.28f, 1};
constexpr Color kPeg{0.36f, 0.4f, 0.55f, 1};
constexpr Color kSlope{0.5f, 0.36f, 0.62f, 1};
constexpr Color kBasket{0.95f, 0.55f, 0.2f, 1};
constexpr Color kExit{0.3f, 0.82f, 0.45f, 1};
constexpr Color kMetal{0.55f, 0.6f, 0.68f, 1};
constexpr Color kMetalDark{0.32f, 0.35f, 0.42f, 1};
// Sort orders leave gaps so that parts can be stacked within a layer: the claw uses 30 for arms
// and cable, 31 for the prong tips and 32 for the hub, while toys sit between scenery and claw.
constexpr int kSceneryOrder = 10, kToyOrder = 20, kClawOrder = 30;

// Loads the data on the first call and hands out the same object afterwards, so the scene, the
// field and each toy built from the template share one set of numbers. The static lives until the
// program exits, which keeps the returned references valid, and a later change to the JSON is not
// picked up while the program runs.
const DropToyData& Data() {
    static const std::unique_ptr<const DropToyData> data =
        std::make_unique<const DropToyData>(LoadDropToyData(kDropToyDataFile));
    return *data;
}

// The claw glides from side to side on its rail, in game time, starting from the middle.
class ClawSway : public engine::Behaviour {
public:
    // Both are overwritten by BuildField. seconds is a divisor in Update, so it must not be 0.
    float sway = 0, seconds = 1;
    void Update() override {
        elapsed_ += engine::Time::deltaTime;
        Vector3 at = transform()->localPosition();
        // Half a sine period lasts `seconds`, so that is also the time from one end to the other.
        // With sway 2.2 and seconds 2.4 the claw is at +2.2 after 1.2 s, back at 0 after 2.4 s and
        // at -2.2 after 3.6 s. Only x is replaced, so the height set by BuildField stays.
        at.x = sway * std::sin(engine::kPi * elapsed_ / seconds);
        transform()->SetLocalPosition(at);
    }

private:
    float elapsed_ = 0;
};

// A regular outline of `corners` points at `radius`, every other one at `inner` when given.
std::vector<Vector2> Outline(int corners, float radius, float inner) {
    std::vector<Vector2> points;
    // A star needs twice the points, since outer and inner corners alternate; an inner of 0 gives
    // the plain polygon.
    const int count = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        // Starting at a quarter turn puts the first corner straight up, and the rest follow
        // counterclockwise. Three corners are 120 degrees apart; a five-pointed star has ten
        // points 36 degrees apart, with the odd ones pulled in to `inner`.
        const float angle = engine::kPi / 2 + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
        const float r = inner > 0 && i % 2 == 1 ? inner : radius;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

// Turns one authored toy into the shape, colour, size and outline the controller keeps in
// listSprToys. Only the look differs between toys: the body built by BuildToy is a circle of the
// same radius for each, so these outlines are scaled to stay close to that circle.
DropToy::ToyPicture Picture(const DropToyPictureData& toy, float radius) {
    DropToy::ToyPicture picture;
    picture.color = toy.color;
    picture.size = {radius * 2, radius * 2};
    switch (toy.shape) {
        case DropToyShape::CIRCLE: picture.shape = SpriteShape::Circle; break;
        case DropToyShape::BOX:
            picture.shape = SpriteShape::RoundedRectangle;
            // A full 2 x radius square would stick far out of the round body at its corners. At
            // 1.5 the corners lie about 1.06 radii from the centre, so the box seems to touch what
            // the circle touches.
            picture.size = {radius * 1.5f, radius * 1.5f};
            break;
        case DropToyShape::STAR:
            picture.shape = SpriteShape::Polygon;
            // With a radius of 0.5 the tips reach 0.525 and the notches 0.25, so the tips just
            // pass the edge of the round body.
            picture.points = Outline(5, radius * 1.05f, radius * 0.5f);
            break;
        case DropToyShape::TRIANGLE:
            picture.shape = SpriteShape::Polygon;
            picture.points = Outline(3, radius * 1.1f, 0);
            break;
        case DropToyShape::DIAMOND:
            picture.shape = SpriteShape::Polygon;
            // A cut gem: a flat crown over a point.
            picture.points = {{0, -radius}, {radius, radius * 0.15f}, {radius * 0.55f, radius * 0.65f},
                              {-radius * 0.55f, radius * 0.65f}, {-radius, radius * 0.15f}};
            break;
    }
    return picture;
}

// A solid board from one point to another (scenery: no body).
engine::GameObject* Board(const std::string& name, Transform* parent, Vector2 from, Vector2 to, float thickness,
                          Color color) {
    // The box is built lying along its own x axis, centred between the two points, and then turned
    // to the direction from `from` to `to`. With the default walls, WallLeft runs from y -7.6 to
    // 7.8: its centre is at y 0.1, its length 15.4 and its angle 90 degrees.
    const Vector2 mid = (from + to) * 0.5f;
    const Vector2 along = to - from;
    const float length = along.Length();
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition({mid.x, mid.y, 0});
    object->transform()->SetLocalEulerAngles({0, 0, std::atan2(along.y, along.x) * 180 / engine::kPi});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({length, thickness});
    // The picture is a child of the turned object and has the collider's size, so the two stay
    // lined up at any angle.
    Shape("Look", object->transform(), SpriteShape::RoundedRectangle, {length, thickness}, color, {}, kSceneryOrder);
    return object;
}

// Fills the root of each toy made from the template. The body is a plain circle whatever picture
// the toy shows, so the toys all roll and bounce alike.
void BuildToy(engine::GameObject& root) {
    const DropToyData& data = Data();
    auto* body = root.AddComponent<engine::RigidBody2D>();
    // Continuous collision keeps a fast toy from passing through a thin board between two physics
    // steps; slopes, walls and basket sides are only 0.3 thick and the toy falls under scaled
    // gravity.
    body->SetContinuous(true);
    body->SetGravityScale(data.toyGravity);
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(data.toyRadius);
    circle->SetBounciness(data.toyBounciness);
    circle->SetFriction(0.3f);
    auto* toy = root.AddComponent<DropToy::Toy>();
    // A white circle is only the starting look, as wide as the collider; the renderer is kept on
    // the toy so that its picture can be changed.
    toy->sprRenderer = Shape("Picture", root.transform(), SpriteShape::Circle,
                             {data.toyRadius * 2, data.toyRadius * 2}, Color::white(), {}, kToyOrder);
}

// Two prongs from the hub, turned in round the held toy (closed) or out (open).
engine::GameObject* Prongs(const std::string& name, Transform* claw, float angle) {
    engine::GameObject* object = engine::GameObject::Create(name, claw);
    for (float side : {-1.f, 1.f}) {
        engine::GameObject* arm = engine::GameObject::Create(side < 0 ? "Left" : "Right", object->transform());
        arm->transform()->SetLocalPosition({side * 0.45f, -0.15f, 0});
        // Multiplying by side mirrors the two arms. The arms hang down from their pivots, so a
        // negative angle swings both tips towards the middle and a positive one swings them apart:
        // at -12 the tips are about 0.2 from the centre line, at 32 about 1.09.
        arm->transform()->SetLocalEulerAngles({0, 0, side * angle});
        Shape("Arm", arm->transform(), SpriteShape::RoundedRectangle, {0.22f, 1.3f}, kMetalDark, {0, -0.6f, 0},
              kClawOrder);
        Shape("Tip", arm->transform(), SpriteShape::Circle, {0.3f, 0.3f}, kMetal, {0, -1.2f, 0}, kClawOrder + 1);
    }
    return object;
}

void BuildField(Transform* world, DropToyContrller& game) {
    const DropToyData& data = Data();
    const float top = data.wallTop, bottom = data.wallBottom, side = data.wallX;
    Board("WallLeft", world, {-side, bottom}, {-side, top}, kBoard, kWood);
    Board("WallRight", world, {side, bottom}, {side, top}, kBoard, kWood);
    // The floor is 0.5 thick and its centre is lowered by half of that, so its upper face lies
    // exactly at wallBottom.
    Board("Floor", world, {-side, bottom - 0.25f}, {side, bottom - 0.25f}, 0.5f, kWood);
    for (size_t i = 0; i < data.pegs.size(); ++i) {
        engine::GameObject* peg = engine::GameObject::Create("Peg_" + std::to_string(i), world);
        peg->transform()->SetLocalPosition({data.pegs[i].x, data.pegs[i].y, 0});
        auto* collider = peg->AddComponent<engine::CircleCollider2D>();
        // The collider radius and the drawn diameter come from the same value, so toys bounce
        // where the peg is seen to end.
        collider->SetRadius(data.pegRadius);
        collider->SetBounciness(0.3f);
        Shape("Look", peg->transform(), SpriteShape::Circle, {data.pegRadius * 2, data.pegRadius * 2}, kPeg, {},
              kSceneryOrder);
    }
    for (size_t i = 0; i < data.slopes.size(); ++i)
        Board("Slope_" + std::to_string(i), world, data.slopes[i].from, data.slopes[i].to, kBoard, kSlope);

    // The ground piece: the basket's sides and its floor, the exit, move with it.
    engine::GameObject* ground = engine::GameObject::Create("objGround", world);
    ground->transform()->SetLocalPosition({0, data.groundY, 0});
    const float half = data.groundWidth / 2;
    // Basket heights are relative to the ground piece, hence the subtraction of groundY. With the
    // defaults this is -7.6 + 0.3 + 6.6 = -0.7, or -7.3 in the world; the board is 0.3 thick, so
    // its underside clears the room's floor by 0.15 and the basket can slide without scraping.
    const float floorY = bottom + 0.3f - data.groundY;  // the basket's floor stands just off the room's floor
    // The sides start at the underside of the exit board, which closes the lower corners.
    // groundWidth is measured between the centres of the sides, so the default 4.2 leaves an
    // opening of 3.9.
    for (float s : {-1.f, 1.f})
        Board(s < 0 ? "SideLeft" : "SideRight", ground->transform(), {s * half, floorY - kBoard / 2},
              {s * half, floorY + data.groundWallHeight}, kBoard, kBasket);
    engine::GameObject* exit = Board("Exit", ground->transform(), {-half, floorY}, {half, floorY}, kBoard, kExit);
    // Only the basket's floor carries the exit tag; its sides are ordinary boards, so touching
    // them is not touching the exit.
    exit->tag = DropToy::Toy::kExitTag;
    game.objGround = ground->transform();
    game.groundRange = data.groundRange;
    game.groundMoveSeconds = data.groundMoveSeconds;

    // The rail and the claw on its cable, holding the next toy.
    Shape("Rail", world, SpriteShape::RoundedRectangle, {2 * (data.clawSway + 1), 0.25f}, kMetalDark,
          {0, data.clawY + 1.3f, 0}, kSceneryOrder);
    // Everything the claw carries is parented to it, so ClawSway moves cable, hub, prongs and held
    // toy together. The rail belongs to the world and stays still; it is one unit longer than the
    // sway at each end.
    engine::GameObject* claw = engine::GameObject::Create("Claw", world);
    claw->transform()->SetLocalPosition({0, data.clawY, 0});
    auto* sway = claw->AddComponent<ClawSway>();
    sway->sway = data.clawSway;
    sway->seconds = data.clawSwaySeconds;
    Shape("Cable", claw->transform(), SpriteShape::Rectangle, {0.08f, 1.3f}, kMetalDark, {0, 0.65f, 0}, kClawOrder);
    Shape("Hub", claw->transform(), SpriteShape::RoundedRectangle, {1.3f, 0.45f}, kMetal, {0, 0, 0}, kClawOrder + 2);
    // The order matters: index 0 is the closed claw and index 1 the open one. The open prongs are
    // hidden below, so the scene starts with a closed claw holding a toy.
    game.listObjClaws = {engine::Ref<engine::GameObject>(Prongs("ClawClosed", claw->transform(), -12)),
                         engine::Ref<engine::GameObject>(Prongs("ClawOpen", claw->transform(), 32))};
    game.listObjClaws[1]->SetActive(false);
    game.sprSpawnToy = Shape("sprSpawnToy", claw->transform(), SpriteShape::Circle,
                             {data.toyRadius * 2, data.toyRadius * 2}, Color::white(),
                             {0, -0.45f - data.toyRadius * 1.3f, 0}, kToyOrder);
    for (const DropToyPictureData& toy : data.toys) game.listSprToys.push_back(Picture(toy, data.toyRadius));
    game.prefabToy = kDropToyTemplate;
}

// Builds the scene from the kit outwards: the kit supplies the world node and the end screens,
// BuildField fills the world and the controller's field references, and the last lines connect the
// screens. The kit must come first because everything else hangs from it.
void BuildDropToyScene() {
    const DropToyData& data = Data();
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                                      .backdrop = data.backdrop,
                                                      .instruction = "Tap to drop a toy into the basket!",
                                                      .ownLevelManager = true});
    engine::BuildScope scope;
    engine::GameObject* soundObject = engine::GameObject::Create("DropToySound", kit.world);
    auto* sound = soundObject->AddComponent<DropToy::SoundManager>();
    sound->audioSource = soundObject->AddComponent<engine::AudioSource>();
    sound->audioDrop = engine::AudioClip::Load(data.clipDrop);
    sound->audioHit = engine::AudioClip::Load(data.clipHit);
    sound->audioExit = engine::AudioClip::Load(data.clipExit);

    auto* game = engine::GameObject::Create("DropToyContrller", kit.world)->AddComponent<DropToyContrller>();
    BuildField(kit.world, *game);
    game->missionTime = kit.screens.missionTime;
    game->missionCount = kit.screens.missionCount;
    game->uiWin = kit.screens.uIGameWin;
    game->uiLose = kit.screens.uIGameLose;
    game->uiLoseNormal = kit.screens.uILoseNormal;
    // The kit may come without either mission display, so each is tested before the authored
    // countdown or target range is written to it.
    if (kit.screens.missionTime) kit.screens.missionTime->numTime = data.numTime;
    if (kit.screens.missionCount) {
        kit.screens.missionCount->numMin = data.numMin;
        kit.screens.missionCount->numMax = data.numMax;
    }
}
}  // namespace

void RegisterDropToyScenes() {
    // The key has to match the one BuildField puts in prefabToy, because the controller names the
    // toy template only by that string.
    engine::Templates::Register(kDropToyTemplate, [](engine::GameObject& root) { BuildToy(root); });
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildDropToyScene(); });
}
