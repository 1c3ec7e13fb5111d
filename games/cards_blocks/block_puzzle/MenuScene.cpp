#include "games/cards_blocks/block_puzzle/MenuScene.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"

namespace {
constexpr int kCoverSortingOrder = 900;  // above the puzzle's windows, below the core's dialogs
}

void MenuScene::Go() {
    GameController* controller = GameController::Instance.get();
    if (!controller) return;
    auto* fader = controller->GetComponent<MenuScene>();
    if (!fader) fader = controller->gameObject()->AddComponent<MenuScene>();
    if (fader->changing_) return;
    fader->StartRoutine(fader->Change());
}

engine::Routine MenuScene::Change() {
    changing_ = true;
    if (AudioManager* audio = AudioManager::Instance.get())
        audio->ChangeMusicType(AudioManager::MusicType::Lobby);
    // A cover of its own over everything, which also takes the presses while the change runs.
    engine::GameObject* cover = engine::ui::CreateUIObject("MenuFade", transform());
    auto* canvas = cover->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kCoverSortingOrder;
    auto* black = cover->AddComponent<engine::Image>();
    black->color = {0, 0, 0, 0};
    black->raycastTarget = true;
    engine::ui::StretchToParent(engine::ui::GetRectTransform(cover));
    engine::DOFade(black, 1, kFadeSeconds / 2);
    auto dark = engine::WaitForSeconds(kFadeSeconds / 2);
    co_await dark;
    // The menu takes the place of the game: a pause window left open over it goes with the game.
    if (StackManager* stack = StackManager::Instance();
        stack && stack->pauseSceen && stack->pauseSceen->activeSelf())
        ExtentionMethods::Deactivate(stack->pauseSceen.get());
    GameController* controller = GameController::Instance.get();
    if (controller && controller->gameMode == GameMode::ADVANCE && openLevelMap)
        openLevelMap();
    else if (controller)
        controller->ShowChooseMode();
    engine::DOFade(black, 0, kFadeSeconds / 2);
    auto light = engine::WaitForSeconds(kFadeSeconds / 2);
    co_await light;
    engine::Destroy(cover);
    changing_ = false;
}
