// The glass bridge's scene: the start platform at the bottom, four steps of two glass tiles climbing
// the screen to the goal platform, the theme below (water with lily pads, lava with rocks, or an abyss
// under plain glass), the runner with its "YOU" label, the left/right tap hint, the level caption,
// the skin chooser and the shared end screens.
#include <array>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextMesh.h"
#include "games/arcade/glass_bridge/GlassBridgeScenes.h"
#include "games/arcade/glass_bridge/GlassDownManager.h"
#include "games/arcade/green_red_light/GreenRedLightData.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "ui/UiBuild.h"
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

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_GLASS_BRIDGE;
constexpr float kRowX = 2.2f, kStartY = -8.0f, kGoalY = 6.0f;
constexpr std::array<float, GlassDownManager::kSteps> kStepY = {-4.9f, -2.2f, 0.5f, 3.2f};
constexpr Vector2 kTileSize{3.2f, 2.1f};
constexpr float kRoundSeconds = 20;  // the countdown: the hint plus a calm four jumps and the goal
constexpr int kFigureOrder = 40;
// Nearer steps are drawn over farther ones (and over a figure falling behind them).
constexpr int TileOrder(int step) { return 20 - 2 * step; }

struct ThemeLook {
    const char* name;
    Color below, deco, tile;
    bool water, lava, glass;
};
const std::array<ThemeLook, 4> kThemes = {{
    {"Water", {0.16f, 0.45f, 0.75f, 1}, {0.3f, 0.7f, 0.3f, 1}, {0.75f, 0.92f, 1, 0.75f}, true, false, false},
    {"Lava", {0.75f, 0.22f, 0.05f, 1}, {0.3f, 0.2f, 0.18f, 1}, {1, 0.85f, 0.7f, 0.75f}, false, true, false},
    {"GlassSky", {0.55f, 0.75f, 0.95f, 1}, {1, 1, 1, 0.8f}, {0.85f, 0.95f, 1, 0.7f}, false, false, true},
    {"GlassNight", {0.12f, 0.08f, 0.25f, 1}, {0.95f, 0.9f, 0.5f, 1}, {0.75f, 0.8f, 1, 0.65f}, false, false, true},
}};

const GreenRedLightData& RunnerData() {
    static const GreenRedLightData data = LoadGreenRedLightData(kGreenRedLightDataFile);
    return data;
}

GlassSquid* Tile(Transform* parent, const std::string& name, Vector3 at, int step, Color glassColor) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(at);
    auto* tile = object->AddComponent<GlassSquid>();
    const int order = TileOrder(step);
    Shape("Frame", object->transform(), SpriteShape::RoundedRectangle, {kTileSize.x + 0.2f, kTileSize.y + 0.2f},
          {0.25f, 0.25f, 0.3f, 1}, {0, 0, 0}, order - 1);
    tile->objGlass = Shape("objGlass", object->transform(), SpriteShape::RoundedRectangle, kTileSize, glassColor,
                           {0, 0, 0}, order)
                         ->gameObject();
    Shape("Shine", tile->objGlass->transform(), SpriteShape::Rectangle, {0.25f, kTileSize.y * 0.7f}, {1, 1, 1, 0.6f},
          {-kTileSize.x * 0.3f, 0, 0}, order);
    engine::GameObject* spine = engine::GameObject::Create("objSpine", object->transform());
    const std::vector<std::vector<Vector2>> shards = {{{-1.6f, 1.1f}, {-0.3f, 1.1f}, {-0.9f, 0.1f}},
                                                      {{0.4f, 1.1f}, {1.6f, 1.1f}, {1.6f, 0.2f}},
                                                      {{-1.6f, -1.1f}, {-0.5f, -0.4f}, {-0.2f, -1.1f}},
                                                      {{0.6f, -1.1f}, {1.6f, -0.3f}, {1.6f, -1.1f}}};
    int n = 0;
    for (const auto& shard : shards)
        minigame::Polygon("Shard" + std::to_string(++n), spine->transform(), shard, glassColor, {0, 0, 0}, order);
    spine->SetActive(false);
    tile->objSpine = spine;
    tile->objGreen = Shape("objGreen", object->transform(), SpriteShape::RoundedRectangle, kTileSize,
                           {0.2f, 1, 0.35f, 0.85f}, {0, 0, 0}, order + 1)
                         ->gameObject();
    tile->objGreen->SetActive(false);
    return tile;
}

void BuildTheme(engine::GameObject& root, int index) {
    const ThemeLook& look = kThemes[static_cast<size_t>(index)];
    auto* theme = root.AddComponent<GlassTheme>();
    theme->isWaterMap = look.water;
    theme->isLavaMap = look.lava;
    theme->isGlassMap = look.glass;
    Transform* at = root.transform();
    Shape("Below", at, SpriteShape::Rectangle, {40, 40}, look.below, {0, 0, 0}, 0);
    // The bobbing decorations: lily pads on water, rocks on lava, clouds or stars under glass.
    engine::GameObject* decos = engine::GameObject::Create("FloatingObjects", at);
    auto* floating = decos->AddComponent<FloatingObjects>();
    const std::array<Vector3, 6> spots = {{{-6, -7, 0}, {6.2f, -3.5f, 0}, {-6.3f, 0.2f, 0},
                                           {6, 3.6f, 0}, {-5.8f, 7, 0}, {6.1f, 10.5f, 0}}};
    int n = 0;
    for (Vector3 spot : spots) {
        engine::GameObject* deco = engine::GameObject::Create("Deco" + std::to_string(++n), decos->transform());
        deco->transform()->SetLocalPosition(spot);
        const Vector2 size = look.glass ? Vector2{1.6f, 0.7f} : Vector2{1.2f, 0.8f};
        Shape("Body", deco->transform(), SpriteShape::Circle, size, look.deco, {0, 0, 0}, 1);
        floating->lilys.push_back(deco->transform());
    }
    floating->bobAmount = {0.3f, 0.15f};
    for (int step = 0; step < GlassDownManager::kSteps; ++step) {
        const float y = kStepY[static_cast<size_t>(step)];
        theme->glassSquidLeft.push_back(
            Tile(at, "TileLeft" + std::to_string(step), {-kRowX, y, 0}, step, look.tile));
        theme->glassSquidRight.push_back(
            Tile(at, "TileRight" + std::to_string(step), {kRowX, y, 0}, step, look.tile));
    }
}

engine::GameObject* Platform(Transform* world, const std::string& name, float y, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, world);
    object->transform()->SetPosition({0, y, 0});
    Shape("Top", object->transform(), SpriteShape::RoundedRectangle, {9, 2.6f}, {0.55f, 0.5f, 0.45f, 1}, {0, 0, 0},
          order);
    Shape("Edge", object->transform(), SpriteShape::Rectangle, {9, 0.4f}, {0.35f, 0.3f, 0.28f, 1},
          {0, -1.3f, 0}, order);
    return object;
}

void BuildRunner(GlassDownManager& game, Transform* world) {
    const GreenRedLightData& data = RunnerData();
    engine::GameObject* player = engine::GameObject::Create("Player", world);
    player->transform()->SetPosition({0, kStartY, 0});
    game.pointPlayer = player->transform();
    engine::GameObject* spine = engine::GameObject::Create("pointSpine", player->transform());
    game.pointSpine = spine->transform();
    auto* skins = player->AddComponent<SkinManagerSquid>();
    skins->skinNames = data.skinNames;
    auto* ani = player->AddComponent<AniSquid>();
    const std::string oldRig = !data.rigs.empty() ? data.rigs[0] : "";
    const std::string newRig = data.rigs.size() > 1 ? data.rigs[1] : oldRig;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* figure = engine::GameObject::Create(i == 0 ? "FigureOld" : "FigureNew", spine->transform());
        figure->transform()->SetLocalScale({1.3f, 1.3f, 1});
        auto* skeleton = figure->AddComponent<engine::WorldSkeleton>();
        skeleton->SetRig(i == 0 ? oldRig : newRig);
        skeleton->sortingOrder = kFigureOrder;
        skeleton->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
        (i == 0 ? skins->skeletonMecanimOld : skins->skeletonMecanim) = skeleton;
        game.meshes.push_back(skeleton);
        auto* animator = figure->AddComponent<engine::Animator>();
        animator->SetController("runner");
        ani->aniPlayer.push_back(animator);
    }
    skins->ChangeSkin(0);
    game.skinManager = skins;
    game.aniSquid = ani;
    engine::GameObject* you = engine::GameObject::Create("objTxtYou", player->transform());
    you->transform()->SetLocalPosition({0, 1.65f, 0});
    auto* label = you->AddComponent<engine::TextMesh>();
    label->text = "YOU";
    label->size = 0.6f;
    label->bold = true;
    label->sortingOrder = kFigureOrder + 1;
    game.objTxtYou = you;
    game.fxDead = minigame::Burst("fxDead", player->transform(), {0, 0.5f, 0},
                                  {{0.9f, 0.1f, 0.1f, 1}, {0.6f, 0, 0, 1}}, 24, 3, 0.12f, kFigureOrder + 2);
}

void BuildGlassBridgeScene() {
    const GreenRedLightData& data = RunnerData();
    (void)data;
    minigame::SceneKit kit = minigame::BuildSceneKit(
        {.rootName = SceneKeyOf(kLevel),
         .backdrop = {0.2f, 0.2f, 0.25f, 1},
         .clips = {"sfx_glass_jump", "sfx_glass_fall", "sfx_glass_hint", "sfx_glass_time_over",
                   "sfx_glass_splash", "sfx_glass_shatter", "sfx_glass_lava"},
         .instruction = "Remember the green tiles, then tap left or right!",
         .counts = false});
    engine::BuildScope scope;
    auto* game = engine::GameObject::Create("GlassDownManager", kit.world)->AddComponent<GlassDownManager>();
    for (int i = 0; i < static_cast<int>(kThemes.size()); ++i) game->glassThemes.push_back(GlassBridgeThemeTemplate(i));
    game->numScales = {0.95f, 0.9f, 0.85f, 0.8f};
    Platform(kit.world, "StartPlatform", kStartY - 0.6f, 25);
    engine::GameObject* goal = Platform(kit.world, "pointEnd", kGoalY - 0.3f, 5);
    game->pointEnd = minigame::Mark("pointEndSpot", kit.world, {0, kGoalY, 0});
    (void)goal;
    // Under water or lava the figure sinks out of sight below the tile it broke.
    engine::GameObject* mask = engine::GameObject::Create("objMaskDead", kit.world);
    mask->transform()->SetPosition({0, -40, 0});
    auto* area = mask->AddComponent<engine::SpriteMask>();
    area->size = {8, 30};
    game->objMaskDead = mask;
    game->fxWater1 = minigame::Burst("fxWater1", kit.world, {0, -40, 0}, {{0.7f, 0.9f, 1, 1}, {1, 1, 1, 1}}, 30,
                                     4, 0.15f, 30);
    game->fxLava = minigame::Burst("fxLava", kit.world, {0, -40, 0}, {{1, 0.5f, 0.1f, 1}, {1, 0.85f, 0.2f, 1}}, 30,
                                   4, 0.15f, 30);
    BuildRunner(*game, kit.world);

    engine::GameObject* hud = UiBuild::Stretched("GlassHud", kit.canvas);
    engine::Text* caption = UiBuild::Label("txtLevel", hud->transform(),
                                           {.text = "LEVEL 1", .anchor = {0.5f, 1}, .size = {400, 90},
                                            .offset = {0, -360}, .fontSize = Theme::TextSize::kBody,
                                            .color = Theme::kPaper, .bold = true});
    caption->raycastTarget = false;
    auto* levelControl = hud->AddComponent<LevelControl>();
    levelControl->LEVEL_KEY = GlassDownManager::kLevelKey;
    levelControl->levelText = caption;
    game->levelControl = levelControl;
    engine::GameObject* hint = UiBuild::Stretched("objLeftRight", hud->transform());
    for (int side = 0; side < 2; ++side) {
        auto* pill = UiBuild::Pill(side == 0 ? "TapLeft" : "TapRight", hint->transform(),
                                   {.text = side == 0 ? "< TAP LEFT" : "TAP RIGHT >", .anchor = {side == 0 ? 0.2f : 0.8f, 0},
                                    .size = {380, 80}, .offset = {0, 424}});
        pill->raycastTarget = false;
    }
    hint->SetActive(false);
    game->objLeftRight = hint;

    UIChooseSkinGlass* chooser = BuildUIChooseSkinGlass(kit.canvas);
    chooser->spriteSkin = RunnerData().skinNames;
    game->uIChooseSkinGlass = chooser;
    game->missionTime = kit.screens.missionTime;
    game->uIGameWin = kit.screens.uIGameWin;
    game->uIGameLose = kit.screens.uIGameLose;
    game->uILoseNormal = kit.screens.uILoseNormal;
    game->soundAll = kit.soundAll;
    if (kit.screens.missionTime) kit.screens.missionTime->numTime = kRoundSeconds;
}
}  // namespace

std::string GlassBridgeThemeTemplate(int index) {
    return SceneKeyOf(kLevel) + "/Theme_" + std::to_string(index + 1);
}

void RegisterGlassBridgeScenes() {
    for (int i = 0; i < static_cast<int>(kThemes.size()); ++i)
        engine::Templates::Register(GlassBridgeThemeTemplate(i), [i](engine::GameObject& root) { BuildTheme(root, i); });
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildGlassBridgeScene(); });
}
