// The sugar-candy scene: a round sugar candy with a shape pressed into it, the needle beside it, the
// mode chooser over it in normal play, the back button and the challenge's level line. Each candy is a
// template: its outline band (colliders on the sugar layer), the outer pieces along the outline, the
// checkpoints between them, the inner pieces, its centre and where the needle starts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "games/common/PhysicsLayers.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/puzzles/candy_squid/CandySquidScenes.h"
#include "games/puzzles/candy_squid/CheckLine.h"
#include "ui/InputRelays.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace minigame;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CANDY_SQUID;
constexpr float kCameraSize = 10;
// Full width of the band, so it reaches 0.4 to either side of the outline.
constexpr float kBandWidth = 0.8f;
// The least spacing of dots on an edge long enough for two: Sample rounds the number of steps
// down, which stretches each step a little.
constexpr float kDotStep = 0.22f;
constexpr Color kSugar{0.93f, 0.72f, 0.36f, 1};
constexpr Color kSugarDark{0.8f, 0.55f, 0.22f, 1};
constexpr Color kLine{0.6f, 0.36f, 0.12f, 1};
constexpr Color kCheck{0.98f, 0.95f, 0.85f, 1};

// The name becomes part of the template's key, so it must differ across both lists of looks. The
// checkpoints number also sets how many outer pieces the candy has, and must be at least 1 because
// BuildCandy reads the last mark.
struct CandyLook {
    std::string name;
    std::vector<Vector2> outline;  // closed, counter-clockwise
    int checkpoints;
};

// Vertex 0 lies at angle turn, and since arc length is measured from it, turn also decides where
// checkpoint 0 goes. A turn of pi / 2 puts it at the top; pi / 4 with four sides gives a square
// with level edges.
std::vector<Vector2> Regular(int sides, float radius, float turn) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Even vertices are tips and odd ones the notches between them. Five points give ten vertices 36
// degrees apart, starting with a tip at the top.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = engine::kPi / 2 + engine::kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> Umbrella() {
    std::vector<Vector2> out;
    // Nine points of the canopy, from the right rim (2.4, 0.2) over the top (0, 2.4) to the left
    // rim (-2.4, 0.2).
    for (int i = 0; i <= 8; ++i) {
        const float a = engine::kPi * static_cast<float>(i) / 8;
        out.push_back({2.4f * std::cos(a), 0.2f + 2.2f * std::sin(a)});
    }
    // The handle down from the left rim and back.
    out.push_back({-0.3f, 0.2f});
    out.push_back({-0.3f, -2.2f});
    out.push_back({0.3f, -2.2f});
    out.push_back({0.3f, 0.2f});
    // After the reversal the path starts at (0.3, 0.2), so checkpoint 0 sits where the handle's
    // right side meets the canopy. From there it runs down the handle, up its left side and over
    // the canopy from left to right.
    std::reverse(out.begin(), out.end());
    return out;
}

const std::vector<CandyLook>& Looks() {
    // The order matters: candyNeedsVideo in BuildCandySquidScene holds one flag per entry, in this
    // order. Checkpoints are spread evenly by arc length, so on a regular shape as many
    // checkpoints as corners puts one on each corner.
    static const std::vector<CandyLook> looks{
        {"Triangle", Regular(3, 2.6f, engine::kPi / 2), 3},
        {"Circle", Regular(16, 2.3f, engine::kPi / 2), 4},
        {"Star", Star(5, 2.8f, 1.25f), 5},
        {"Umbrella", Umbrella(), 4},
        {"Square", Regular(4, 2.7f, engine::kPi / 4), 4},
        {"Hexagon", Regular(6, 2.5f, engine::kPi / 2), 6},
    };
    return looks;
}

// Challenge candies: the shapes again with more checkpoints, so more pieces must come off.
const std::vector<CandyLook>& ChallengeLooks() {
    // Doubling the checkpoints adds marks halfway between the old ones: six on the triangle fall
    // on its corners and the middles of its sides, ten on the star on its tips and notches.
    static const std::vector<CandyLook> looks{
        {"TriangleHard", Regular(3, 2.6f, engine::kPi / 2), 6},
        {"CircleHard", Regular(16, 2.3f, engine::kPi / 2), 8},
        {"StarHard", Star(5, 2.8f, 1.25f), 10},
        {"SquareHard", Regular(4, 2.7f, engine::kPi / 4), 8},
        {"HexagonHard", Regular(6, 2.5f, engine::kPi / 2), 6},
    };
    return looks;
}

// Points every kDotStep along the closed outline, each with its arc length from the first vertex.
struct OutlinePoint {
    Vector2 at;
    float along;
};
// Returns the points and sets total to the perimeter, closing edge included. BuildCandy divides
// that same total into marks, so the points' along values and the marks share one scale.
std::vector<OutlinePoint> Sample(const std::vector<Vector2>& outline, float& total) {
    std::vector<OutlinePoint> out;
    total = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 d{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // The triangle's edge is about 4.50 long, and 4.50 / 0.22 gives 20 steps of about 0.225.
        // The floor of 1 keeps an edge shorter than kDotStep from losing its starting point and
        // guards the division below.
        const int steps = std::max(1, static_cast<int>(length / kDotStep));
        // t stops short of 1 because the next edge begins at this edge's end; including it would
        // put two dots on every corner.
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            out.push_back({{a.x + d.x * t, a.y + d.y * t}, total + length * t});
        }
        // Added only after the edge's points are made, since they need the length of the edges
        // before it.
        total += length;
    }
    return out;
}

// Walks the edges, taking each one's length off along until the rest fits in the current edge. On
// the triangle, 6.75 passes the first edge of about 4.50 and leaves 2.25, the middle of the
// second.
Vector2 AtLength(const std::vector<Vector2>& outline, float along) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 d{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // The last edge is taken whatever remains, so a length a little over the perimeter through
        // rounding ends on the closing vertex, where min holds t at 1.
        if (along <= length || i + 1 == outline.size()) {
            // Two equal neighbouring vertices make an edge of length 0, which must not be divided
            // by.
            const float t = length > 0 ? std::min(1.f, along / length) : 0;
            return {a.x + d.x * t, a.y + d.y * t};
        }
        along -= length;
    }
    // Reached only with an empty outline.
    return {};
}

// Fills one candy from its look and hands the parts to CandyPrefab's lists. Outer piece k and
// checkpoint k are appended in the same pass, so equal indexes belong together and piece k runs
// from checkpoint k to the next one. Code that pairs the two lists depends on that order.
void BuildCandy(engine::GameObject& root, const CandyLook& look) {
    auto* candy = root.AddComponent<CandyPrefab>();
    Transform* t = root.transform();
    // The sugar disc split into four quarters, which fly apart when it cracks.
    for (int q = 0; q < 4; ++q) {
        // Quarter q starts at q times 90 degrees. Its wedge is the centre and seven rim points 15
        // degrees apart, and the last rim point is also the next quarter's first, so the disc
        // shows no gap.
        const float a0 = engine::kPi / 2 * static_cast<float>(q);
        std::vector<Vector2> wedge{{0, 0}};
        for (int s = 0; s <= 6; ++s) {
            const float a = a0 + engine::kPi / 2 * static_cast<float>(s) / 6;
            wedge.push_back({4.2f * std::cos(a), 4.2f * std::sin(a)});
        }
        engine::GameObject* part = engine::GameObject::Create("In" + std::to_string(q), t);
        Polygon("Sugar", part->transform(), wedge, kSugar, {}, -40);
        candy->listFragmentIn.emplace_back(part->transform());
    }
    engine::GameObject* pressed = engine::GameObject::Create("InShape", t);
    Polygon("Shape", pressed->transform(), look.outline, kSugarDark, {}, -38);
    // The pressed shape joins the quarters as the fifth inner piece.
    candy->listFragmentIn.emplace_back(pressed->transform());

    // The outline band the needle must stay on.
    for (size_t i = 0; i < look.outline.size(); ++i) {
        const Vector2 a = look.outline[i], b = look.outline[(i + 1) % look.outline.size()];
        const Vector2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        engine::GameObject* band = engine::GameObject::Create("Band" + std::to_string(i), t);
        // The scene gives CheckLine this same layer number as sugarLayer, so the two must change
        // together.
        band->layer = LayerNumber(PhysicsLayer::SUGAR);
        band->transform()->SetLocalPosition({mid.x, mid.y, 0});
        // atan2 gives radians and Euler takes degrees; the turn lays the box's long side along the
        // edge.
        band->transform()->SetLocalRotation(
            engine::Quaternion::Euler(0, 0, std::atan2(b.y - a.y, b.x - a.x) * 180 / engine::kPi));
        auto* box = band->AddComponent<engine::BoxCollider2D>();
        // Each box runs 0.4 past both ends of its edge, so neighbouring boxes overlap at the
        // corners. Boxes of the bare edge length would leave a notch on the outer side of each
        // corner.
        box->SetSize({length + kBandWidth, kBandWidth});
    }

    float total = 0;
    const std::vector<OutlinePoint> samples = Sample(look.outline, total);
    const int n = look.checkpoints;
    std::vector<float> marks;
    // Marks start at 0 and are total / n apart: the triangle's perimeter of about 13.51 with three
    // checkpoints gives 0, 4.50 and 9.01.
    for (int k = 0; k < n; ++k) marks.push_back(total * static_cast<float>(k) / static_cast<float>(n));
    for (int k = 0; k < n; ++k) {
        const float from = marks[static_cast<size_t>(k)];
        // The last piece ends at the perimeter, which is checkpoint 0 again, as no mark is stored
        // for it.
        const float to = k + 1 < n ? marks[static_cast<size_t>(k + 1)] : total;
        const Vector2 middle = AtLength(look.outline, (from + to) / 2);
        engine::GameObject* piece = engine::GameObject::Create("Out" + std::to_string(k), t);
        // The piece's origin is the middle of its stretch of outline and its dots are offset back
        // by the same amount. They still lie on the outline, while turning or scaling the piece
        // works about its own middle.
        piece->transform()->SetLocalPosition({middle.x, middle.y, 0});
        for (const OutlinePoint& p : samples) {
            // The start is included and the end is not, so a dot exactly on a mark belongs to one
            // piece only.
            if (p.along < from || p.along >= to) continue;
            Shape("Dot", piece->transform(), SpriteShape::Circle, {0.26f, 0.26f}, kLine,
                  {p.at.x - middle.x, p.at.y - middle.y, 0}, -36);
        }
        candy->listFragmentOut.emplace_back(piece->transform());
        const Vector2 at = AtLength(look.outline, from);
        engine::GameObject* check = engine::GameObject::Create("Check" + std::to_string(k), t);
        check->transform()->SetLocalPosition({at.x, at.y, 0});
        Shape("Mark", check->transform(), SpriteShape::Circle, {0.36f, 0.36f}, kCheck, {}, -35);
        auto* circle = check->AddComponent<engine::CircleCollider2D>();
        // The needle's tip has a radius of 0.12, so the two circles meet when their centres are
        // 0.44 apart; the tip need not hit the mark exactly.
        circle->SetRadius(0.32f);
        circle->SetTrigger(true);
        candy->fragmentCheckPoint.emplace_back(circle);
    }
    candy->centerPoint = Mark("centerPoint", t, {});
    // The needle waits halfway along the last piece, so its first stroke meets checkpoint 0.
    const Vector2 start = AtLength(look.outline, (marks.back() + total) / 2);
    candy->pointNeedle = Mark("pointNeedle", t, {start.x, start.y, 0});
}

// Both the registration and CheckLine's lists get their keys here, so the two cannot drift apart.
std::string CandyTemplate(const CandyLook& look) {
    return "LVL_CANDY_SQUID/" + look.name;
}

void BuildDot(engine::GameObject& root) {
    Shape("Dot", root.transform(), SpriteShape::Circle, {0.18f, 0.18f}, Color::white(), {}, -30);
}

// Builds the world, needle and interface, and hands CheckLine references to them. No candy is made
// here: CheckLine receives only template keys, and play as the root.
void BuildCandySquidScene() {
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = {0.96f, 0.58f, 0.66f, 1},
                                  .instruction = "Drag the needle along the shape's outline!",
                                  .counts = false,
                                  .cameraSize = kCameraSize});
    engine::GameObject* playObject = engine::GameObject::Create("CandyRoot", kit.world);
    Transform* play = playObject->transform();
    auto* line = kit.root->AddComponent<CheckLine>();
    line->root = play;
    for (const CandyLook& look : Looks()) line->candyOrigins.push_back(CandyTemplate(look));
    for (const CandyLook& look : ChallengeLooks()) line->candyChallengeMode.push_back(CandyTemplate(look));
    // One flag per entry of Looks(), in its order: the triangle and the circle are false, the
    // other four true. A look added or moved there needs the same change here.
    line->candyNeedsVideo = {false, false, true, true, true, true};
    line->sugarLayer = LayerNumber(PhysicsLayer::SUGAR);

    // The needle: a grip the finger drags (its press and drag relays), a tip that meets checkpoints.
    engine::GameObject* needle = engine::GameObject::Create("Needle", play);
    // Turned by -18 degrees about its middle (0.5, 1.6), the shaft has its lower end near the
    // needle's origin, where the tip is, and its upper end near (0.99, 3.12), under the eye.
    // Changing the angle or length means moving the eye too.
    Shape("Shaft", needle->transform(), SpriteShape::RoundedRectangle, {0.16f, 3.2f}, {0.75f, 0.78f, 0.82f, 1},
          {0.5f, 1.6f, 0}, 10)
        ->transform()
        ->SetLocalRotation(engine::Quaternion::Euler(0, 0, -18));
    Shape("Eye", needle->transform(), SpriteShape::Circle, {0.34f, 0.34f}, {0.55f, 0.58f, 0.62f, 1},
          {0.98f, 3.1f, 0}, 11);
    // Drawn at order 9, behind the shaft, the eye and the tip. CheckLine keeps this renderer, so
    // it can change the glow alone.
    line->renderNeedle = Shape("Glow", needle->transform(), SpriteShape::Circle, {0.6f, 0.6f}, Color::white(), {}, 9);
    Shape("Tip", needle->transform(), SpriteShape::Circle, {0.2f, 0.2f}, {0.2f, 0.2f, 0.25f, 1}, {}, 12);
    auto* movement = needle->AddComponent<NeedleMovement>();
    movement->checkLine = line;
    engine::GameObject* grip = engine::GameObject::Create("Grip", needle->transform());
    auto* gripCollider = grip->AddComponent<engine::CircleCollider2D>();
    // Much wider than the drawn tip, so a finger need not land exactly on the point to take hold.
    gripCollider->SetRadius(1.6f);
    movement->downRelays.emplace_back(grip->AddComponent<PointerDownRelay>());
    movement->dragRelays.emplace_back(grip->AddComponent<PointerDragRelay>());
    engine::GameObject* tip = engine::GameObject::Create("TipTrigger", needle->transform());
    auto* body = tip->AddComponent<engine::RigidBody2D>();
    // The checkpoints are given no body, so the tip carries the one in this pair. Kinematic keeps
    // gravity and contacts from moving it away from the needle it hangs on.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* tipCollider = tip->AddComponent<engine::CircleCollider2D>();
    tipCollider->SetRadius(0.12f);
    tipCollider->SetTrigger(true);
    // The relay sits on the object that holds the trigger collider and the body, apart from the
    // grip, whose wide circle must not count as touching a checkpoint.
    line->needleTrigger = tip->AddComponent<TriggerEnterRelay>();
    line->needleTransform = needle->transform();
    // The needle, the tutorial hint and the chooser are all built hidden and need a later
    // SetActive(true) to appear.
    needle->SetActive(false);

    // The game's own canvas: back, the challenge's level line, the tutorial.
    engine::GameObject* inGame = engine::GameObject::Create("canvasInGame", kit.canvas);
    line->canvasInGame = inGame;
    line->btnBack = UiBuild::LabelledButton("btnBack", inGame->transform(),
                                            {.caption = "MODES", .anchor = {0.14f, 0.78f}, .size = {220, 100}});
    line->textLevel = UiBuild::Label("textLevel", inGame->transform(),
                                     {.text = "LEVEL 1", .anchor = {0.5f, 0.78f}, .size = {500, 110},
                                      .fontSize = Theme::TextSize::kTitle, .color = UiBuild::Colors::kPaper,
                                      .bold = true});
    line->objTut = UiBuild::Pill("objTut", inGame->transform(),
                                 {.text = "Hold the needle and trace the outline", .anchor = {0.5f, 0.28f},
                                  .size = {800, 110}, .fontSize = Theme::TextSize::kBody})
                       ->gameObject();
    line->objTut->SetActive(false);

    // The mode chooser.
    engine::Image* chooser = UiBuild::Panel("UiChooseMode", kit.canvas,
                                            {.anchor = {0.5f, 0.5f}, .size = {760, 620}, .color = {1, 1, 1, 0.95f}});
    UiBuild::Label("txtTitle", chooser->transform(),
                   {.text = "CHOOSE A MODE", .anchor = {0.5f, 0.84f}, .size = {700, 120},
                    .fontSize = Theme::TextSize::kTitle, .color = UiBuild::Colors::kInk, .bold = true});
    line->btnClassic = UiBuild::LabelledButton("btnClassic", chooser->transform(),
                                               {.caption = "CLASSIC", .anchor = {0.5f, 0.56f}, .size = {520, 140}});
    line->btnChallenge = UiBuild::LabelledButton(
        "btnChallenge", chooser->transform(),
        {.caption = "CHALLENGE", .anchor = {0.5f, 0.24f}, .size = {520, 140}, .color = {0.85f, 0.3f, 0.45f, 1}});
    // A child of the challenge button, so it moves and hides with the button; objLock lets it be
    // switched on its own.
    line->objLock = UiBuild::Panel("objLock", line->btnChallenge->transform(),
                                   {.anchor = {0.92f, 0.5f}, .size = {54, 54}, .color = {0.2f, 0.2f, 0.2f, 0.85f},
                                    .shape = engine::Image::Shape::Circle})
                        ->gameObject();
    line->uIChooseMode = chooser->gameObject();
    chooser->gameObject()->SetActive(false);

    line->soundAll = kit.soundAll;
    line->missionTime = kit.screens.missionTime;
    line->uIGameWin = kit.screens.uIGameWin;
    line->uIGameLose = kit.screens.uIGameLose;
    line->uILoseNormal = kit.screens.uILoseNormal;
    kit.screens.missionTime->numTime = 60;
}
}  // namespace

void RegisterCandySquidScenes() {
    engine::Templates::Register(CheckLine::kDotTemplate, BuildDot);
    // Each lambda captures look by value, so its builder holds its own copy of the outline and
    // checkpoint count. Both lists must be registered, since CheckLine is given the keys of both.
    for (const auto* looks : {&Looks(), &ChallengeLooks()})
        for (const CandyLook& look : *looks)
            engine::Templates::Register(CandyTemplate(look), [look](engine::GameObject& root) { BuildCandy(root, look); });
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildCandySquidScene(); });
}
