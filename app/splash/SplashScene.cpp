#include "app/splash/SplashScene.h"

#include "app/splash/LoadingStartManager.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Above every canvas of the master scene: the lobby opens beneath the splash and shows as it fades.
constexpr int kSplashSortingOrder = 1000;

// The splash character: a round face that bobs while the game loads.
engine::GameObject* BuildCharacter(engine::Transform* canvas) {
    engine::GameObject* spine = UiBuild::Placed("objSpine", canvas, {0.5f, 0.5f}, {420, 420});
    UiBuild::Panel("Shadow", spine->transform(), {0.5f, 0.f}, {300, 50}, {0, 0, 0, 0.25f}, {0, -40},
                   engine::Image::Shape::Circle);
    engine::Image* body = UiBuild::Panel("Body", spine->transform(), {0.5f, 0.5f}, {400, 400}, Theme::kGold,
                                         {}, engine::Image::Shape::Circle);
    for (float side : {-1.f, 1.f}) {
        const char* name = side < 0 ? "EyeLeft" : "EyeRight";
        engine::Image* eye = UiBuild::Panel(name, body->transform(), {0.5f, 0.5f}, {90, 110}, Colors::kPaper,
                                            {side * 80, 50}, engine::Image::Shape::Circle);
        UiBuild::Panel("Pupil", eye->transform(), {0.5f, 0.5f}, {44, 54}, Colors::kInk, {side * 8, -8},
                       engine::Image::Shape::Circle);
    }
    UiBuild::AddSmile("Mouth", body->transform(), {0.5f, 0.5f}, {170, 130}, Colors::kAccentDark, {0, -40});
    UiBuild::Panel("CheekLeft", body->transform(), {0.5f, 0.5f}, {60, 36}, {1, 0.55f, 0.5f, 1}, {-130, -40},
                   engine::Image::Shape::Circle);
    UiBuild::Panel("CheekRight", body->transform(), {0.5f, 0.5f}, {60, 36}, {1, 0.55f, 0.5f, 1}, {130, -40},
                   engine::Image::Shape::Circle);
    auto* bob = body->gameObject()->AddComponent<engine::TweenAnimation>();
    bob->kind = engine::TweenAnimationKind::LocalMove;
    bob->from = {0, -10, 0};
    bob->to = {0, 40, 0};
    bob->duration = 0.6f;
    bob->ease = engine::Ease::InOutSine;
    bob->loops = -1;
    bob->loopType = engine::LoopType::Yoyo;
    bob->unscaled = true;
    return spine;
}

void BuildSplash(engine::Scene&, const std::string& masterSceneKey) {
    engine::GameObject* root = engine::GameObject::Create(kSplashRootName);
    auto* manager = root->AddComponent<LoadingStartManager>();
    manager->popupGDPR = root->AddComponent<UMPSdkManager>();
    manager->masterScene = masterSceneKey;

    engine::GameObject* canvasObject = engine::ui::CreateUIObject("SplashCanvas", root->transform());
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kSplashSortingOrder;
    manager->group = canvasObject->AddComponent<engine::CanvasGroup>();
    engine::Transform* canvas = canvasObject->transform();

    UiBuild::Backdrop("Background", canvas, Theme::kSplashBackground);
    UiBuild::Label("Title", canvas, "SEROLIN", {0.5f, 0.8f}, {1000, 200}, 170, Colors::kAccent, true);
    UiBuild::Label("Tagline", canvas, "Sixty mini-games, one tap away", {0.5f, 0.72f}, {1000, 80}, 52,
                   Colors::kPaper);
    manager->objSpine = BuildCharacter(canvas);

    manager->numberText =
        UiBuild::Label("numberText", canvas, "1K", {0.5f, 0.27f}, {600, 110}, 96, Colors::kPaper, true);
    UiBuild::Label("Players", canvas, "players are playing", {0.5f, 0.235f}, {800, 60}, 40, {1, 1, 1, 0.8f});
    engine::Image* barBack =
        UiBuild::Panel("LoadingBar", canvas, {0.5f, 0.18f}, {840, 64}, {0, 0, 0, 0.35f}, {});
    barBack->cornerRadius = 32;
    engine::Image* fill = UiBuild::AddImage(UiBuild::Stretched("imgLoading", barBack->transform()),
                                            Colors::kAccent, engine::Image::Shape::RoundedRectangle);
    fill->cornerRadius = 32;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginHorizontal::Left;
    fill->fillAmount = 0;
    manager->imgLoading = fill;
    UiBuild::Label("LoadingCaption", canvas, "LOADING...", {0.5f, 0.14f}, {600, 60}, 40, Colors::kPaper,
                   true);

    engine::Text* error = UiBuild::Label(
        "txtError", canvas, "The game could not finish loading.\nPlease close it and start again.",
        {0.5f, 0.07f}, {1000, 140}, 46, Theme::kErrorOnNight, true);
    error->gameObject()->SetActive(false);
    manager->txtError = error;
}
}  // namespace

void RegisterSplashScene(const std::string& masterSceneKey) {
    engine::SceneManager::RegisterScene(
        kSplashSceneKey, [masterSceneKey](engine::Scene& scene) { BuildSplash(scene, masterSceneKey); });
}
