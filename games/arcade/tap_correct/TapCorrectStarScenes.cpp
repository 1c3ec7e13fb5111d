// The five star-manager scenes: boards, needle, pencil, cookies and rings. Each is the same game with
// its own target, tool, hit radius, camera size, arrival direction and first-win key.
#include <cmath>

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "games/arcade/tap_correct/TapCorrectScenes.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/arcade/tap_correct/TapCorrectStarManager.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace minigame;
using namespace tap_correct;

// Draw orders: scenery < target < tool < particles.
constexpr int kStage = -50;
// Target pieces use offsets from -1 to +8 on this base, so even the hint ring at 8 stays under the
// tool's lowest piece at 18.
constexpr int kTarget = 0;
// Tool and carriage pieces reach from 18 for the cable to 21 for the details on the tool. The
// trolley is the exception and is drawn with the rail.
constexpr int kTool = 20;

constexpr Color kSteel{0.74f, 0.77f, 0.82f, 1};
constexpr Color kSteelDark{0.45f, 0.48f, 0.54f, 1};
// Also one of the three colours of the hit burst, so the hint and the reward match.
constexpr Color kHint{1.f, 0.86f, 0.1f, 1};
constexpr Color kRail{0.16f, 0.14f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// One row of fixed choices per scene. BuildStarScene joins it with the values loaded from
// dataFile: the row gives looks and heights, the data gives the swing path, check point, hit
// radius, time and clips. The heights must fit the shapes drawn by the row's own builders, so a
// changed shape usually needs its numbers checked too.
struct StarLook {
    LEVEL_NAME level;
    const char* dataFile;
    const char* saveWin;
    // Selects the manager's arrival path, so it must go with a targetStart equal to the end of
    // that path.
    bool isNeedle;
    Vector3 targetStart;  // the first target's world position (new ones arrive where it stood)
    // It is where the tool's origin stops, which for a pointed tool is its tip. For the boards it
    // is the plank's top edge, 2.52 + 0.7 = 3.22.
    float strikeSurface;  // world y where the tool ends its strike
    // Used to place the clamp and the rail above the tool, not to size the tool itself.
    float toolHeight;     // from the tool's tip to its top
    Color backdrop;
    const char* instruction;
    // Runs for every copy made from the template, so it must build the whole target and leave the
    // root's position to the caller.
    void (*buildTarget)(engine::GameObject& root);
    void (*buildTool)(Transform* tool);
    void (*buildStage)(Transform* world);
};

// ---------------- shared pieces ----------------

engine::GameObject* TargetBody(engine::GameObject& root, NailWood*& nailWood) {
    nailWood = root.AddComponent<NailWood>();
    // The visible pieces sit on a child because two movements overlap: slides move the root, while
    // the dip writes the body's local position. On a single object the dip would pull the target
    // to its parent's origin.
    engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
    nailWood->actionMove = AddDip(body, 0.18f);
    return body;
}

// The ring is a child of the body, so it follows the dip as well as the slide. Callers centre it
// on the spot to be struck.
void AddHint(NailWood* nailWood, Transform* body, Vector3 at, float radius) {
    engine::LineRenderer* ring =
        Ellipse("objFakeSelect", body, {radius, radius}, 0.14f, kHint, at, kTarget + 8);
    // The ring swells to 1.25 times its size and back in 0.9 seconds, so a radius of 0.55 peaks at
    // about 0.69.
    AddPulse(ring->gameObject(), 1.25f, 0.45f);
    nailWood->objFakeSelect = ring->gameObject();
}

// Gives the target the piece that stays after a hit. Callers add shapes to the returned transform,
// and hiding that one object hides them all until the manager switches it on.
Transform* HiddenNail(NailWood* nailWood, Transform* body, Vector3 at) {
    Transform* nail = Mark("pointNail", body, at);
    nailWood->pointNail = nail;
    nail->gameObject()->SetActive(false);
    return nail;
}

// The rail the carriage runs on, with the cable that holds the tool.
void BuildRail(Transform* world, float railY) {
    // At 30 units wide the rail is far longer than the carriage, and its order keeps it behind the
    // target and the tool.
    Shape("Rail", world, SpriteShape::RoundedRectangle, {30, 0.3f}, kRail, {0, railY, 0}, kStage + 5);
}

// These pieces hang from the carriage, not from the tool, so they stay up on the rail while the
// tool falls.
void BuildCarriage(Transform* carriage, float toolHeight, float railY, float carriageY) {
    const float clampY = toolHeight + 0.2f;
    // The cable fills the gap from clamp to rail. For a tool 2.2 high the rail is 2.9 above the
    // carriage and the clamp 2.4, so the cable is 0.5 long and centred at 2.65. Since the rail
    // height is derived from the tool height, the length comes out the same in every scene here.
    const float cableLength = railY - carriageY - clampY;
    Shape("Cable", carriage, SpriteShape::Rectangle, {0.08f, cableLength}, kRail,
          {0, clampY + cableLength / 2, 0}, kTool - 2);
    Shape("Clamp", carriage, SpriteShape::RoundedRectangle, {0.9f, 0.32f}, kRail, {0, clampY, 0}, kTool - 1);
    // The trolley is one order above the rail, so it appears to run on it.
    Shape("Trolley", carriage, SpriteShape::RoundedRectangle, {1.2f, 0.5f}, {0.95f, 0.35f, 0.3f, 1},
          {0, railY - carriageY, 0}, kStage + 6);
}

// Returns ten corners that alternate between the two radii, 36 degrees apart. The first is
// straight up at (0, outer) and the next lies at 126 degrees on the inner radius. The order runs
// round the outline, so the polygon does not cross itself.
std::vector<Vector2> Star(float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = engine::kPi / 2 + engine::kPi * static_cast<float>(i) / 5;
        points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return points;
}

// ---------------- boards ----------------

constexpr Color kPlank{0.78f, 0.5f, 0.26f, 1};
constexpr Color kPlankDark{0.58f, 0.35f, 0.17f, 1};

// The hole lies 0.5 above the plank's centre, close to the upper edge at 0.7. The nail head that
// appears after a hit sits at 0.72, just over the edge where the tool's tip stops.
void BoardTarget(engine::GameObject& root) {
    NailWood* nailWood;
    Transform* body = TargetBody(root, nailWood)->transform();
    Shape("Plank", body, SpriteShape::RoundedRectangle, {7, 1.4f}, kPlank, {}, kTarget);
    for (float y : {-0.3f, 0.2f})
        Shape("Grain", body, SpriteShape::Rectangle, {6.2f, 0.07f}, kPlankDark, {0.2f, y, 0}, kTarget + 1);
    Shape("Hole", body, SpriteShape::Circle, {0.36f, 0.36f}, {0.3f, 0.17f, 0.07f, 1}, {0, 0.5f, 0},
          kTarget + 2);
    // The ring is centred on the hole, not on the plank, since the hole is what the player aims
    // for.
    AddHint(nailWood, body, {0, 0.5f, 0}, 0.55f);
    Transform* nail = HiddenNail(nailWood, body, {0, 0.72f, 0});
    Shape("Head", nail, SpriteShape::RoundedRectangle, {0.85f, 0.24f}, kSteelDark, {}, kTarget + 4);
    Shape("Shine", nail, SpriteShape::Rectangle, {0.6f, 0.06f}, kSteel, {0, 0.05f, 0}, kTarget + 5);
}

// The tip is at the origin and everything is built upwards, so moving the tool to the strike
// surface puts the tip exactly there. The head ends at 2.18, just inside the tool height of 2.2.
void NailTool(Transform* tool) {
    Polygon("Tip", tool, {{-0.11f, 0.3f}, {0.11f, 0.3f}, {0, 0}}, kSteel, {}, kTool);
    // The shaft runs from 0.195 to 1.945, overlapping the tip below and the head above so no gap
    // shows.
    Shape("Shaft", tool, SpriteShape::Rectangle, {0.22f, 1.75f}, kSteel, {0, 1.07f, 0}, kTool);
    Shape("Head", tool, SpriteShape::RoundedRectangle, {0.85f, 0.26f}, kSteelDark, {0, 2.05f, 0}, kTool + 1);
}

void Workbench(Transform* world) {
    // Centred at -6.18 and 16 high, the bench has its top at 1.82, which is the lower edge of a
    // plank resting at 2.52.
    Shape("Bench", world, SpriteShape::Rectangle, {30, 16}, {0.5f, 0.32f, 0.18f, 1}, {0, -6.18f, 0}, kStage);
    Shape("BenchTop", world, SpriteShape::Rectangle, {30, 0.3f}, {0.66f, 0.45f, 0.27f, 1}, {0, 1.7f, 0},
          kStage + 1);
    // The planks still to nail, and the toolbox.
    for (int i = 0; i < 3; ++i)
        Shape("Spare", world, SpriteShape::RoundedRectangle, {4.6f, 0.9f}, i % 2 ? kPlankDark : kPlank,
              {-3.9f, -1.6f + static_cast<float>(i) * 0.95f, 0}, kStage + 2);
    Shape("Toolbox", world, SpriteShape::RoundedRectangle, {3.6f, 2.2f}, {0.85f, 0.2f, 0.2f, 1},
          {4.3f, -0.9f, 0}, kStage + 2);
    // The lid, handle and latch are drawn one order above the box, as they lie across its front.
    Shape("Lid", world, SpriteShape::Rectangle, {3.6f, 0.3f}, {0.65f, 0.12f, 0.12f, 1}, {4.3f, -0.2f, 0},
          kStage + 3);
    Shape("Handle", world, SpriteShape::RoundedRectangle, {1.4f, 0.3f}, kRail, {4.3f, 0.35f, 0}, kStage + 3);
    Shape("Latch", world, SpriteShape::Rectangle, {0.5f, 0.35f}, kSteel, {4.3f, -0.55f, 0}, kStage + 3);
}

// ---------------- needle ----------------

void ButtonTarget(engine::GameObject& root) {
    // All pieces share the button's centre, which is also the strike height of 0.195, so the
    // needle's point stops in the middle of the hole.
    NailWood* nailWood;
    Transform* body = TargetBody(root, nailWood)->transform();
    Shape("Button", body, SpriteShape::Circle, {3.0f, 3.0f}, {0.93f, 0.36f, 0.5f, 1}, {}, kTarget);
    Shape("Rim", body, SpriteShape::Circle, {2.3f, 2.3f}, {1.f, 0.55f, 0.66f, 1}, {}, kTarget + 1);
    Shape("Hole", body, SpriteShape::Circle, {0.42f, 0.42f}, {0.35f, 0.08f, 0.16f, 1}, {}, kTarget + 2);
    AddHint(nailWood, body, {}, 0.6f);
    Transform* stitch = HiddenNail(nailWood, body, {});
    // Two bars turned to 45 and -45 degrees form the cross stitch. Both belong to the hidden
    // piece, so they appear together.
    for (float angle : {45.f, -45.f}) {
        engine::SpriteRenderer* thread = Shape("Thread", stitch, SpriteShape::RoundedRectangle, {1.1f, 0.16f},
                                               {0.9f, 0.08f, 0.12f, 1}, {}, kTarget + 4);
        thread->transform()->SetLocalEulerAngles({0, 0, angle});
    }
}

// Built from the point up: the shaft covers 0.355 to 2.205 and the eye ends at 2.45, the tool
// height.
void NeedleTool(Transform* tool) {
    Polygon("Point", tool, {{-0.08f, 0.38f}, {0.08f, 0.38f}, {0, 0}}, kSteel, {}, kTool);
    Shape("Shaft", tool, SpriteShape::Rectangle, {0.16f, 1.85f}, kSteel, {0, 1.28f, 0}, kTool);
    Ellipse("Eye", tool, {0.11f, 0.2f}, 0.07f, kSteelDark, {0, 2.25f, 0}, kTool + 1);
    // The thread reaches from 2.2 to 2.7, through the eye and into the clamp centred at 2.65, so
    // the needle seems to hang from it.
    Shape("Thread", tool, SpriteShape::Rectangle, {0.07f, 0.5f}, {0.9f, 0.08f, 0.12f, 1}, {0, 2.45f, 0},
          kTool - 1);
}

void Cushion(Transform* world) {
    Shape("Tray", world, SpriteShape::RoundedRectangle, {30, 7}, {0.2f, 0.3f, 0.5f, 1}, {0, -7.5f, 0},
          kStage);
    // Spools of thread and a pincushion beside the buttons.
    const Color spools[] = {{0.95f, 0.75f, 0.15f, 1}, {0.3f, 0.8f, 0.55f, 1}, {0.95f, 0.45f, 0.2f, 1}};
    // The spools stand at x 1.6, 2.85 and 4.1. The pale ends are larger and one order lower, so
    // they show above and below the coloured thread.
    for (int i = 0; i < 3; ++i) {
        const float x = 1.6f + static_cast<float>(i) * 1.25f;
        Shape("SpoolEnds", world, SpriteShape::RoundedRectangle, {1.1f, 1.6f}, {0.85f, 0.75f, 0.6f, 1},
              {x, -4.9f, 0}, kStage + 2);
        Shape("Spool", world, SpriteShape::Rectangle, {0.9f, 1.2f}, spools[i], {x, -4.9f, 0}, kStage + 3);
    }
    Shape("Cushion", world, SpriteShape::Circle, {2.2f, 1.8f}, {0.85f, 0.15f, 0.2f, 1}, {-3.2f, -5.0f, 0},
          kStage + 2);
    // The pins are drawn behind the cushion, whose top is at -4.1. They reach down to -4.3, so
    // their lower ends are hidden and they look stuck in.
    for (float x : {-3.7f, -3.1f, -2.6f}) {
        Shape("Pin", world, SpriteShape::Rectangle, {0.06f, 0.8f}, kSteel, {x, -3.9f, 0}, kStage + 1);
        Shape("PinHead", world, SpriteShape::Circle, {0.26f, 0.26f}, {1, 0.9f, 0.2f, 1}, {x, -3.5f, 0},
              kStage + 3);
    }
}

// ---------------- pencil ----------------

void PaperTarget(engine::GameObject& root) {
    NailWood* nailWood;
    Transform* body = TargetBody(root, nailWood)->transform();
    // The shadow is shifted down and right and uses the one negative offset on the target base,
    // which puts it under the paper.
    Shape("Shadow", body, SpriteShape::Rectangle, {4.6f, 2.8f}, {0, 0, 0, 0.25f}, {0.15f, -0.15f, 0},
          kTarget - 1);
    Shape("Paper", body, SpriteShape::Rectangle, {4.6f, 2.8f}, {0.99f, 0.98f, 0.94f, 1}, {}, kTarget);
    // The ruled lines leave out y 0, so the row with the dot stays clear.
    for (float y : {-1.0f, -0.5f, 0.5f, 1.0f})
        Shape("Line", body, SpriteShape::Rectangle, {4.2f, 0.05f}, {0.55f, 0.7f, 0.95f, 1}, {0, y, 0},
              kTarget + 1);
    Shape("Dot", body, SpriteShape::Circle, {0.32f, 0.32f}, {0.3f, 0.3f, 0.35f, 1}, {}, kTarget + 2);
    AddHint(nailWood, body, {}, 0.6f);
    // The star shares the dot's centre and is drawn above it. With an outer radius of 0.6 it
    // covers the 0.32 wide dot when it appears.
    Transform* star = HiddenNail(nailWood, body, {});
    Polygon("Star", star, Star(0.6f, 0.26f), {0.92f, 0.2f, 0.3f, 1}, {}, kTarget + 4);
}

void PencilTool(Transform* tool) {
    // The lead starts at the origin, so its tip is what lands on the dot, at a strike height equal
    // to the paper's centre.
    Polygon("Lead", tool, {{-0.09f, 0.25f}, {0.09f, 0.25f}, {0, 0}}, {0.2f, 0.2f, 0.22f, 1}, {}, kTool + 1);
    // The corners follow the outline, from the wide top down to the lead's width of 0.18, so the
    // two pieces meet at y 0.25 without a step.
    Polygon("Wood", tool, {{-0.25f, 0.7f}, {0.25f, 0.7f}, {0.09f, 0.25f}, {-0.09f, 0.25f}},
            {0.95f, 0.8f, 0.58f, 1}, {}, kTool);
    Shape("Body", tool, SpriteShape::Rectangle, {0.5f, 1.06f}, {1.f, 0.78f, 0.12f, 1}, {0, 1.22f, 0}, kTool);
    Shape("Stripe", tool, SpriteShape::Rectangle, {0.11f, 1.06f}, {0.92f, 0.62f, 0.05f, 1}, {0, 1.22f, 0},
          kTool + 1);
    // The band covers 1.75 to 1.93, hiding the seam between the body, which ends at 1.75, and the
    // eraser, which starts at 1.92.
    Shape("Band", tool, SpriteShape::Rectangle, {0.54f, 0.18f}, kSteel, {0, 1.84f, 0}, kTool + 1);
    Shape("Eraser", tool, SpriteShape::RoundedRectangle, {0.5f, 0.32f}, {1.f, 0.55f, 0.65f, 1}, {0, 2.08f, 0},
          kTool);
}

void Desk(Transform* world) {
    Shape("DeskEdge", world, SpriteShape::Rectangle, {30, 10}, {0.42f, 0.28f, 0.18f, 1}, {0, -9.5f, 0},
          kStage);
    // A ruler and crayons lying on the desk.
    Shape("Ruler", world, SpriteShape::Rectangle, {8, 0.9f}, {0.98f, 0.85f, 0.3f, 1}, {-0.5f, -1.6f, 0},
          kStage + 2);
    // Sixteen ticks run from x -4.2 to 3.3 in steps of 0.5, and every fifth one, starting with the
    // first, is taller.
    for (int i = 0; i <= 15; ++i)
        Shape("Tick", world, SpriteShape::Rectangle, {0.05f, i % 5 == 0 ? 0.45f : 0.25f},
              {0.3f, 0.25f, 0.2f, 1}, {-4.2f + static_cast<float>(i) * 0.5f, -1.3f, 0}, kStage + 3);
    const Color crayons[] = {{0.9f, 0.2f, 0.25f, 1}, {0.25f, 0.5f, 0.95f, 1}, {0.3f, 0.8f, 0.35f, 1}};
    for (int i = 0; i < 3; ++i) {
        const float y = -3.2f - static_cast<float>(i) * 0.7f;
        Shape("Crayon", world, SpriteShape::RoundedRectangle, {3.2f, 0.45f}, crayons[i], {0.6f, y, 0},
              kStage + 2);
        // The tip's base is at x 2.2, the right end of a body centred at 0.6 and 3.2 long, and it
        // points 0.5 further right.
        Polygon("CrayonTip", world, {{0, 0.2f}, {0.5f, 0}, {0, -0.2f}}, crayons[i], {2.2f, y, 0}, kStage + 2);
    }
}

// ---------------- cookies ----------------

void CookieTarget(engine::GameObject& root) {
    NailWood* nailWood;
    // The layers are stacked by order: cookie, baked top, chips, cream and swirl, with the cherry
    // above them and the hint ring on top.
    Transform* body = TargetBody(root, nailWood)->transform();
    Shape("Cookie", body, SpriteShape::Circle, {3, 3}, {0.83f, 0.58f, 0.3f, 1}, {}, kTarget);
    Shape("Bake", body, SpriteShape::Circle, {2.5f, 2.5f}, {0.9f, 0.66f, 0.36f, 1}, {}, kTarget + 1);
    const Vector3 chips[] = {{-0.8f, 0.45f, 0}, {0.75f, 0.65f, 0}, {-0.5f, -0.75f, 0},
                             {0.7f, -0.6f, 0},  {0.1f, -1.0f, 0},  {-0.95f, -0.2f, 0}};
    // The chips are spread around the middle, which is kept for the cream drawn over them.
    for (const Vector3& at : chips)
        Shape("Chip", body, SpriteShape::Circle, {0.28f, 0.24f}, {0.36f, 0.2f, 0.1f, 1}, at, kTarget + 2);
    Shape("Cream", body, SpriteShape::Circle, {0.8f, 0.72f}, kWhite, {}, kTarget + 3);
    Shape("Swirl", body, SpriteShape::Circle, {0.42f, 0.38f}, {0.95f, 0.92f, 0.9f, 1}, {0, 0.15f, 0},
          kTarget + 4);
    AddHint(nailWood, body, {}, 0.62f);
    // The cherry rests 0.2 above the centre, at world y 2.72. The tool stops with its origin at
    // 2.37 and its cherry centred 0.35 higher, which is 2.72 as well, so the swap happens in
    // place.
    Transform* cherry = HiddenNail(nailWood, body, {0, 0.2f, 0});
    Shape("Cherry", cherry, SpriteShape::Circle, {0.7f, 0.7f}, {0.85f, 0.05f, 0.15f, 1}, {}, kTarget + 6);
    Shape("Shine", cherry, SpriteShape::Circle, {0.18f, 0.18f}, {1, 0.75f, 0.75f, 1}, {-0.13f, 0.13f, 0},
          kTarget + 7);
}

void CherryTool(Transform* tool) {
    // The centre is raised by the radius of 0.35, which puts the bottom of the cherry at the
    // tool's origin. Size and colour repeat the target's cherry, so a change to one must be made
    // in both.
    Shape("Cherry", tool, SpriteShape::Circle, {0.7f, 0.7f}, {0.85f, 0.05f, 0.15f, 1}, {0, 0.35f, 0}, kTool);
    Shape("Shine", tool, SpriteShape::Circle, {0.18f, 0.18f}, {1, 0.75f, 0.75f, 1}, {-0.13f, 0.48f, 0},
          kTool + 1);
    // The stem belongs to the tool alone, so it goes when the tool is hidden.
    engine::SpriteRenderer* stem = Shape("Stem", tool, SpriteShape::Rectangle, {0.08f, 0.6f},
                                         {0.2f, 0.55f, 0.15f, 1}, {0.08f, 0.95f, 0}, kTool);
    stem->transform()->SetLocalEulerAngles({0, 0, -15});
}

void Conveyor(Transform* world) {
    // The belt's top is at 0.72 + 0.3 = 1.02, where a cookie of radius 1.5 resting at 2.52 touches
    // it.
    Shape("Belt", world, SpriteShape::RoundedRectangle, {30, 0.6f}, {0.25f, 0.25f, 0.3f, 1}, {0, 0.72f, 0},
          kStage);
    // Thirteen rollers 1.3 apart, from x -7.8 to 7.8.
    for (int i = -6; i <= 6; ++i)
        Shape("Roller", world, SpriteShape::Circle, {0.45f, 0.45f}, {0.5f, 0.5f, 0.56f, 1},
              {static_cast<float>(i) * 1.3f, 0.72f, 0}, kStage + 1);
    Shape("Worktop", world, SpriteShape::Rectangle, {30, 14}, {0.85f, 0.75f, 0.62f, 1}, {0, -6.6f, 0},
          kStage);
    // The finished cookies go into the jar.
    Shape("Jar", world, SpriteShape::RoundedRectangle, {3.2f, 3.6f}, {0.75f, 0.9f, 0.95f, 0.7f},
          {3.2f, -2.6f, 0}, kStage + 3);
    // The lid is drawn above the jar and is slightly wider, 3.4 against 3.2.
    Shape("JarLid", world, SpriteShape::RoundedRectangle, {3.4f, 0.5f}, {0.9f, 0.3f, 0.35f, 1},
          {3.2f, -0.65f, 0}, kStage + 4);
    // These lie one order under the jar, whose colour has an alpha of 0.7, so they are seen
    // through the glass.
    for (const Vector3& at : {Vector3{2.5f, -3.6f, 0}, Vector3{3.8f, -3.5f, 0}, Vector3{3.1f, -2.5f, 0}})
        Shape("JarCookie", world, SpriteShape::Circle, {1.2f, 1.2f}, {0.83f, 0.58f, 0.3f, 1}, at, kStage + 2);
    Shape("RollingPin", world, SpriteShape::RoundedRectangle, {4.2f, 0.6f}, {0.9f, 0.7f, 0.45f, 1},
          {-2.8f, -2.2f, 0}, kStage + 2);
    // The pin ends at x -4.9 and -0.7, and each grip reaches 0.1 inside it.
    for (float x : {-5.2f, -0.4f})
        Shape("PinGrip", world, SpriteShape::RoundedRectangle, {0.8f, 0.3f}, {0.7f, 0.45f, 0.25f, 1},
              {x, -2.2f, 0}, kStage + 2);
}

// ---------------- rings ----------------

constexpr Color kRing{1.f, 0.5f, 0.1f, 1};

// The peg stands on the base from 0.25 to 2.25 and the round cap closes its top. The hint is at
// the cap, where the ring has to pass, while the landed ring is low on the peg.
void PegTarget(engine::GameObject& root) {
    NailWood* nailWood;
    Transform* body = TargetBody(root, nailWood)->transform();
    Shape("Base", body, SpriteShape::RoundedRectangle, {2.6f, 0.5f}, {0.45f, 0.28f, 0.6f, 1}, {}, kTarget);
    Shape("Peg", body, SpriteShape::Rectangle, {0.36f, 2.0f}, {0.98f, 0.85f, 0.55f, 1}, {0, 1.25f, 0},
          kTarget + 1);
    Shape("Cap", body, SpriteShape::Circle, {0.46f, 0.46f}, {0.98f, 0.85f, 0.55f, 1}, {0, 2.25f, 0},
          kTarget + 1);
    AddHint(nailWood, body, {0, 2.25f, 0}, 0.5f);
    // At 0.45 above the base the landed ring is at world y 2.97, the height where the falling ring
    // stops.
    Transform* ring = HiddenNail(nailWood, body, {0, 0.45f, 0});
    Ellipse("Ring", ring, {0.7f, 0.24f}, 0.22f, kRing, {}, kTarget + 4);
}

void RingTool(Transform* tool) {
    // The ring is centred on the origin, so its centre is what is judged and lowered. It has the
    // same radii, width and colour as the ring on the peg, which hides the swap.
    Ellipse("Ring", tool, {0.7f, 0.24f}, 0.22f, kRing, {}, kTool);
}

void Fairground(Transform* world) {
    // The stand's top at 1.8 is hidden by the shelf, which covers 1.77 to 2.27. The shelf's upper
    // edge is where the peg's base rests.
    Shape("Stand", world, SpriteShape::Rectangle, {30, 14}, {0.9f, 0.3f, 0.35f, 1}, {0, -5.2f, 0}, kStage);
    // Stepping by 2 sets the stripes 2.4 apart, twice their width, so the stand's own colour shows
    // as stripes of equal width between them.
    for (int i = -6; i <= 6; i += 2)
        Shape("Stripe", world, SpriteShape::Rectangle, {1.2f, 14}, {1, 0.9f, 0.85f, 1},
              {static_cast<float>(i) * 1.2f, -5.2f, 0}, kStage + 1);
    Shape("Shelf", world, SpriteShape::Rectangle, {30, 0.5f}, {0.4f, 0.22f, 0.12f, 1}, {0, 2.02f, 0},
          kStage + 2);
    // The prizes on the stand's front.
    Shape("Sign", world, SpriteShape::RoundedRectangle, {7.4f, 2.0f}, {0.2f, 0.12f, 0.3f, 1}, {0, -1.2f, 0},
          kStage + 3);
    auto* title = engine::GameObject::Create("txtSign", world)->AddComponent<engine::TextMesh>();
    title->transform()->SetLocalPosition({0, -1.2f, 0});
    title->text = "RING TOSS";
    title->size = 1.1f;
    title->bold = true;
    title->color = {1, 0.85f, 0.2f, 1};
    // One order above the sign, which would otherwise cover the words.
    title->sortingOrder = kStage + 4;
    const Color balloons[] = {{0.3f, 0.75f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.4f, 0.9f, 0.45f, 1}};
    for (int i = 0; i < 3; ++i) {
        const float x = -3.5f + static_cast<float>(i) * 3.5f;
        // The string reaches up to -4.1 and the balloon down to -4.5. The balloon is drawn above
        // it, so the join is hidden.
        Shape("String", world, SpriteShape::Rectangle, {0.05f, 2.2f}, {1, 1, 1, 1}, {x, -5.2f, 0},
              kStage + 3);
        Shape("Balloon", world, SpriteShape::Circle, {1.5f, 1.8f}, balloons[i], {x, -3.6f, 0}, kStage + 4);
    }
}

// ---------------- the scenes ----------------

const StarLook kLooks[] = {
    {LEVEL_NAME::LVL_TAP_BOBA,
     "games/tap_correct/boards.json",
     "WinLvlTapBoba",
     false,
     {0, 2.52f, 0},
     3.22f,
     2.2f,
     {0.55f, 0.78f, 0.92f, 1},
     "Tap when the nail is right above the hole!",
     BoardTarget,
     NailTool,
     Workbench},
    {LEVEL_NAME::LVL_TAP_NEEDLE,
     "games/tap_correct/needle.json",
     "WinLvlTapNeedle",
     true,
     {-2.07f, 0.195f,
      0},  // the button's lower edge stays over the instruction line above the enlarged banner
     0.195f,
     2.45f,
     {0.3f, 0.45f, 0.72f, 1},
     "Tap to stitch the needle through the hole!",
     ButtonTarget,
     NeedleTool,
     Cushion},
    {LEVEL_NAME::LVL_TAP_PENCIL,
     "games/tap_correct/pencil.json",
     "WinLvlTapPencil",
     false,
     {0, 2.52f, 0},
     2.52f,
     2.25f,
     {0.6f, 0.45f, 0.32f, 1},
     "Tap to draw a star right on the dot!",
     PaperTarget,
     PencilTool,
     Desk},
    {LEVEL_NAME::LVL_TAP_COOKIE,
     "games/tap_correct/cookie.json",
     "WinLvlTapCookie",
     false,
     {0, 2.52f, 0},
     2.37f,
     1.3f,
     {0.98f, 0.9f, 0.78f, 1},
     "Tap to drop the cherry on the cream!",
     CookieTarget,
     CherryTool,
     Conveyor},
    {LEVEL_NAME::LVL_TAP_RING,
     "games/tap_correct/rings.json",
     "WinLvlTapRing",
     false,
     {0, 2.52f, 0},
     2.97f,
     0.3f,
     {0.35f, 0.2f, 0.45f, 1},
     "Tap to drop the ring over the peg!",
     PegTarget,
     RingTool,
     Fairground},
};

// Builds one playable scene: frame and scenery first, then the carriage with its marks and tool,
// the check point, and last the manager that receives them all. The world parent is at the origin,
// so world heights from the row can be used as local ones there.
void BuildStarScene(const StarLook& look) {
    const TapStarSceneData data = LoadTapStarSceneData(look.dataFile);
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(look.level),
                                  .backdrop = look.backdrop,
                                  .clips = data.clips,
                                  .instruction = look.instruction,
                                  .cameraSize = static_cast<float>(data.CameraProjectionSize)});
    look.buildStage(kit.world);

    // The rail height and the strike depth both come from the start of the path alone, so they fit
    // a swing that stays level.
    const float carriageY = data.toolPath.from.y;
    const float railY = carriageY + look.toolHeight + 0.7f;
    BuildRail(kit.world, railY);
    engine::GameObject* carriage = engine::GameObject::Create("Carriage", kit.world);
    // The carriage is placed at the start of the path, so the parts hung on it stand in place
    // before the tween first moves them.
    carriage->transform()->SetLocalPosition(data.toolPath.from);
    engine::TweenAnimation* swing = AddSwing(carriage, data.toolPath, true);
    BuildCarriage(carriage->transform(), look.toolHeight, railY, carriageY);
    // Three marks share the carriage. This one keeps the rest position while the tool falls, so a
    // strike is judged by it and a missed tool knows where to return.
    Transform* pointMoveUp = Mark("pointMoveUp", carriage->transform(), {});
    // The world height is turned into an offset from the carriage: with a carriage at y 7 and a
    // surface at 3.22 the mark is at -3.78. As a child it stays straight under the tool at any
    // point of the swing.
    Transform* pointMoveDown =
        Mark("pointMoveDown", carriage->transform(), {0, look.strikeSurface - carriageY, 0});
    // This is the object that strikes, apart from the carriage so that its fall and the swing do
    // not write the same position.
    Transform* pointDrill = Mark("pointDrill", carriage->transform(), {});
    look.buildTool(pointDrill);

    // A small notch on the rail's level marks where the tool must be.
    Transform* pointCheck = Mark("pointCheck", kit.world, data.pointCheck);
    Shape("Notch", pointCheck, SpriteShape::Circle, {0.22f, 0.22f}, {1, 1, 1, 0.5f}, {}, kStage + 7);

    auto* manager = kit.root->AddComponent<TapCorrectStarManager>();
    // The same key is used when the template is registered, and the manager makes later targets
    // from it.
    manager->nailWoodOrigin = TapCorrectTargetTemplate(look.level);
    engine::GameObject* target = engine::Templates::Instantiate(manager->nailWoodOrigin, kit.world);
    // A world position, which has to equal the manager's arrival plus shift for this kind of
    // target.
    if (target) target->transform()->SetPosition(look.targetStart);
    // A failed copy leaves this null. The manager's Start then reports the lack and keeps taps
    // stopped.
    manager->nailWoodNow = target ? target->GetComponent<NailWood>() : nullptr;
    manager->pointDrill = pointDrill;
    manager->pointMoveUp = pointMoveUp;
    manager->pointMoveDown = pointMoveDown;
    manager->pointCheck = pointCheck;
    manager->doMoveLoop = swing;
    manager->disCheck = data.disCheck;
    manager->isNeedle = look.isNeedle;
    manager->saveWin = look.saveWin;
    manager->uIGameWin = kit.screens.uIGameWin;
    manager->uIGameLose = kit.screens.uIGameLose;
    manager->missionTime = kit.screens.missionTime;
    manager->missionCount = kit.screens.missionCount;
    manager->soundAll = kit.soundAll;
    // The burst stays at the check point's x on the strike surface, so it plays over the target
    // even when a hit was slightly to one side.
    manager->vfxBuff = Burst("vfxBuff", kit.world, {data.pointCheck.x, look.strikeSurface, 0},
                             {kHint, kWhite, {1, 0.6f, 0.2f, 1}}, 24, 5, 0.3f, 4);
    // The countdown's length comes from the scene's data and has to be set before the manager
    // starts the mode.
    kit.screens.missionTime->numTime = data.numTime;
}

}  // namespace

// Stores a target template and a scene builder for each row. Nothing is built here: the scene
// function runs when its scene is loaded, and it copies its first target from the template, which
// is therefore registered beside it.
void RegisterTapCorrectStarScenes() {
    for (const StarLook& look : kLooks) {
        engine::Templates::Register(TapCorrectTargetTemplate(look.level), look.buildTarget);
        // The lambda keeps a reference to the row. That holds because kLooks has static storage
        // and outlives the registration.
        engine::SceneManager::RegisterScene(SceneKeyOf(look.level),
                                            [&look](engine::Scene&) { BuildStarScene(look); });
    }
}
