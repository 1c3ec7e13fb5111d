/*
 * Lays out the play screen for the endless or the level mode, shows and hides its controls, and
 * handles the way out of a game. Scene references are tested before use, so a scene may leave
 * pieces out. A game over runs through a coroutine that plays the sound, waits, and then activates
 * the rescue screen. The back button takes one of two paths, tutorial or normal play, and both can
 * end in the same timing and analytics step.
 */
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundManager.h"
#include "engine/animation/Animator.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/GetmorePopup.h"
#include "games/cards_blocks/block_puzzle/Rescue.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "games/cards_blocks/block_puzzle/TargetPopup.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayButtonSound() {
    if (SoundManager::Instantiated())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace

void GamePlayUI::Start() {
    if (btnBack) btnBack->onClick.AddListener(this, [this] { OnBtnBackPressed(); });
}

void GamePlayUI::ShowUIClassic() {
    layout = GameMode::CLASSIC;
    if (targetLevel) targetLevel->Show(false);
    // The goal title and level text belong to the level mode, so they are switched off here in
    // case that header was shown before.
    SetShown(targetTitle, false);
    SetShown(scoreLevelLabel, true);
    SetShown(scoreLevel, true);
    if (txtLevel) txtLevel->gameObject()->SetActive(false);
    SetShown(bestScore, showHightScore);
}

void GamePlayUI::ShowUIAdvanture(const GamePlay::TargetLevel& target) {
    layout = GameMode::ADVANCE;
    // The level mode starts from zero, so a score set before this call is lost; a resumed score
    // has to be put in afterwards.
    if (ScoreManager* score = ScoreManager::Instance()) score->Score = 0;
    SetShown(scoreLevelLabel, false);
    SetShown(scoreLevel, false);
    SetShown(bestScore, false);
    if (targetLevel) {
        targetLevel->SetTarget(target, false);
        targetLevel->Show(true);
    }
    SetShown(targetTitle, true);
    if (txtLevel) {
        if (GameProgressManager* progress = GameProgressManager::Instance())
            txtLevel->text = "LEVEL " + std::to_string(progress->level());
        txtLevel->gameObject()->SetActive(true);
    }
}

void GamePlayUI::UpdateTargetLevel(const GamePlay::TargetLevel& target, bool keepBlock) {
    // Changes only what the panel shows; whether the panel is visible stays with the two layout
    // methods.
    if (targetLevel) targetLevel->SetTarget(target, keepBlock);
}

void GamePlayUI::ShowBoosters(bool isShow) {
    boostersShown = isShow;
    if (btnRotate) btnRotate->gameObject()->SetActive(isShow);
    if (btnGenerateShape) btnGenerateShape->gameObject()->SetActive(isShow);
}

void GamePlayUI::ShowUiTutorial(bool isShow) {
    // Passes the flag straight on, so true shows the boosters and false hides them.
    ShowBoosters(isShow);
}

void GamePlayUI::HideIngameUI() {
    // Boosters and back button go together here, but ShowUiTutorial(true) would bring back only
    // the boosters.
    ingameUIHidden = true;
    ShowBoosters(false);
    if (btnBack) btnBack->gameObject()->SetActive(false);
}

void GamePlayUI::ShowRescue(GameOverReason reason) {
    // Stored before the routine starts, so the reason is already in place when the screen appears.
    currentGameOverReson = reason;
    StartRoutine(ShowRescueScreen());
}

engine::Routine GamePlayUI::ShowRescueScreen() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayGameOverSound();
    auto& wait = Yielders::Get(kRescueDelaySeconds);
    co_await wait;
    StackManager* stack = StackManager::Instance();
    // The screen stack's rescue screen wins; the HUD's own reference is the fallback, and with
    // neither the routine ends without showing anything.
    engine::GameObject* screen = stack && stack->recueScreen ? stack->recueScreen.get()
                                 : recueScreen               ? recueScreen->gameObject()
                                                             : nullptr;
    if (screen) ExtentionMethods::Activate(screen);
}

void GamePlayUI::ClosePopup() {
    if (!popup) return;
    if (auto* animator = popup->GetComponent<engine::Animator>()) animator->Play("Close");
    // Destruction waits 0.3 s so that the closing animation can be seen. The popup is tested again
    // because it may be gone by then.
    Invoke(kHintCloseSeconds, [this] {
        if (!popup) return;
        popup->SetActive(false);
        engine::Destroy(popup.get());
    });
}

void GamePlayUI::OnBtnBackPressed() {
    GameManager* core = GameManager::Instance.get();
    GameController* controller = GameController::Instance.get();
    // Read once before any screen changes, so the branch below and the test near the end work from
    // the same answer.
    const bool tutorial = GameController::FirstOpen();
    if (tutorial) {
        if (core) core->isPlaying = 0;
        if (SoundManager::Instantiated())
            if (SoundManager* sound = SoundManager::Instance()) sound->StopFxSound2();
        if (core) core->LoadHome();
        PlayButtonSound();
        TalmorAdManager::ShowInterstitial(kHomePlacement, true);
    } else {
        if (controller && core && core->uiController && core->uiController->UIInGameNormal)
            core->uiController->UIInGameNormal->Show(true, true);
        if (controller) controller->ShowChooseMode();
        // Only this branch saves; leaving from the tutorial stores no board.
        if (GameProgressManager* progress = GameProgressManager::Instance()) progress->SaveGame();
        TalmorAdManager::ShowInterstitial(kHomePlacement, true);
        PlayButtonSound();
    }
    const GameMode mode = controller ? controller->gameMode : GameMode::CLASSIC;
    // Leaving a normal level-mode game ends here. The tutorial in either mode, and the endless
    // mode, go on to stop the clock and log the time played.
    if (!tutorial && mode != GameMode::CLASSIC) return;
    if (core) core->StopStartCountTime();
    Analytics::LogEventLevelWin(0, core ? core->TimePlay : 0, GameController::ModeText(mode));
}

void GamePlayUI::ShowGetMorePopup(bool isShow, TypeButton type) {
    if (getmorePopup) getmorePopup->ShowMode(isShow, type);
}
