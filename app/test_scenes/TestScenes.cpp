#include "app/test_scenes/TestScenes.h"

#include <string>

#include "app/test_scenes/AdTestScene.h"
#include "app/test_scenes/AnimationTestScene.h"
#include "app/test_scenes/ChooserTestScene.h"
#include "app/test_scenes/ComponentsTestScene.h"
#include "app/test_scenes/FrameworkTestScene.h"
#include "app/test_scenes/KitTestScene.h"
#include "app/test_scenes/PhysicsTestScene.h"
#include "app/test_scenes/PitchShiftTestScene.h"
#include "app/test_scenes/Render3DTestScene.h"
#include "app/test_scenes/TestMiniGame.h"
#include "app/test_scenes/TestSteps.h"
#include "app/test_scenes/ToiletPickingTestScene.h"
#include "app/test_scenes/UnlockModeTestScene.h"
#include "app/test_scenes/WheelShopTestScene.h"
#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/puzzles/one_line/OneLineScene.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"

namespace {
namespace Colors = UiBuild::Colors;

// Nothing is returned: the object at the scene's root holds the game, its canvas and its end
// screens, so they live and go together.
void BuildTestGame(LEVEL_NAME level, engine::Color background) {
    engine::GameObject* root = engine::GameObject::Create("TestGame");
    auto* game = root->AddComponent<TestMiniGame>();
    game->levelName = level;

    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas", root->transform());
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 0;  // under the master scene's UI root
    engine::Transform* canvas = canvasObject->transform();
    UiBuild::Backdrop("Background", canvas, background);
    UiBuild::Label("txtLevel", canvas,
                   {.text = "TEST GAME " + ToString(level),
                    .anchor = {0.5f, 0.7f},
                    .size = {1000, 140},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Colors::kPaper,
                    .bold = true});
    auto* win = UiBuild::LabelledButton(
        "btnWin", canvas,
        {.caption = "WIN", .anchor = {0.5f, 0.55f}, .size = {520, 160}, .color = Colors::kMint});
    // The raw pointer is enough here, as the button sits under the same root as the game and goes
    // with it.
    win->onClick.AddListener([game] { game->OnClickWin(); });
    auto* lose = UiBuild::LabelledButton(
        "btnLose", canvas,
        {.caption = "LOSE", .anchor = {0.5f, 0.45f}, .size = {520, 160}, .color = Colors::kError});
    lose->onClick.AddListener([game] { game->OnClickLose(); });
    // The shared end screens every mini-game scene carries, on their own canvases above the play field.
    game->uiGameWin = InstantiateUIGameWin(root->transform());
    // Both losing screens are made because the choice falls at the losing click: uiLoseNormal
    // opens in normal mode, uiGameLose otherwise.
    game->uiGameLose = InstantiateUIGameLose(root->transform());
    game->uiLoseNormal = InstantiateUILoseNormal(root->transform());
}
}  // namespace

void RegisterTestScenes() {
    RegisterAdTestScene();
    RegisterAnimationTestScene();
    RegisterChooserTestScene();
    RegisterComponentsTestScene();
    RegisterFrameworkTestScene();
    RegisterKitTestScene();
    // One Line on its own: here the catalogue's ids open the stand-in test game.
    engine::SceneManager::RegisterScene("OneLine", [](engine::Scene&) { BuildOneLineScene("OneLine"); });
    RegisterPhysicsTestScene();
    RegisterPitchShiftTestScene();
    // This is a static flag, so it holds for every solitaire match in the process, not for one
    // scene.
    RegisterRender3DTestScene();
    // The solitaire's Space key wins the match being played: a developer's aid, here only.
    SolitaireManager::isWinKeyEnabled = true;
    // Adds script steps rather than a scene; they look for the objects they need when they run.
    RegisterTestSteps();
    RegisterToiletPickingTestScenes();
    RegisterUnlockModeTestScene();
    RegisterWheelShopTestScene();
    // Both games share one builder and differ only in id and backdrop colour; the id also supplies
    // the title, through ToString(level).
    engine::SceneManager::RegisterScene(SceneKeyOf(kTestGameA), [](engine::Scene&) {
        BuildTestGame(kTestGameA, {0.2f, 0.45f, 0.7f, 1});
    });
    engine::SceneManager::RegisterScene(SceneKeyOf(kTestGameB), [](engine::Scene&) {
        BuildTestGame(kTestGameB, {0.45f, 0.25f, 0.6f, 1});
    });
}
