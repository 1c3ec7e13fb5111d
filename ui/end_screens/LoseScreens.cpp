/*
 * Runs the three lose screens: what happens when one opens and what its buttons do.
 * LoseScreenBase::Show switches the object, hides the HUD and calls the subclass's OnOpened, while
 * Start wires the buttons through the virtual WireButtons. Buttons that leave the scene first pass
 * the screen's LeaveGuard, then ask the controller for a replay, a new level or home, and request
 * an interstitial last. The video button is the exception: it takes the guard only once the reward
 * arrives.
 */
#include "ui/end_screens/LoseScreens.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"
#include "ui/settings/UISetting.h"

namespace {
// Does nothing without a sound manager. The music is stopped before the jingle starts, so the two
// do not overlap.
void FadeOutMusicAndPlayJingle(SoundManager* sound, bool isWinJingle) {
    if (!sound) return;
    sound->StopSound(SoundManager::GameSound::BGM);
    if (isWinJingle)
        sound->PlaySoundWin();
    else
        sound->PlaySoundLose();
}

void HideWinEmoji() {
    GameManager* controller = EndScreen::Controller();
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->HideEmoji();
}
}  // namespace

// ---------------- shared ----------------

void LoseScreenBase::Show(bool isShow) {
    // Read before SetActive changes the state. A repeated Show(true) then stops at the comparison
    // below and does not replay the jingle or log the loss twice.
    const bool wasShown = IsShown();
    gameObject()->SetActive(isShow);
    if (isShow == wasShown) return;
    if (isShow) {
        // The HUD draws above the end screens: its buttons would stay live over this one. It goes at
        // once, not after its slide, so no press reaches it while the screen shows.
        if (GameManager* controller = EndScreen::Controller()) controller->CloseModeHud(false);
        OnOpened();
    }
    EndScreen::ShowMrec(isShow);
}

void LoseScreenBase::Start() {
    // The virtual call reaches the subclass's version, and each of those calls the base first, so
    // the settings button is wired on all three screens.
    WireButtons();
}

void LoseScreenBase::WireButtons() {
    UiBuild::OnClick(btnMoreSetting, this, &LoseScreenBase::OnClickBtnSetting);
}

void LoseScreenBase::OnDestroy() {
    // A scene can be torn down with the screen still open, without Show(false), and the MREC would
    // then stay up.
    EndScreen::ShowMrec(false);
}

void LoseScreenBase::OnClickBtnSetting() {
    if (UISetting* setting = EndScreen::Settings()) setting->Open();
}

// ---------------- challenge ----------------

// The campaign stays where it is, so that replay plays the same campaign game again.
void UIGameLose::OnOpened() {
    // Opens silently when no sound manager exists; the other two screens create one through
    // Sound().
    FadeOutMusicAndPlayJingle(EndScreen::ExistingSound(), false);
    TalmorAdManager::LoadBannerCollab(false);
    GameManager* controller = EndScreen::Controller();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // Player data comes first, then the controller's LevelDisplay, and with neither the level is
    // logged as 1.
    const int level = data ? data->GetDisplayLevel() : controller ? controller->LevelDisplay : 1;
    Analytics::LogEndGameLose(level);
    // Keep this ahead of the event below, which reads TimePlay.
    if (controller) controller->StopStartCountTime();
    Analytics::LogEventLevelLose(level, controller ? controller->TimePlay : 0.0, "CHALLENGE");
}

void UIGameLose::WireButtons() {
    LoseScreenBase::WireButtons();
    UiBuild::OnClick(btnKeepGoing, this, &UIGameLose::OnClickBtnKeepGoing);
    UiBuild::OnClick(btnNoThanks, this, &UIGameLose::OnClickBtnNoThanks);
    UiBuild::OnClick(btnMoreGames, this, &UIGameLose::OnClickBtnMoreGame);
}

// Declining or failing the video leaves the screen open; the ad layer tells the player itself.
void UIGameLose::OnClickBtnKeepGoing() {
    // Only looks at the guard without taking it, so the other buttons still work if the video is
    // declined or fails.
    if (leave_.HasLeft()) return;
    EndScreen::StopJingleAndClick();
    // The reward can arrive after the screen is gone, so the callback tests this reference before
    // using it.
    engine::Ref<UIGameLose> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            if (self) self->OnKeepGoingRewarded();
        },
        "video_keep_going", true);
}

void UIGameLose::OnKeepGoingRewarded() {
    // Another button may have left the scene while the video ran; the reward then loads nothing.
    if (!leave_.TryLeave()) return;
    if (GameManager* controller = EndScreen::Controller()) {
        controller->SetDataLevelNew();
        controller->LoadLevelRandom();
    }
}

void UIGameLose::OnClickBtnNoThanks() {
    if (!leave_.TryLeave()) return;
    EndScreen::StopJingleAndClick();
    if (GameManager* controller = EndScreen::Controller()) controller->LoadLevelReplay();
    TalmorAdManager::ShowInterstitial("inter_end_game_lose", false);
}

void UIGameLose::OnClickBtnMoreGame() {
    if (!leave_.TryLeave()) return;
    GameManager* controller = EndScreen::Controller();
    if (controller) controller->isPlaying = 0;
    EndScreen::StopJingleAndClick();
    // Remembered in the preferences and read back by IsTutHand, which is false until this button
    // has been used once.
    engine::Prefs::SetInt(kHandLoseGameKey, 1);
    EndScreen::ShowMrec(false);
    if (controller) controller->LoadHome();
    TalmorAdManager::ShowInterstitialInGame("inter_end_game_lose_home");
}

bool UIGameLose::IsTutHand() {
    return engine::Prefs::GetInt(kHandLoseGameKey, 0) == 1;
}

// ---------------- normal ----------------

// The game has stopped its clock and logged its loss itself in this mode.
void UILoseNormal::OnOpened() {
    FadeOutMusicAndPlayJingle(EndScreen::Sound(), false);
    TalmorAdManager::LoadBannerCollab(false);
    // This screen and the score screen count the game as played; UIGameLose does not.
    EndScreen::CountFirstPlay();
}

void UILoseNormal::WireButtons() {
    LoseScreenBase::WireButtons();
    UiBuild::OnClick(btnKeepGoing, this, &UILoseNormal::OnClickBtnKeepGoing);
    UiBuild::OnClick(btnNoThanks, this, &UILoseNormal::OnClickBtnNoThanks);
}

void UILoseNormal::OnClickBtnKeepGoing() {
    if (!leave_.TryLeave()) return;
    EndScreen::StopJingleAndClick();
    if (GameManager* controller = EndScreen::Controller()) controller->LoadLevelReplay();
    TalmorAdManager::ShowInterAdsEndGame("inter_replay_lose_normal", true);
}

void UILoseNormal::OnClickBtnNoThanks() {
    if (!leave_.TryLeave()) return;
    GameManager* controller = EndScreen::Controller();
    // Cleared only on the ways home; the replay handlers leave it alone.
    if (controller) controller->isPlaying = 0;
    EndScreen::StopJingleAndClick();
    if (controller) controller->LoadHome();
    TalmorAdManager::ShowInterAdsEndGame("inter_home_lose_normal", true);
}

// ---------------- score games ----------------

void UILoseHighscore::OnOpened() {
    // No jingle here, because the choice depends on whether the score is a new best, which only
    // Init is told.
    TalmorAdManager::LoadBannerCollab(false);
    HideWinEmoji();
    EndScreen::CountFirstPlay();
}

// A new best switches on confetti and badge and plays the win jingle; any other score hides both
// and plays the lose jingle. Parts that are not wired are skipped.
void UILoseHighscore::Init(int numScoreNow, int numHighScore, bool isNewHighScore) {
    if (objectConfetti) objectConfetti->SetActive(isNewHighScore);
    if (objectNewBest) objectNewBest->SetActive(isNewHighScore);
    if (txtYourScore) txtYourScore->text = std::to_string(numScoreNow);
    if (txtBestScore) txtBestScore->text = std::to_string(numHighScore);
    FadeOutMusicAndPlayJingle(EndScreen::Sound(), isNewHighScore);
}

void UILoseHighscore::WireButtons() {
    LoseScreenBase::WireButtons();
    UiBuild::OnClick(btnKeepGoing, this, &UILoseHighscore::OnClickBtnKeepGoing);
    UiBuild::OnClick(btnNoThanks, this, &UILoseHighscore::OnClickBtnNoThanks);
}

void UILoseHighscore::OnClickBtnKeepGoing() {
    if (!leave_.TryLeave()) return;
    // Only the score screen closes the award panel before leaving, and both of its buttons do so.
    EndScreen::CloseRightSide();
    EndScreen::StopJingleAndClick();
    if (GameManager* controller = EndScreen::Controller()) controller->LoadLevelReplay();
    TalmorAdManager::ShowInterstitial("inter_replay_lose_normal", true);
}

void UILoseHighscore::OnClickBtnNoThanks() {
    if (!leave_.TryLeave()) return;
    EndScreen::CloseRightSide();
    GameManager* controller = EndScreen::Controller();
    if (controller) controller->isPlaying = 0;
    EndScreen::StopJingleAndClick();
    if (controller) controller->LoadHome();
    TalmorAdManager::ShowInterstitial("inter_home_lose_normal", true);
}
