// The levelled tap game's scene: a row of ticks and the level's caption at the top, the live part in
// the middle (a tool swinging above its target), and the revive offer over everything. Every part
// template is built from its data: its tool, its path, its target's look and its radius.
#include <string>

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "games/arcade/tap_correct/TapCorrectData.h"
#include "games/arcade/tap_correct/TapCorrectPart.h"
#include "games/arcade/tap_correct/TapCorrectScenes.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/common/UiRevive.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector3;
using namespace minigame;
using namespace tap_correct;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_TAP_ALL;
constexpr const char* kSceneFile = "games/tap_correct/tap_all.json";
constexpr const char* kPartsFile = "games/tap_correct/tap_all_parts.json";
constexpr const char* kReviveName = "tap_all";
constexpr float kCameraSize = 6;
// The target, the burst and the tool's lower mark all use this one drop, so the tool's downward
// travel ends on the target's face.
constexpr float kTargetDrop = 2.0f;  // the target sits this far below the check point
constexpr int kTickSlots = 5;
constexpr int kTarget = 0;
// Above the target's layers, which run from 0 to 8, so the tool stays visible when it comes down
// over the target.
constexpr int kTool = 20;
constexpr Color kSteel{0.74f, 0.77f, 0.82f, 1};
constexpr Color kSteelDark{0.45f, 0.48f, 0.54f, 1};
constexpr Color kWood{0.78f, 0.5f, 0.26f, 1};
constexpr Color kTickEmpty{1, 1, 1, 0.35f};

// The registration and the manager's list both build their names here, which keeps them equal for
// the same index.
std::string PartTemplate(size_t index) {
    return SceneKeyOf(kLevel) + "/TapPart" + std::to_string(index);
}

// The renderers handed on to the part. A null second means the target has only one, and BuildPart
// then uses the tool's grip instead.
struct Look {
    engine::SpriteRenderer* main = nullptr;
    engine::SpriteRenderer* second = nullptr;
};

// The target under `body`, its face at the local origin; the struck mark goes on `nail`.
Look BuildTarget(const std::string& look, Transform* body, Transform* nail) {
    // Each main shape is centred at half its height below the origin, which puts its top edge at
    // 0: the balloon is 1.8 high at -0.9, the plank 1.2 high at -0.6. A new look should do the
    // same, or the tool would stop short of it or sink in.
    Look out;
    if (look == "needle") {
        out.main = Shape("Balloon", body, SpriteShape::Circle, {1.5f, 1.8f}, {0.95f, 0.3f, 0.4f, 1}, {0, -0.9f, 0}, kTarget);
        Shape("Knot", body, SpriteShape::Circle, {0.25f, 0.2f}, {0.8f, 0.2f, 0.3f, 1}, {0, -1.85f, 0}, kTarget);
        Shape("Pop", nail, SpriteShape::Circle, {0.4f, 0.4f}, {1, 1, 1, 0.9f}, {}, kTarget + 3);
    } else if (look == "cookie") {
        out.main = Shape("Cookie", body, SpriteShape::Circle, {2.2f, 2.2f}, {0.85f, 0.62f, 0.35f, 1}, {0, -1.1f, 0}, kTarget);
        // The height follows from x, which scatters the chips: -0.5 gives -1.4, 0.45 gives -0.83
        // and 0.05 gives -1.07.
        for (float x : {-0.5f, 0.45f, 0.05f})
            Shape("Chip", body, SpriteShape::Circle, {0.25f, 0.25f}, {0.35f, 0.2f, 0.1f, 1}, {x, -1.1f + x * 0.6f, 0}, kTarget + 1);
        Shape("Crack", nail, SpriteShape::Rectangle, {0.08f, 1.2f}, {0.35f, 0.2f, 0.1f, 1}, {0, -0.6f, 0}, kTarget + 3);
    } else if (look == "ring") {
        out.main = Shape("Peg", body, SpriteShape::RoundedRectangle, {0.3f, 2.2f}, kWood, {0, -1.1f, 0}, kTarget);
        // The ring is the only look that fills the second renderer.
        out.second = Shape("Base", body, SpriteShape::RoundedRectangle, {2.4f, 0.4f}, {0.55f, 0.35f, 0.2f, 1}, {0, -2.2f, 0}, kTarget);
        Ellipse("Ringed", nail, {0.7f, 0.24f}, 0.22f, {0.95f, 0.8f, 0.1f, 1}, {0, -1.6f, 0}, kTarget + 3);
    } else {  // board and drill: a plank the nail or the bit goes into
        // A look name that matches none of the above also gets the plank, so a misspelt one in the
        // data still builds a target.
        out.main = Shape("Plank", body, SpriteShape::RoundedRectangle, {3.6f, 1.2f}, kWood, {0, -0.6f, 0}, kTarget);
        Shape("Grain", body, SpriteShape::Rectangle, {3.0f, 0.06f}, {0.58f, 0.35f, 0.17f, 1}, {0, -0.8f, 0}, kTarget + 1);
        Shape("Head", nail, SpriteShape::RoundedRectangle, {0.5f, 0.15f}, kSteelDark, {}, kTarget + 3);
    }
    return out;
}

// The tool under `tool`, its working tip at the local origin, pointing down.
engine::SpriteRenderer* BuildTool(const std::string& look, Transform* tool) {
    // Returns the upper piece of the tool, which may become the part's second renderer. The tip
    // has to stay at 0, because the carriage's marks are placed for that point.
    if (look == "needle") {
        Polygon("Point", tool, {{-0.06f, 0.3f}, {0.06f, 0.3f}, {0, 0}}, kSteel, {}, kTool);
        Shape("Shaft", tool, SpriteShape::Rectangle, {0.1f, 1.6f}, kSteel, {0, 1.1f, 0}, kTool);
        return Shape("Grip", tool, SpriteShape::RoundedRectangle, {0.4f, 0.5f}, {0.3f, 0.5f, 0.95f, 1}, {0, 2.0f, 0}, kTool);
    }
    if (look == "cookie") {
        Polygon("Blade", tool, {{-0.25f, 1.3f}, {0.25f, 1.3f}, {0, 0}}, kSteel, {}, kTool);
        return Shape("Handle", tool, SpriteShape::RoundedRectangle, {0.35f, 1.0f}, {0.3f, 0.2f, 0.15f, 1}, {0, 1.8f, 0}, kTool);
    }
    if (look == "ring") {
        Ellipse("Ring", tool, {0.7f, 0.24f}, 0.22f, {0.95f, 0.8f, 0.1f, 1}, {}, kTool);
        return Shape("Hook", tool, SpriteShape::Rectangle, {0.08f, 1.2f}, kSteelDark, {0, 0.8f, 0}, kTool);
    }
    if (look == "drill") {
        Polygon("Tip", tool, {{-0.18f, 0.3f}, {0.18f, 0.3f}, {0, 0}}, kSteel, {}, kTool);
        Shape("Bit", tool, SpriteShape::Rectangle, {0.36f, 0.8f}, kSteel, {0, 0.7f, 0}, kTool);
        return Shape("Motor", tool, SpriteShape::RoundedRectangle, {1.0f, 1.1f}, {0.95f, 0.45f, 0.1f, 1}, {0, 1.6f, 0}, kTool);
    }
    // The board look and unknown names end here with a nail, which fits the plank that BuildTarget
    // gives them.
    Shape("Shank", tool, SpriteShape::Rectangle, {0.12f, 1.4f}, kSteel, {0, 0.7f, 0}, kTool);
    return Shape("NailHead", tool, SpriteShape::RoundedRectangle, {0.55f, 0.16f}, kSteelDark, {0, 1.4f, 0}, kTool);
}

void BuildPart(engine::GameObject& root, const TapPartData& data) {
    auto* part = root.AddComponent<TapPart>();
    Transform* at = root.transform();
    part->disCheck = data.disCheck;
    part->indexSoundTouch = data.indexSoundTouch;

    Transform* check = Mark("pointCheck", at, data.pointCheck);
    // Drawn from the same disCheck that the part receives, so the visible ring follows an edit of
    // the data.
    Ellipse("CheckRing", check, {data.disCheck, data.disCheck}, 0.05f, {1, 1, 1, 0.45f}, {}, kTarget + 8);
    part->pointCheck = check;

    engine::GameObject* targetObject = engine::GameObject::Create("Target", at);
    // With the check point at a height of 1.5, the target's face lies at -0.5.
    targetObject->transform()->SetLocalPosition(data.pointCheck - Vector3{0, kTargetDrop, 0});
    auto* nailWood = targetObject->AddComponent<NailWood>();
    // The dip is put on this child, so the target object keeps its place. The nail mark is a child
    // of the body and moves along with it.
    engine::GameObject* body = engine::GameObject::Create("Body", targetObject->transform());
    nailWood->actionMove = AddDip(body, 0.1f);
    Transform* nail = Mark("pointNail", body->transform(), {});
    const Look look = BuildTarget(data.look, body->transform(), nail);
    // Hidden until the strike, together with the pieces BuildTarget has put under it.
    nail->gameObject()->SetActive(false);
    nailWood->pointNail = nail;
    part->nailWoodNow = nailWood;
    part->spriteRendererMove = look.main;
    part->spriteRendererMove2 = look.second;

    engine::GameObject* carriage = engine::GameObject::Create("Carriage", at);
    // Starts on the first point of its path, where the swing begins.
    carriage->transform()->SetLocalPosition(data.toolPath.from);
    part->doMoveLoop = AddSwing(carriage, data.toolPath, false);
    // Both marks and the tool are children of the carriage, so they swing with it and the strike
    // goes straight down from wherever it is. With the carriage level with a check point at 1.5,
    // the lower mark is at -0.5, the height of the target's face.
    part->pointMoveUp = Mark("pointMoveUp", carriage->transform(), {});
    part->pointMoveDown = Mark("pointMoveDown", carriage->transform(), {0, -kTargetDrop, 0});
    Transform* drill = Mark("pointDrill", carriage->transform(), {});
    engine::SpriteRenderer* grip = BuildTool(data.look, drill);
    // The ring keeps its base as the second renderer; the other looks take the tool's grip, so the
    // field is set for every look.
    if (!part->spriteRendererMove2) part->spriteRendererMove2 = grip;
    part->pointDrill = drill;
    part->vfxBuff = Burst("vfxBuff", at, data.pointCheck - Vector3{0, kTargetDrop, 0},
                          {{1, 0.9f, 0.3f, 1}, {1, 1, 1, 1}}, 14, 4, 0.16f, 6);
}

void BuildTapAllScene() {
    const TapAllSceneData data = LoadTapAllSceneData(kSceneFile, kPartsFile);
    // The templates follow the data as it is now, so an edited parts file plays on the next load.
    for (size_t i = 0; i < data.parts.size(); ++i) {
        // A copy for the builder to capture by value. The builder outlives this function, and a
        // reference into data would dangle once the function returns.
        const TapPartData part = data.parts[i];
        engine::Templates::Register(PartTemplate(i), [part](engine::GameObject& root) { BuildPart(root, part); });
    }
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = {0.55f, 0.72f, 0.9f, 1},
                                  .clips = data.clips,
                                  .instruction = "Tap when the tool is right over its mark!",
                                  .counts = false,
                                  .cameraSize = kCameraSize,
                                  .missions = false});
    auto* manager = kit.root->AddComponent<TapCorrectPart>();
    // The names go in by data order, so position i in the manager's list stands for part i of the
    // file.
    for (size_t i = 0; i < data.parts.size(); ++i) manager->tapPartsOrigins.push_back(PartTemplate(i));

    manager->txtLevel = UiBuild::Label("txtLevel", kit.canvas,
                                       {.text = "LEVEL",
                                        .anchor = {0.5f, 0.83f},
                                        .size = {700, 110},
                                        .fontSize = Theme::TextSize::kTitle,
                                        .color = Theme::kPaper,
                                        .bold = true});
    manager->txtLevel->raycastTarget = false;
    engine::GameObject* row = UiBuild::Placed("TickRow", kit.canvas, {.anchor = {0.5f, 0.77f}, .size = {600, 90}});
    for (int i = 0; i < kTickSlots; ++i) {
        // Centres the row: with five slots, x runs through -220, -110, 0, 110 and 220. The
        // division by 2.f keeps the half step that an even number of slots would need.
        const float x = (static_cast<float>(i) - (kTickSlots - 1) / 2.f) * 110;
        engine::GameObject* slot = UiBuild::Placed("objTick" + std::to_string(i), row->transform(),
                                                   {.size = {84, 84}, .offset = {x, 0}});
        engine::Image* image = UiBuild::AddImage(slot, kTickEmpty, engine::Image::Shape::Circle);
        image->raycastTarget = false;
        // The slot and its image are added as a pair, so one index finds both.
        manager->objTick.push_back(slot);
        manager->imgTick.push_back(image);
    }
    // Added to the canvas after the caption and the ticks, so that it is drawn over them.
    manager->uiRevive = ToiletPicking::BuildUiRevive(kit.canvas, kReviveName);
    manager->uIGameWin = kit.screens.uIGameWin;
    // The part's lose field takes the kit's uILoseNormal screen.
    manager->uIGameLose = kit.screens.uILoseNormal;
    manager->soundAll = kit.soundAll;
}
}  // namespace

// Reads no data itself: the files are loaded inside the builder, each time the scene is built.
void RegisterTapCorrectAllScene() {
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildTapAllScene(); });
}
