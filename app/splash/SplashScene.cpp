/*
 * Builds the splash scene in code and registers it under its key. One root object carries the
 * LoadingStartManager and the UMPSdkManager, and the canvas hangs beneath it. The builder hands
 * the controller references to the parts it drives: the canvas group, the character, the counter
 * text, the bar's fill and the error text. The title, tagline and captions are handed to nobody
 * and keep the text given here. Nothing in the builder starts the loading; it only stores the
 * master scene's key for the controller to use.
 */
#include "app/splash/SplashScene.h"

#include "app/splash/LoadingStartManager.h"
#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
// Promises only the games this build has: those whose scene is registered.
std::string Tagline() {
    int games = 0;
    // The count is taken when the splash is built, not when it is registered. Game scenes
    // registered after RegisterSplashScene still count, as long as they are in place before the
    // splash opens.
    for (const std::string& key : BuildListLevels())
        if (engine::SceneManager::HasScene(key)) ++games;
    // Only a count of exactly 1 takes the singular: 1 gives "1 mini-game, one tap away", while 0
    // and 2 give "0 mini-games" and "2 mini-games".
    return std::to_string(games) + (games == 1 ? " mini-game" : " mini-games") + ", one tap away";
}

using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Above every canvas of the master scene: the lobby opens beneath the splash and shows as it fades.
constexpr int kSplashSortingOrder = 1000;

// The splash character: a round face that bobs while the game loads.
engine::GameObject* BuildCharacter(engine::Transform* canvas) {
    engine::GameObject* spine = UiBuild::Placed("objSpine", canvas, {.size = {420, 420}});
    UiBuild::Panel("Shadow", spine->transform(),
                   {.anchor = {0.5f, 0.f},
                    .size = {300, 50},
                    .offset = {0, -40},
                    .color = {0, 0, 0, 0.25f},
                    .shape = engine::Image::Shape::Circle});
    engine::Image* body =
        UiBuild::Panel("Body", spine->transform(),
                       {.size = {400, 400}, .color = Theme::kGold, .shape = engine::Image::Shape::Circle});
    // One pass per eye, mirrored by the sign of side. The left eye sits at x -80 with its pupil at
    // -8 inside it, the right eye at 80 with its pupil at 8, so both pupils sit slightly outwards
    // and below the middle.
    for (float side : {-1.f, 1.f}) {
        const char* name = side < 0 ? "EyeLeft" : "EyeRight";
        engine::Image* eye = UiBuild::Panel(name, body->transform(),
                                            {.size = {90, 110},
                                             .offset = {side * 80, 50},
                                             .color = Colors::kPaper,
                                             .shape = engine::Image::Shape::Circle});
        UiBuild::Panel("Pupil", eye->transform(),
                       {.size = {44, 54},
                        .offset = {side * 8, -8},
                        .color = Colors::kInk,
                        .shape = engine::Image::Shape::Circle});
    }
    UiBuild::AddSmile("Mouth", body->transform(),
                      {.size = {170, 130}, .offset = {0, -40}, .color = Colors::kAccentDark});
    UiBuild::Panel("CheekLeft", body->transform(),
                   {.size = {60, 36},
                    .offset = {-130, -40},
                    .color = {1, 0.55f, 0.5f, 1},
                    .shape = engine::Image::Shape::Circle});
    UiBuild::Panel("CheekRight", body->transform(),
                   {.size = {60, 36},
                    .offset = {130, -40},
                    .color = {1, 0.55f, 0.5f, 1},
                    .shape = engine::Image::Shape::Circle});
    // The tween moves the body, not the spine object that is returned. Eyes, mouth and cheeks are
    // children of the body and rise with it, while the shadow hangs on the spine and stays on the
    // ground. One way from y -10 to 40 takes 0.6 seconds, so a full bob takes 1.2.
    auto* bob = body->gameObject()->AddComponent<engine::TweenAnimation>();
    bob->kind = engine::TweenAnimationKind::LocalMove;
    bob->from = {0, -10, 0};
    bob->to = {0, 40, 0};
    bob->duration = 0.6f;
    bob->ease = engine::Ease::InOutSine;
    bob->loops = -1;
    bob->loopType = engine::LoopType::Yoyo;
    // Unscaled time keeps the face moving even if the game's time scale is lowered or set to zero.
    bob->unscaled = true;
    return spine;
}

void BuildSplash(engine::Scene&, const std::string& masterSceneKey) {
    engine::GameObject* root = engine::GameObject::Create(kSplashRootName);
    auto* manager = root->AddComponent<LoadingStartManager>();
    manager->popupGDPR = root->AddComponent<UMPSdkManager>();
    manager->masterScene = masterSceneKey;

    // The canvas is a child of the controller's root, so keeping the root across the scene change
    // keeps the visible splash too. A canvas at the top level would not be carried along.
    engine::GameObject* canvasObject = engine::ui::CreateUIObject("SplashCanvas", root->transform());
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kSplashSortingOrder;
    // The group sits on the canvas object itself, above everything drawn, so a single alpha fades
    // the whole splash.
    manager->group = canvasObject->AddComponent<engine::CanvasGroup>();
    engine::Transform* canvas = canvasObject->transform();

    UiBuild::Backdrop("Background", canvas, Theme::kSplashBackground);
    UiBuild::Label("Title", canvas,
                   {.text = "SEROLIN",
                    .anchor = {0.5f, 0.8f},
                    .size = {1000, 200},
                    .fontSize = Theme::TextSize::kSplashTitle,
                    .color = Colors::kAccent,
                    .bold = true});
    UiBuild::Label("Tagline", canvas,
                   {.text = Tagline(),
                    .anchor = {0.5f, 0.72f},
                    .size = {1000, 80},
                    .fontSize = Theme::TextSize::kLine,
                    .color = Colors::kPaper});
    manager->objSpine = BuildCharacter(canvas);

    // "1K" is only the opening text; it stands until the controller first writes the counter.
    manager->numberText = UiBuild::Label("numberText", canvas,
                                         {.text = "1K",
                                          .anchor = {0.5f, 0.27f},
                                          .size = {600, 110},
                                          .fontSize = Theme::TextSize::kSplashCounter,
                                          .color = Colors::kPaper,
                                          .bold = true});
    UiBuild::Label("Players", canvas,
                   {.text = "players are playing",
                    .anchor = {0.5f, 0.235f},
                    .size = {800, 60},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = {1, 1, 1, 0.8f}});
    engine::Image* barBack = UiBuild::Panel(
        "LoadingBar", canvas, {.anchor = {0.5f, 0.18f}, .size = {840, 64}, .color = {0, 0, 0, 0.35f}});
    // Half of the bar's height of 64, which makes both ends full half-circles. The stretched fill
    // below uses the same radius so that its outline follows the background's.
    barBack->cornerRadius = 32;
    engine::Image* fill = UiBuild::AddImage(UiBuild::Stretched("imgLoading", barBack->transform()),
                                            Colors::kAccent, engine::Image::Shape::RoundedRectangle);
    fill->cornerRadius = 32;
    // The fill keeps its full size and is revealed from the left by fillAmount: at 0.5, the left
    // 420 of the 840 units show. The controller therefore moves the bar by changing that one
    // number.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginHorizontal::Left;
    fill->fillAmount = 0;
    manager->imgLoading = fill;
    UiBuild::Label("LoadingCaption", canvas,
                   {.text = "LOADING...",
                    .anchor = {0.5f, 0.14f},
                    .size = {600, 60},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true});

    engine::Text* error =
        UiBuild::Label("txtError", canvas,
                       {.text = "The game could not finish loading.\nPlease close it and start again.",
                        .anchor = {0.5f, 0.07f},
                        .size = {1000, 140},
                        .fontSize = Theme::TextSize::kRow,
                        .color = Theme::kErrorOnNight,
                        .bold = true});
    // Built in advance but hidden, so reporting a failure needs no new objects, only this one
    // switched on.
    error->gameObject()->SetActive(false);
    manager->txtError = error;
}
}  // namespace

void RegisterSplashScene(const std::string& masterSceneKey) {
    // The key is captured by value. The builder runs later, when the string behind the reference
    // parameter may be gone.
    engine::SceneManager::RegisterScene(
        kSplashSceneKey, [masterSceneKey](engine::Scene& scene) { BuildSplash(scene, masterSceneKey); });
}
