// The sticks puzzle's scene: five rods on a wooden shelf, each with a tap collider, the falling row's
// start above them, the best-level panel (normal) or the target panel (challenge) at the top, and the
// two tutorial hints.
#include <algorithm>
#include <cmath>

#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/merge_music/sticks_fruit/SticksFruit.h"
#include "games/merge_music/sticks_fruit/SticksFruitData.h"
#include "games/merge_music/sticks_fruit/SticksFruitScenes.h"
#include "platform/ads/DeviceViews.h"
#include "ui/BannerRoom.h"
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
namespace Colors = UiBuild::Colors;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_STICKS_FRUIT;
constexpr int kStage = -50;
constexpr Color kRod{0.55f, 0.36f, 0.2f, 1};
constexpr Color kRodDark{0.4f, 0.25f, 0.13f, 1};
constexpr Color kNumberInk{1, 1, 1, 1};

void BuildFruit(engine::GameObject& root) {
    static const SticksFruitData data = LoadSticksFruitData(kSticksFruitDataFile);
    auto* fruit = root.AddComponent<Game9::Fruit>();
    fruit->_renderer = Shape("Body", root.transform(), SpriteShape::Circle,
                             {data.fruitDiameter, data.fruitDiameter}, Color::white(), {}, 21);
    engine::GameObject* number = engine::GameObject::Create("textLevel", root.transform());
    auto* text = number->AddComponent<engine::TextMesh>();
    text->size = data.fruitDiameter * 0.5f;
    text->bold = true;
    text->color = kNumberInk;
    text->sortingOrder = 22;
    fruit->textLevel = text;
    // A swell to the pop's scale and back, so a fruit that never levelled up stays at its own size.
    auto* pop = root.AddComponent<engine::TweenAnimation>();
    pop->kind = engine::TweenAnimationKind::Value;
    pop->fromValue = 0;
    pop->toValue = 1;
    pop->duration = data.popSeconds;
    pop->ease = engine::Ease::Linear;
    pop->autoPlay = false;
    engine::Transform* body = root.transform();
    const float swell = data.popScale - 1;
    pop->onValue = [body, swell](float v) {
        const float scale = 1 + swell * std::sin(engine::kPi * v);
        body->SetLocalScale({scale, scale, 1});
    };
    fruit->tweenAnimation = pop;
    fruit->fxSpawn = Burst("fxSpawn", root.transform(), {}, {{1, 1, 1, 1}, {1, 0.9f, 0.4f, 1}}, 12, 4, 0.18f, 4);
}

// Keeps the sticks and the falling row clear of the banner that is up and of the instruction line
// over it: the board shrinks about its top until its shelf stands above them, and grows back when the
// banner collapses. Taps, moves and merges all happen in the board's own space, so nothing is lost.
class SticksBoardFit : public engine::Behaviour {
public:
    static constexpr float kTop = 7.5f;             // world y above the falling row
    static constexpr float kContentBottom = -5.6f;  // the shelf's lower edge, unshrunk
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kBandTop = 180;  // the instruction line's top without a banner (reference px)
    static constexpr float kBandHeight = 130;
    static constexpr float kClearance = 24;

    void LateUpdate() override {
        const float covered = platform::device_views::CoveredBottom();
        const float clearFrom = std::max(kBandTop, covered + BannerRoom::kGap + kBandHeight) + kClearance;
        const float size = Game9::LevelManager::kCameraSize;
        const float bottom = Game9::LevelManager::kCameraPosition.y - size + clearFrom / kReferenceHeight * 2 * size;
        const float scale = std::clamp((kTop - bottom) / (kTop - kContentBottom), 0.4f, 1.f);
        if (std::fabs(scale - transform()->localScale().x) < 1e-4f) return;
        transform()->SetLocalScale({scale, scale, 1});
        transform()->SetLocalPosition({0, kTop * (1 - scale), 0});
        // The sticks' tap colliders are laid afresh where the board now stands: a collider without a
        // body whose parents move and rescale at once is otherwise left partly at its old place.
        for (engine::BoxCollider2D* collider : gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(false)) {
            collider->SetEnabled(false);
            collider->SetEnabled(true);
        }
    }
};

Game9::Stick* BuildStick(Transform* board, int index, const SticksFruitStickData& place) {
    engine::GameObject* object = engine::GameObject::Create("Stick" + std::to_string(index), board);
    object->transform()->SetLocalPosition({place.at.x, place.at.y, 0});
    Transform* t = object->transform();
    Shape("Rod", t, SpriteShape::RoundedRectangle, {0.24f, place.height}, kRod, {}, kStage + 2);
    Shape("Foot", t, SpriteShape::RoundedRectangle, {1.3f, 0.3f}, kRodDark,
          {place.firstPoint.x, place.firstPoint.y - 0.72f, 0}, kStage + 3);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.4f, place.height + 0.6f});
    auto* stick = object->AddComponent<Game9::Stick>();
    stick->relay = object->AddComponent<PointerDownRelay>();
    stick->firstPoint = Mark("firstPoint", t, {place.firstPoint.x, place.firstPoint.y, 0});
    stick->outPoint = Mark("outPoint", t, {place.outPoint.x, place.outPoint.y, 0});
    return stick;
}

// A level's picture with its number over it, and a caption beside: the best level or the target.
struct PanelPlace {
    Vector2 anchor;
    Vector2 size;
};
// The best level between the HUD's top buttons; the target at the left, clear of the countdown.
constexpr PanelPlace kBestPlace{{0.5f, 0.885f}, {560, 150}};
constexpr PanelPlace kTargetPlace{{0.18f, 0.858f}, {330, 118}};

engine::GameObject* LevelPanel(const std::string& name, Transform* canvas, const std::string& caption,
                               PanelPlace place, engine::Ref<engine::Image>& picture,
                               engine::Ref<engine::Text>& number) {
    engine::Image* panel =
        UiBuild::Panel(name, canvas, {.anchor = place.anchor, .size = place.size, .color = {1, 1, 1, 0.85f}});
    panel->cornerRadius = place.size.y / 2;
    panel->raycastTarget = false;
    const float disc = place.size.y - 30;
    UiBuild::Label("txtCaption", panel->transform(),
                   {.text = caption,
                    .anchor = {((place.size.x - disc - 30) / 2 + 15) / place.size.x, 0.5f},
                    .size = {place.size.x - disc - 50, place.size.y - 30},
                    .fontSize = Theme::TextSize::kLine,
                    .color = Colors::kInk,
                    .bold = true});
    engine::Image* icon = UiBuild::Panel("imgLevel", panel->transform(),
                                         {.anchor = {1.f, 0.5f},
                                          .size = {disc, disc},
                                          .offset = {-disc / 2 - 15, 0},
                                          .color = Color::white(),
                                          .shape = engine::Image::Shape::Circle});
    icon->raycastTarget = false;
    picture = icon;
    number = UiBuild::Label("txtLevel", icon->transform(),
                            {.size = {disc - 10, disc - 10},
                             .fontSize = Theme::TextSize::kHeading,
                             .color = Colors::kPaper,
                             .bold = true});
    return panel->gameObject();
}

engine::GameObject* Hint(const std::string& name, Transform* canvas, const std::string& text) {
    engine::Image* pill = UiBuild::Pill(name, canvas,
                                        {.text = text,
                                         .anchor = {0.5f, 0.6f},
                                         .size = {760, 110},
                                         .fontSize = Theme::TextSize::kBody});
    return pill->gameObject();
}

void BuildSticksFruitScene() {
    const SticksFruitData data = LoadSticksFruitData(kSticksFruitDataFile);
    SceneKit kit = BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                  .backdrop = {0.98f, 0.9f, 0.76f, 1},
                                  .clips = data.clips,
                                  .instruction = "Tap a stick to lift its top fruits, then tap another!",
                                  .counts = false,
                                  .cameraSize = Game9::LevelManager::kCameraSize});
    engine::GameObject* fit = engine::GameObject::Create("SticksFit", kit.world);
    fit->AddComponent<SticksBoardFit>();
    engine::GameObject* boardObject = engine::GameObject::Create("SticksBoard", fit->transform());
    Transform* board = boardObject->transform();
    Shape("Shelf", board, SpriteShape::RoundedRectangle, {9.4f, 0.3f}, kRodDark, {0, -5.45f, 0}, kStage);

    auto* manager = boardObject->AddComponent<Game9::LevelManager>();
    for (size_t i = 0; i < data.sticks.size(); ++i)
        manager->_listStick.emplace_back(BuildStick(board, static_cast<int>(i), data.sticks[i]));
    manager->fallPoint = Mark("fallPoint", board, {data.fallPoint.x, data.fallPoint.y, 0});
    manager->fruitHolder = engine::GameObject::Create("Fruits", board)->transform();
    manager->fruitTemplate = kSticksFruitTemplate;
    manager->levelSprite = data.levels;

    manager->objHighscore = LevelPanel("objHighscore", kit.canvas, "BEST", kBestPlace, manager->spriteHighscore,
                                       manager->txtHighscore);
    manager->objTarget =
        LevelPanel("objTarget", kit.canvas, "MAKE", kTargetPlace, manager->spriteTarget, manager->textTarget);
    manager->objTarget->SetActive(false);
    manager->objTut1 = Hint("objTut1", kit.canvas, "Tap a stick to lift its top fruits");
    manager->objTut2 = Hint("objTut2", kit.canvas, "Now tap another stick to put them there");
    manager->objTut2->SetActive(false);

    manager->soundAll = kit.soundAll;
    manager->missionTime = kit.screens.missionTime;
    manager->uIGameWin = kit.screens.uIGameWin;
    manager->uIGameLose = kit.screens.uIGameLose;
    manager->uILoseNormal = kit.screens.uILoseNormal;
    kit.screens.missionTime->numTime = data.numTime;
}
}  // namespace

void RegisterSticksFruitScenes() {
    engine::Templates::Register(kSticksFruitTemplate, BuildFruit);
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildSticksFruitScene(); });
}
