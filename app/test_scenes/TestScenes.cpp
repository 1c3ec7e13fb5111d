#include "app/test_scenes/TestScenes.h"

#include <string>

#include "app/test_scenes/AdTestScene.h"
#include "app/test_scenes/TestMiniGame.h"
#include "app/test_scenes/TestSteps.h"
#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/UiBuild.h"

namespace {
namespace Colors = UiBuild::Colors;

TestResultScreen* BuildResultScreen(const std::string& name, engine::Transform* canvas, bool isWin) {
    engine::GameObject* object = UiBuild::Stretched(name, canvas);
    // Above the master scene's UI root (the win emoji), below its loading cover.
    auto* ownCanvas = object->AddComponent<engine::Canvas>();
    ownCanvas->overrideSorting = true;
    ownCanvas->sortingOrder = 20;
    auto* screen = object->AddComponent<TestResultScreen>();
    screen->isWin = isWin;
    UiBuild::Backdrop("Shade", object->transform(), Colors::kShade);
    UiBuild::Panel("Card", object->transform(), {0.5f, 0.5f}, {860, 900}, Colors::kPanel);
    UiBuild::Label("txtTitle", object->transform(), isWin ? "YOU WIN!" : "YOU LOSE", {0.5f, 0.62f},
                   {800, 160}, 96, Colors::kInk, true);
    auto* home = UiBuild::LabelledButton("btnHome", object->transform(), "HOME", {0.5f, 0.47f}, {560, 140},
                                         Colors::kMint);
    home->onClick.AddListener([screen] { screen->OnClickHome(); });
    auto* replay = UiBuild::LabelledButton("btnReplay", object->transform(), "REPLAY", {0.5f, 0.39f},
                                           {560, 140}, Colors::kAccent);
    replay->onClick.AddListener([screen] { screen->OnClickReplay(); });
    auto* next = UiBuild::LabelledButton("btnNext", object->transform(), "NEXT", {0.5f, 0.31f}, {560, 140},
                                         Colors::kAccentDark);
    next->onClick.AddListener([screen] { screen->OnClickNext(); });
    object->SetActive(false);
    return screen;
}

void BuildTestGame(LEVEL_NAME level, engine::Color background) {
    engine::GameObject* root = engine::GameObject::Create("TestGame");
    auto* game = root->AddComponent<TestMiniGame>();
    game->levelName = level;

    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas", root->transform());
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 0;  // under the master scene's UI root
    engine::Transform* canvas = canvasObject->transform();
    UiBuild::Backdrop("Background", canvas, background);
    UiBuild::Label("txtLevel", canvas, "TEST GAME " + ToString(level), {0.5f, 0.7f}, {1000, 140}, 64,
                   Colors::kPaper, true);
    auto* win = UiBuild::LabelledButton("btnWin", canvas, "WIN", {0.5f, 0.45f}, {520, 160}, Colors::kMint);
    win->onClick.AddListener([game] { game->OnClickWin(); });
    auto* lose =
        UiBuild::LabelledButton("btnLose", canvas, "LOSE", {0.5f, 0.35f}, {520, 160}, Colors::kError);
    lose->onClick.AddListener([game] { game->OnClickLose(); });
    game->uiGameWin = BuildResultScreen("UIGameWin", canvas, true);
    game->uiGameLose = BuildResultScreen("UIGameLose", canvas, false);
}
}  // namespace

void RegisterTestScenes() {
    RegisterAdTestScene();
    RegisterTestSteps();
    engine::SceneManager::RegisterScene(SceneKeyOf(kTestGameA), [](engine::Scene&) {
        BuildTestGame(kTestGameA, {0.2f, 0.45f, 0.7f, 1});
    });
    engine::SceneManager::RegisterScene(SceneKeyOf(kTestGameB), [](engine::Scene&) {
        BuildTestGame(kTestGameB, {0.45f, 0.25f, 0.6f, 1});
    });
}
