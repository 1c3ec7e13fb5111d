// Red light's scene: a sand field between the start and the finish line, the doll at the far end with
// its two lights, the player's runner and the bots (two figure rigs each, one showing), the lamps and
// the seconds at the top, the shield button, the joystick at the bottom, the theme chooser, and the
// shared end screens. Each map is a template of its pieces laid over the field.
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "games/arcade/green_red_light/GreenRedLightData.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"
#include "games/arcade/green_red_light/GreenRedLightScenes.h"
#include "games/arcade/green_red_light/MapPieces.h"
#include "games/arcade/green_red_light/Runners.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenLayers.h"
#include "ui/joystick/OnScreenJoystick.h"
#include "core/sound/SoundAll.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using minigame::Shape;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_RED_LIGHT;
// The field runs from x -7.3 to 7.3. The sand, both lines and the finish trigger take twice this
// as their width, and the side borders are placed from it, so one change moves them together.
constexpr float kFieldHalfWidth = 7.3f;
constexpr float kRunnerRadius = 0.3f;
// Both rigs run this one controller. AniSquid sets its parameters by name ("isRunFront", "isWin"
// and the rest), so a new controller has to keep those names.
constexpr const char* kController = "runner";
const Color kSand{0.93f, 0.82f, 0.6f, 1};

// The file is read on the first call and kept until the program ends. Registration, the scene and
// the map templates share this one copy, so references into it stay good between calls.
const GreenRedLightData& Data() {
    static const std::unique_ptr<const GreenRedLightData> data =
        std::make_unique<const GreenRedLightData>(LoadGreenRedLightData(kGreenRedLightDataFile));
    return *data;
}

// A trigger reports an overlap without pushing back, so even a piece tagged "Wall" doesn't stop a
// body; the tag is what tells the pieces apart. The borders in BuildGreenRedLightScene are solid
// because they don't go through here.
engine::Collider2D* Trigger(engine::GameObject* object, Vector2 size, const std::string& tag) {
    object->tag = tag;
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    return box;
}

// One figure variant: its skeleton and animator under the runner's facing point.
engine::Animator* Figure(const std::string& name, Transform* point, const std::string& rig, int order,
                         engine::Ref<engine::WorldSkeleton>& skeletonOut) {
    engine::GameObject* object = engine::GameObject::Create(name, point);
    object->transform()->SetLocalScale({0.9f, 0.9f, 1});
    auto* skeleton = object->AddComponent<engine::WorldSkeleton>();
    skeleton->SetRig(rig);
    skeleton->sortingOrder = order;
    // The two halves of a figure go to different owners: the skeleton through this reference to
    // SkinManagerSquid, which dresses and shows it, and the animator by return value to AniSquid,
    // which plays it.
    skeletonOut = skeleton;
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(kController);
    return animator;
}

// Serves the player and the bots alike, so Runner must have the fields filled in below (rb,
// moveSpeed, aniPlayer, pointPlayer, fxDead, fxTele). The body and its circle sit on the root
// while both figures hang from "Point", 0.35 higher, so turning that point doesn't turn the
// collider.
template <class Runner>
Runner* BuildRunner(const std::string& name, Transform* parent, Vector2 at, float speed, int order) {
    const GreenRedLightData& data = Data();
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition({at.x, at.y, 0});
    auto* body = object->AddComponent<engine::RigidBody2D>();
    // The track runs along y, so gravity would drag a runner toward the start line. With rotation
    // frozen, a knock against a border or another runner can't spin it.
    body->SetGravityScale(0);
    body->SetConstraints(engine::FREEZE_ROTATION);
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(kRunnerRadius);
    engine::GameObject* point = engine::GameObject::Create("Point", object->transform());
    point->transform()->SetLocalPosition({0, 0.35f, 0});
    auto* skins = object->AddComponent<SkinManagerSquid>();
    skins->skinNames = data.skinNames;
    auto* ani = object->AddComponent<AniSquid>();
    // The first rig dresses the old figure and the second the new one. When the data lists a
    // single rig, both figures are built from it.
    const std::string oldRig = data.rigs.size() > 0 ? data.rigs[0] : "";
    const std::string newRig = data.rigs.size() > 1 ? data.rigs[1] : oldRig;
    ani->aniPlayer.push_back(Figure("FigureOld", point->transform(), oldRig, order, skins->skeletonMecanimOld));
    ani->aniPlayer.push_back(Figure("FigureNew", point->transform(), newRig, order, skins->skeletonMecanim));
    // This has to follow both Figure calls and the skin list, since it reads all three. It leaves
    // one figure active, which is the one AniSquid then drives; with an empty skin list it logs an
    // error and both figures stay as they were built.
    skins->ChangeSkin(0);
    auto* runner = object->AddComponent<Runner>();
    runner->rb = body;
    runner->moveSpeed = speed;
    runner->aniPlayer = ani;
    runner->pointPlayer = point->transform();
    runner->fxDead = minigame::Burst("fxDead", object->transform(), {0, 0.3f, 0},
                                     {{0.9f, 0.1f, 0.1f, 1}, {0.6f, 0, 0, 1}}, 24, 3, 0.12f, 2);
    runner->fxTele = minigame::Burst("fxTele", object->transform(), {0, 0.3f, 0},
                                     {{0.5f, 0.8f, 1, 1}, {1, 1, 1, 1}}, 18, 2.5f, 0.1f, 0);
    return runner;
}

}  // namespace

// Peels, walls, pads, traps and shields follow one pattern: a named object at the data's position
// carries the tagged trigger, and the pictures are its children. The counter n restarts for each
// kind, so names run Banana1, Banana2, then Wall1.
void BuildGreenRedLightMap(engine::GameObject& root, const GreenRedLightMapData& map) {
    const GreenRedLightData& data = Data();
    auto* allMap = root.AddComponent<AllMap>();
    Transform* at = root.transform();
    engine::GameObject* finish = engine::GameObject::Create("Finish", at);
    finish->transform()->SetPosition({0, data.finishY, 0});
    Shape("Line", finish->transform(), SpriteShape::Rectangle, {2 * kFieldHalfWidth, 0.2f}, {0.85f, 0.1f, 0.2f, 1},
          {0, 0, 0}, 1);
    Trigger(finish, {2 * kFieldHalfWidth, 0.6f}, "Finish");
    int n = 0;
    for (Vector2 p : map.bananas) {
        engine::GameObject* peel = engine::GameObject::Create("Banana" + std::to_string(++n), at);
        peel->transform()->SetPosition({p.x, p.y, 0});
        Shape("Peel", peel->transform(), SpriteShape::Circle, {0.55f, 0.3f}, {1, 0.85f, 0.1f, 1}, {0, 0, 0}, 2);
        Trigger(peel, {0.5f, 0.3f}, "Fruit");
    }
    n = 0;
    // A wall entry is x, y, width, height. The brick and its trigger take the same size, so what
    // is seen is what is hit.
    for (const auto& w : map.walls) {
        engine::GameObject* wall = engine::GameObject::Create("Wall" + std::to_string(++n), at);
        wall->transform()->SetPosition({w[0], w[1], 0});
        Shape("Brick", wall->transform(), SpriteShape::Rectangle, {w[2], w[3]}, {0.55f, 0.3f, 0.25f, 1}, {0, 0, 0},
              2);
        Trigger(wall, {w[2], w[3]}, "Wall");
    }
    n = 0;
    // A pad entry is the pad's x and y, then the exit's x and y. The exit has a picture but no
    // trigger, so coming out there doesn't set off another jump.
    for (const auto& t : map.teleports) {
        engine::GameObject* pad = engine::GameObject::Create("Teleport" + std::to_string(++n), at);
        pad->transform()->SetPosition({t[0], t[1], 0});
        Shape("Pad", pad->transform(), SpriteShape::Circle, {0.8f, 0.8f}, {0.3f, 0.6f, 1, 1}, {0, 0, 0}, 2);
        // The box reaches 0.25 from the centre and the picture 0.4, so a runner can brush the
        // pad's rim without being taken.
        Trigger(pad, {0.5f, 0.5f}, "Shape");
        auto* tele = pad->AddComponent<Teleport>();
        tele->pointTele = minigame::Mark("pointTele", at, {t[2], t[3], 0});
        Shape("Exit", tele->pointTele.get(), SpriteShape::Circle, {0.8f, 0.8f}, {0.6f, 0.85f, 1, 0.6f}, {0, 0, 0}, 1);
    }
    n = 0;
    for (Vector2 p : map.traps) {
        engine::GameObject* trap = engine::GameObject::Create("Trap" + std::to_string(++n), at);
        trap->transform()->SetPosition({p.x, p.y, 0});
        Trigger(trap, {0.7f, 0.7f}, "Missile");
        auto* chong = trap->AddComponent<TrapChong>();
        // The bar turns on an object of its own, so the trap's trigger box stays square to the
        // field while the blade spins.
        engine::GameObject* blade = engine::GameObject::Create("Blade", trap->transform());
        Shape("Bar", blade->transform(), SpriteShape::Rectangle, {1.4f, 0.18f}, {0.35f, 0.35f, 0.4f, 1}, {0, 0, 0}, 3);
        auto* swing = blade->AddComponent<engine::TweenAnimation>();
        swing->kind = engine::TweenAnimationKind::Rotate;
        swing->from = {0, 0, 0};
        swing->to = {0, 0, 360};
        swing->duration = 0.5f;
        // The swing is one full turn in half a second. It must not start by itself:
        // TrapChong::RotateTrap restarts it, and its end calls DoneRotate.
        swing->autoPlay = false;
        chong->swings.push_back(swing);
        chong->objTurnOff = Shape("Off", trap->transform(), SpriteShape::Circle, {0.7f, 0.7f}, {0.5f, 0.5f, 0.55f, 1},
                                  {0, 0, 0}, 2)
                                ->gameObject();
        chong->objTurnOn = Shape("On", trap->transform(), SpriteShape::Circle, {0.7f, 0.7f}, {0.9f, 0.2f, 0.2f, 1},
                                 {0, 0, 0}, 2)
                               ->gameObject();
        chong->objTurnOn->SetActive(false);
        // The callback holds a bare pointer, so it relies on the trap living at least as long as
        // the blade, which is its child.
        swing->onForwardComplete = [chong] { chong->DoneRotate(); };
    }
    n = 0;
    for (Vector2 p : map.shields) {
        engine::GameObject* candy = engine::GameObject::Create("Shield" + std::to_string(++n), at);
        candy->transform()->SetPosition({p.x, p.y, 0});
        Shape("Candy", candy->transform(), SpriteShape::Circle, {0.6f, 0.6f}, {0.4f, 0.9f, 1, 1}, {0, 0, 0}, 2);
        Trigger(candy, {0.6f, 0.6f}, "SugarCandy");
    }
    n = 0;
    // The third number of a bomb entry is its delay in seconds, not a depth. With a delay of 1.5
    // the blast comes 4.5 seconds after Init: the delay, then the three-second count.
    for (Vector3 b : map.bombs) {
        engine::GameObject* object = engine::GameObject::Create("Bomb" + std::to_string(++n), at);
        object->transform()->SetPosition({b.x, b.y, 0});
        auto* bomb = object->AddComponent<TrapBomb>();
        bomb->timeDelay = b.z;
        bomb->objBomb = Shape("Body", object->transform(), SpriteShape::Circle, {0.7f, 0.7f}, {0.15f, 0.15f, 0.2f, 1},
                              {0, 0, 0}, 2)
                            ->gameObject();
        engine::GameObject* label = engine::GameObject::Create("txtBomb", bomb->objBomb->transform());
        auto* text = label->AddComponent<engine::TextMesh>();
        // The label isn't written to until the delay is over, so this text stands through the
        // whole wait and must match the value the count starts from. Being a child of the body, it
        // vanishes with it at the blast.
        text->text = "3";
        text->size = 0.45f;
        text->bold = true;
        text->sortingOrder = 3;
        bomb->txtBomb = text;
        engine::GameObject* blast = engine::GameObject::Create("objDead", object->transform());
        Shape("Blast", blast->transform(), SpriteShape::Circle, {2.2f, 2.2f}, {1, 0.5f, 0.1f, 0.8f}, {0, 0, 0}, 4);
        Trigger(blast, {1.8f, 1.8f}, "Wall");
        // Picture and trigger both belong to this object, so while it is inactive the bomb can be
        // neither seen exploding nor hit. TrapBomb::Explode turns it on and TurnOff hides it
        // again.
        blast->SetActive(false);
        bomb->objDead = blast;
        bomb->fxBomb = minigame::Burst("fxBomb", object->transform(), {0, 0, 0},
                                       {{1, 0.45f, 0.1f, 1}, {1, 0.85f, 0.2f, 1}}, 40, 5, 0.2f, 0);
        // AllMap::PlayBomb starts the bombs on this list. TrapBomb has no Start of its own, so one
        // left off the list would stand there and not count.
        allMap->bombAll.push_back(bomb);
    }
    n = 0;
    for (Vector2 p : map.bots) {
        ++n;
        // Order 5 draws the bots over the pieces on the ground and the blast (4), and under the
        // player (6).
        BotMove* bot = BuildRunner<BotMove>("Bot" + std::to_string(n), at, p, data.botSpeed, 5);
        // The types go round by number: bot 1 is LEFT, bot 2 RIGHT, bot 3 TOP, bot 4 LEFT again.
        bot->type = n % 3 == 0 ? TypePlayer::TOP : n % 3 == 1 ? TypePlayer::LEFT : TypePlayer::RIGHT;
        // Replaces the skin 0 that BuildRunner put on, and may change which of the two figures is
        // showing.
        if (auto* skins = bot->GetComponent<SkinManagerSquid>()) skins->ChangeSkinRandom();
    }
}

namespace {

// The doll at the far end: turned away on green (bossBack), facing the runners on red (bossFront).
void BuildDoll(GreenRedLightManager& game, Transform* world, float y) {
    engine::GameObject* doll = engine::GameObject::Create("Doll", world);
    doll->transform()->SetPosition({0, y, 0});
    // The dress is 1.6 high and centred 0.6 below the doll's point. The scene puts that point 1.4
    // past finishY, so the hem ends exactly on the finish line.
    Shape("Dress", doll->transform(), SpriteShape::Rectangle, {1.4f, 1.6f}, {1, 0.55f, 0.1f, 1}, {0, -0.6f, 0}, 3);
    engine::GameObject* back = engine::GameObject::Create("bossBack", doll->transform());
    Shape("Hair", back->transform(), SpriteShape::Circle, {1.2f, 1.2f}, {0.15f, 0.1f, 0.08f, 1}, {0, 0.6f, 0}, 4);
    engine::GameObject* front = engine::GameObject::Create("bossFront", doll->transform());
    Shape("Face", front->transform(), SpriteShape::Circle, {1.2f, 1.2f}, {1, 0.85f, 0.7f, 1}, {0, 0.6f, 0}, 4);
    Shape("Fringe", front->transform(), SpriteShape::Rectangle, {1.2f, 0.3f}, {0.15f, 0.1f, 0.08f, 1},
          {0, 1.05f, 0}, 5);
    engine::GameObject* eyes = engine::GameObject::Create("objEyeRed", front->transform());
    Shape("EyeL", eyes->transform(), SpriteShape::Circle, {0.22f, 0.22f}, {1, 0, 0, 1}, {-0.25f, 0.65f, 0}, 6);
    Shape("EyeR", eyes->transform(), SpriteShape::Circle, {0.22f, 0.22f}, {1, 0, 0, 1}, {0.25f, 0.65f, 0}, 6);
    // The doll starts in its green pose, back turned. The eyes are a child of the front, so they
    // show when both are active; turning the front off hides them whatever their own state.
    eyes->SetActive(false);
    front->SetActive(false);
    game.bossBack = back;
    game.bossFront = front;
    game.objEyeRed = eyes;
    // At order 8 both washes lie over the runners (5 and 6) and the player's shield bubble (7).
    // Their alphas of 0.08 and 0.12 tint the field without hiding it.
    game.objLightGreen =
        Shape("objLightGreen", world, SpriteShape::Rectangle, {16, 30}, {0.2f, 1, 0.3f, 0.08f}, {0, 0, 0}, 8)
            ->gameObject();
    game.objLightRed =
        Shape("objLightRed", world, SpriteShape::Rectangle, {16, 30}, {1, 0.1f, 0.1f, 0.12f}, {0, 0, 0}, 8)
            ->gameObject();
}

void BuildHud(GreenRedLightManager& game, Transform* canvas) {
    engine::GameObject* hud = UiBuild::Stretched("GreenRedHud", canvas);
    // The pairs must stay in the order of imgTraffic: red, yellow, green, with the off tint first.
    // The yellow lamp, number 1, has its off tint at index 2 and its on tint at 3.
    const std::vector<Color> lamps = {{0.35f, 0.08f, 0.08f, 1}, {1, 0.15f, 0.15f, 1}, {0.35f, 0.32f, 0.05f, 1},
                                      {1, 0.92f, 0.1f, 1},      {0.05f, 0.3f, 0.08f, 1}, {0.2f, 1, 0.3f, 1}};
    game.lampColors = lamps;
    UiBuild::Panel("LampBox", hud->transform(),
                   {.anchor = {0, 1}, .size = {380, 130}, .offset = {230, -420}, .color = {0.12f, 0.12f, 0.15f, 0.9f}});
    // The lamps stand at 110, 230 and 350, so the middle one shares its centre with the box. All
    // three start dark, as 2 * i picks the off tint.
    for (int i = 0; i < 3; ++i) {
        engine::Image* lamp = UiBuild::Panel("imgTraffic" + std::to_string(i), hud->transform(),
                                             {.anchor = {0, 1},
                                              .size = {100, 100},
                                              .offset = {110.f + 120.f * static_cast<float>(i), -420},
                                              .color = lamps[2 * i],
                                              .shape = engine::Image::Shape::Circle});
        // The lamps, the bar and the two texts are for show, so they let touches through to
        // whatever lies beneath.
        lamp->raycastTarget = false;
        game.imgTraffic.push_back(lamp);
    }
    engine::Image* fill = UiBuild::Panel("imgGreenLight", hud->transform(),
                                         {.anchor = {0, 1}, .size = {380, 24}, .offset = {230, -505},
                                          .color = {0, 1, 0, 1}, .shape = engine::Image::Shape::Rectangle});
    // A filled image is cut by a fraction, so the bar can shrink from one side without its size or
    // place being changed.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    game.imgGreenLight = fill;
    game.txtTime = UiBuild::Label("txtTime", hud->transform(),
                                  {.text = "04", .anchor = {0, 1}, .size = {180, 110}, .offset = {530, -420},
                                   .fontSize = Theme::TextSize::kTitle, .color = {0, 1, 0, 1}, .bold = true});
    game.txtTime->raycastTarget = false;
    game.txtLevel = UiBuild::Label("txtLevel", hud->transform(),
                                   {.text = "LEVEL 1", .anchor = {1, 1}, .size = {300, 80}, .offset = {-170, -420},
                                    .fontSize = Theme::TextSize::kBody, .color = Theme::kPaper, .bold = true});
    game.txtLevel->raycastTarget = false;
    engine::Button* shield = UiBuild::RoundButton("btnShield", hud->transform(),
                                                  {.glyph = "S", .anchor = {1, 0}, .diameter = 150,
                                                   .offset = {-120, 880}, .color = {0.2f, 0.6f, 1, 1}});
    game.btnShield = shield;
    // The two tags share anchor, size and offset, so showing both at once would lay one over the
    // other.
    game.objOneShield = UiBuild::Pill("objOneShield", shield->transform(),
                                      {.text = "FREE", .anchor = {0.5f, 0}, .size = {130, 50}, .offset = {0, -10},
                                       .color = {0.2f, 0.7f, 0.3f, 1}})
                            ->gameObject();
    game.objVideoShield = UiBuild::Pill("objVideoShield", shield->transform(),
                                        {.text = "AD", .anchor = {0.5f, 0}, .size = {130, 50}, .offset = {0, -10},
                                         .color = {0.8f, 0.3f, 0.2f, 1}})
                              ->gameObject();
    game.objTut = UiBuild::Pill("objTut", hud->transform(),
                                {.text = "Hold the stick to run, let go on red!", .anchor = {0.5f, 0},
                                 .size = {860, 80}, .offset = {0, 760}})
                      ->gameObject();
    // The stick's area is centred 480 up and 440 high, so it ends at 700, below the hint at 760
    // and the shield button at 880. Making it taller would bring it under them and put their
    // touches in dispute.
    game.joystick = UiBuild::Joystick("Joystick", hud->transform(),
                                      {.anchor = {0.5f, 0}, .size = {1080, 440}, .offset = {0, 480}});
}

// The order matters. The kit comes first, as it makes the world, the canvas and the end screens
// that the rest hangs from; the manager comes before the doll, the player and the HUD, which store
// themselves in it; and the links between them are filled in last.
void BuildGreenRedLightScene() {
    const GreenRedLightData& data = Data();
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                                      .backdrop = {0.5f, 0.75f, 0.45f, 1},
                                                      .clips = data.clips,
                                                      .instruction = "Run on green, freeze on red!",
                                                      .counts = false});
    engine::BuildScope scope;
    // The sand goes 1.5 past the start and the finish. With a start at -6 and a finish at 8 it is
    // 17 high and centred on 1, covering -7.5 to 9.5.
    Shape("Sand", kit.world, SpriteShape::Rectangle, {2 * kFieldHalfWidth, data.finishY - data.startY + 3}, kSand,
          {0, (data.finishY + data.startY) / 2, 0}, 0);
    Shape("StartLine", kit.world, SpriteShape::Rectangle, {2 * kFieldHalfWidth, 0.12f}, Theme::kPaper,
          {0, data.startY - 0.6f, 0}, 1);
    // These boxes are solid. Each is 0.5 wide and centred 0.25 outside the field, so its inner
    // face lies exactly on the sand's edge.
    for (float side : {-1.f, 1.f}) {
        engine::GameObject* border = engine::GameObject::Create(side < 0 ? "BorderLeft" : "BorderRight", kit.world);
        border->transform()->SetPosition({side * (kFieldHalfWidth + 0.25f), 0, 0});
        border->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 40});
    }
    engine::GameObject* back = engine::GameObject::Create("BorderBack", kit.world);
    // The box's near face is 1.25 behind startY, so a runner that backs up is stopped while still
    // on the sand.
    back->transform()->SetPosition({0, data.startY - 1.5f, 0});
    back->AddComponent<engine::BoxCollider2D>()->SetSize({2 * kFieldHalfWidth, 0.5f});

    auto* game = engine::GameObject::Create("GreenRedLightManager", kit.world)->AddComponent<GreenRedLightManager>();
    // The manager gets names, not maps; a map's pieces are built when its template is made. The
    // list keeps the data's order, so an index means the same map in both.
    for (size_t i = 0; i < data.maps.size(); ++i) game->objMaps.push_back(GreenRedLightMapTemplate(static_cast<int>(i)));
    BuildDoll(*game, kit.world, data.finishY + 1.4f);
    PlayerMove* player = BuildRunner<PlayerMove>("Player", kit.world, {0, data.startY}, data.playerSpeed, 6);
    player->greenRedLightManager = game;
    game->playMove = player;
    game->skinManager = player->GetComponent<SkinManagerSquid>();
    // As a child of the player the bubble follows it without further code. It is centred 0.35 up,
    // where the figures hang, and drawn over them.
    player->objShield = minigame::Shape("objShield", player->transform(), SpriteShape::Circle, {1.3f, 1.3f},
                                        {0.3f, 0.7f, 1, 0.45f}, {0, 0.35f, 0}, 7)
                            ->gameObject();
    player->objShield->SetActive(false);
    engine::GameObject* arrow = engine::GameObject::Create("objArrowTut", kit.world);
    arrow->transform()->SetPosition({0, data.startY + 2, 0});
    minigame::Polygon("Arrow", arrow->transform(), {{-0.5f, 0}, {0.5f, 0}, {0, 0.8f}}, {1, 1, 1, 0.9f}, {0, 0, 0}, 7);
    auto* bob = arrow->AddComponent<engine::TweenAnimation>();
    bob->kind = engine::TweenAnimationKind::Move;
    // The move starts where the arrow was placed, so it doesn't jump when the tween begins. Yoyo
    // brings it back along the same path, gliding between 2 and 3 units past startY.
    bob->from = {0, data.startY + 2, 0};
    bob->to = {0, data.startY + 3, 0};
    bob->duration = 0.6f;
    bob->loops = -1;
    bob->loopType = engine::LoopType::Yoyo;
    game->objArrowTut = arrow;
    game->doMoveArrow = bob;

    BuildHud(*game, kit.canvas);
    // The stick is made by BuildHud, so this link can't be set together with the player's others
    // above.
    player->joystick = game->joystick;
    UIChooseSkinSquid* chooser = BuildUIChooseSkinSquid(kit.canvas);
    // The chooser and the runners' SkinManagerSquid get the same list, so a skin number picked in
    // one names the same skin in the other.
    chooser->spriteSkin = data.skinNames;
    game->uIChooseSkinSquid = chooser;
    game->missionTime = kit.screens.missionTime;
    game->uIGameWin = kit.screens.uIGameWin;
    game->uIGameLose = kit.screens.uIGameLose;
    game->uILoseNormal = kit.screens.uILoseNormal;
    game->soundAll = kit.soundAll;
    // The other screens are just passed on, but this one is written to, so it has to exist first.
    if (kit.screens.missionTime) kit.screens.missionTime->numTime = data.numTime;
}
}  // namespace

// Index 0 gives Map_1. Registration and the manager's list both take their names from here, so
// they can't drift apart.
std::string GreenRedLightMapTemplate(int index) {
    return SceneKeyOf(kLevel) + "/Map_" + std::to_string(index + 1);
}

// This has to run before the scene is loaded or a map is made, since both are looked up by the
// names registered here. It also reads the data file if nothing has yet.
void RegisterGreenRedLightScenes() {
    const GreenRedLightData& data = Data();
    for (size_t i = 0; i < data.maps.size(); ++i) {
        const int index = static_cast<int>(i);
        // The index is captured by value, because the builder runs long after this loop has ended.
        // It asks Data() again for the map instead of holding a reference.
        engine::Templates::Register(GreenRedLightMapTemplate(index),
                                    [index](engine::GameObject& root) { BuildGreenRedLightMap(root, Data().maps[static_cast<size_t>(index)]); });
    }
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildGreenRedLightScene(); });
}
