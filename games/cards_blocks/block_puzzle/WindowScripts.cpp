/*
 * Fills the puzzle's help, game-over, win, lose and pause windows and handles their buttons.
 * Activation drives them: enabling a window starts its display work, and disabling the help popup
 * moves the game on. The button handlers pass the action to the game's singletons, which are
 * tested for null before use. GameOver expects SetLevelScore before it is enabled, because
 * enabling animates the reward which that call stores.
 */
#include "games/cards_blocks/block_puzzle/WindowScripts.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/MenuScene.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "ui/popups/PopupRateGame.h"

namespace {

void Click() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonClickSound();
}

void HideCoinCounter() {
    if (CurrencyManager* coins = CurrencyManager::Instance.get()) coins->ShowCoinTop(false);
}

// An unset label is skipped, so a window may leave out texts it does not use.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// A finished game's window closing on its home button: the puzzle's menu.
void CloseToMenu(engine::GameObject* window) {
    HideCoinCounter();
    ExtentionMethods::Deactivate(window);
    MenuScene::Go();
    Click();
}

std::string LevelText() {
    const GameController* controller = GameController::Instance.get();
    // Without a controller the text falls back to "Level 1".
    return "Level " + std::to_string(controller ? controller->currentLevel : 1);
}

// A goal's icon: the theme sprite of its id, a gem's own icon above the plain block.
void SetGoalIcon(engine::GameObject* slot, int id) {
    // The icon is the slot's first child, so a slot without children is left as it is.
    if (!slot || slot->transform()->childCount() == 0) return;
    const BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    const ShapeThemeData* theme = spawner ? spawner->shapeThemeData.get() : nullptr;
    if (!theme) return;
    SpriteRef sprite = theme->GetSpriteCurrentTheme(id);
    if (id > 9) sprite = theme->GetGemIcon(sprite);
    engine::GameObject* icon = slot->transform()->GetChild(0)->gameObject();
    // A layered icon takes the sprite as a whole, null included. A plain image has its picture,
    // shape and colour copied one by one, and keeps its old look when there is no sprite.
    if (auto* layer = icon->GetComponent<SpriteLayer>()) {
        layer->SetSprite(sprite);
    } else if (auto* image = icon->GetComponent<engine::Image>(); image && sprite) {
        image->sprite = sprite->Picture();
        image->shape = sprite->shape;
        image->color = sprite->color;
    }
}

}  // namespace

// ---------------- help ----------------

void HelpPopup::OnCloseButtonPressed() {
    Click();
    ExtentionMethods::Deactivate(gameObject());
}

void HelpPopup::OnDisable() {
    // This runs however the popup gets hidden, not just through its close button.
    if (GamePlay* rules = GamePlay::Instance()) rules->ShowBasicHelp();
}

// ---------------- game over ----------------

void GameOver::SetLevelScore(int score, int reward) {
    const std::string key = GameProgressManager::BestScoreKey(CurrentGameMode());
    // The score itself is the default, so the first game in a mode always sets the best. With 500
    // stored, a score of 620 replaces it, while 300 leaves it and the window shows 500. Each mode
    // has its own key.
    int best = engine::Prefs::GetInt(key, score);
    if (score >= best) {
        engine::Prefs::SetInt(key, score);
        best = score;
    }
    SetText(txtScore, std::to_string(score));
    SetText(txtBestScore, std::to_string(best));
    SetText(txtCoinReward, std::to_string(reward));
    // Kept for OnEnable, which animates this amount when the window appears.
    coinReward = reward;
}

void GameOver::OnEnable() {
    // The animation runs as a routine of the currency manager, not of this window.
    if (CurrencyManager* coins = CurrencyManager::Instance.get())
        coins->StartRoutine(coins->AddCoinAnimation(coinReward));
}

void GameOver::OnHomeButtonPressed() {
    HideCoinCounter();
    Click();
    // Home hides the play window here and does not go through MenuScene::Go as the win and lose
    // windows do.
    if (StackManager* stack = StackManager::Instance()) stack->DeactivateGamePlay();
    ExtentionMethods::Deactivate(gameObject());
}

void GameOver::OnReplayButtonPressed() {
    Click();
    // The saved progress is cleared first, then the board is loaded, and the rules are reset last.
    if (GameProgressManager* progress = GameProgressManager::Instance()) progress->ClearProgress();
    if (GameBoardGenerator* board = GameBoardGenerator::Instance()) board->LoadDataLevel();
    if (GamePlay* rules = GamePlay::Instance()) rules->Reset();
    ExtentionMethods::Deactivate(gameObject());
}

void GameOver::ResetGame() {
    if (StackManager* stack = StackManager::Instance()) stack->DeactivateGamePlay();
    // The play window stays off for a tenth of a second and is then switched on again. This window
    // hides itself only in that callback, after the play window is back.
    Invoke(kResetSeconds, [this] {
        if (StackManager* stack = StackManager::Instance()) stack->ActivateGamePlay();
        ExtentionMethods::Deactivate(gameObject());
    });
}

// ---------------- win ----------------

void WinPopup::OnEnable() {
    if (GameController* controller = GameController::Instance.get()) {
        // The win already unlocked the next level: showing the window again unlocks no more.
        const int next = std::min(controller->maxLevel + 1, controller->currentLevel + 1);
        controller->maxLevel = std::max(controller->maxLevel, next);
        engine::Prefs::SetInt(GameController::kMaxLevelKey, controller->maxLevel);
    }
    Init();
}

void WinPopup::Init() {
    GameController* controller = GameController::Instance.get();
    // Only ADVANCE games have their level and goal shown here; other modes also leave before the
    // rating prompt.
    if (!controller || controller->gameMode != GameMode::ADVANCE) return;
    SetText(txtLevel, LevelText());
    const GamePlay* rules = GamePlay::Instance();
    // Without rules the goal is an empty optional and neither box is touched. The const reference
    // keeps that temporary alive to the end of the method.
    const auto& goal = rules ? rules->targetLevel() : std::optional<GamePlay::TargetLevel>{};
    if (goal && goal->targetScore == -1) {
        Show(targetBlockBox, true);
        Show(targetScoreBox, false);
        const int count = static_cast<int>(goal->targetBlocks.size());
        for (int i = 0; i < static_cast<int>(targetBlocks.size()); ++i) {
            // The window has a fixed set of slots; those past the goal's ids are hidden, so none
            // is left over from an earlier goal.
            const bool used = i < count;
            Show(targetBlocks[static_cast<size_t>(i)], used);
            if (used)
                SetGoalIcon(targetBlocks[static_cast<size_t>(i)].get(),
                            goal->targetBlocks[static_cast<size_t>(i)]);
        }
        StartRoutine(ShowTicks(count));
    } else if (goal) {
        Show(targetScoreBox, true);
        Show(targetBlockBox, false);
        if (targetScoreBox)
            if (auto* text = targetScoreBox->GetComponentInChildren<engine::Text>(true))
                text->text = std::to_string(goal->targetScore);
    }
    // The flag is stored as soon as the prompt is scheduled, so later wins do not schedule it
    // again. A win on level 1 neither asks nor uses up the one chance.
    if (engine::Prefs::GetInt(kShowRateKey, 0) == 0 && controller->currentLevel > 1) {
        Invoke(kRateDelaySeconds, [] {
            if (PopupRateGame* popup = PopupRateGame::Instance()) popup->Show();
        });
        engine::Prefs::SetInt(kShowRateKey, 1);
    }
}

engine::Routine WinPopup::ShowTicks(int count) {
    // All ticks are hidden first, because a window shown before may still have them on. They then
    // appear one by one: three goals tick at 0.15, 0.30 and 0.45 seconds. Goals beyond the number
    // of tick objects get none.
    for (auto& tick : tickBlocks) Show(tick, false);
    for (int i = 0; i < count && i < static_cast<int>(tickBlocks.size()); ++i) {
        auto step = engine::WaitForSeconds(kTickSeconds);
        co_await step;
        Show(tickBlocks[static_cast<size_t>(i)], true);
    }
}

void WinPopup::OnClickBtnHome() {
    CloseToMenu(gameObject());
}

void WinPopup::OnClickBtnNext() {
    Click();
    if (GameController* controller = GameController::Instance.get()) controller->Next();
    ExtentionMethods::Deactivate(gameObject());
}

// ---------------- lose ----------------

void LosePopup::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayGameOverSound();
    SetText(txtLevel, LevelText());
    // The listeners are added at each showing, so their ids are kept for OnDisable to remove.
    // Without that removal, a second showing would make one press act twice.
    if (btnHome) homeListener_ = btnHome->onClick.AddListener([this] { OnHomeButtonPressed(); });
    if (btnRestar) restartListener_ = btnRestar->onClick.AddListener([this] { OnRestartButtonPressed(); });
}

void LosePopup::OnDisable() {
    if (btnHome) btnHome->onClick.RemoveListener(homeListener_);
    if (btnRestar) btnRestar->onClick.RemoveListener(restartListener_);
    // Back to -1, the value that stands for no listener held.
    homeListener_ = restartListener_ = -1;
}

void LosePopup::OnHomeButtonPressed() {
    CloseToMenu(gameObject());
}

void LosePopup::OnRestartButtonPressed() {
    Click();
    if (GameController* controller = GameController::Instance.get()) controller->LoadLevel();
    ExtentionMethods::Deactivate(gameObject());
}

// ---------------- pause ----------------

namespace {
void ShowToggle(const engine::Ref<engine::Button>& button, const std::array<std::string, 2>& sprites,
                bool on) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->sprite = sprites[on ? 0 : 1];
        // Our toggles have no pictures yet: an off toggle is drawn faded meanwhile.
        image->color.a = on ? 1.f : 0.45f;
    }
}
bool StoredOn(const char* key) {
    // The stored value is inverted: 0 or no entry means on, anything else means off. A player who
    // never touched the settings therefore has all three on.
    return engine::Prefs::GetInt(key, 0) == 0;
}
}  // namespace

void PausePopup::OnEnable() {
    // The settings are read again at each opening, so the flags start from what is stored and not
    // from the last showing.
    isSoundEnabled = StoredOn(AudioManager::kSoundKey);
    isMusicEnabled = StoredOn(AudioManager::kMusicKey);
    isVibrationEnabled = StoredOn(AudioManager::kVibrationKey);
    ShowToggle(soundButton, soundSprites, isSoundEnabled);
    ShowToggle(musicButton, musicSprites, isMusicEnabled);
    ShowToggle(vibrationButton, vibrationSprites, isVibrationEnabled);
}

void PausePopup::OnSoundButtonPressed() {
    isSoundEnabled = !isSoundEnabled;
    ShowToggle(soundButton, soundSprites, isSoundEnabled);
    // The manager is told to toggle and is not given the new value, so this flag has to agree with
    // its state beforehand.
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleSoundStatus();
    // The click is requested after the toggle, under the new sound setting.
    Click();
}

void PausePopup::OnMusicButtonPressed() {
    isMusicEnabled = !isMusicEnabled;
    ShowToggle(musicButton, musicSprites, isMusicEnabled);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleMusicStatus();
    Click();
}

void PausePopup::OnVibrationButtonPressed() {
    isVibrationEnabled = !isVibrationEnabled;
    ShowToggle(vibrationButton, vibrationSprites, isVibrationEnabled);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleVibrationStatus();
    Click();
}

void PausePopup::OnExitButtonPressed() {
    MenuScene::Go();
    Click();
    HideCoinCounter();
}
