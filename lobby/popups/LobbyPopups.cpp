/*
 * Reacts to the taps on the lobby's popups and plays its toast. Awake attaches the handlers, which
 * play the click sound, close the popup and, for an offer, start the merge game. Init of the
 * locked-game popup reads the price that its label shows and that the stamp handler later compares
 * and charges, so it belongs before the opening. The paid path ends in PlayGame, which records the
 * unlock, and the video path in TryGame, which does not. The toast builds one tween sequence and
 * replays it for each text.
 */
#include "lobby/popups/LobbyPopups.h"

#include <algorithm>

#include "core/LevelName.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/Log.h"
#include "lobby/shop/PopupShopStamp.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/UiController.h"

namespace {
// The UI root's PopupText shows this toast through its link to this layer.
[[maybe_unused]] const bool kLinkedBelow = [] {
    // The initialiser runs during static initialisation and its side effect is the point: the bool
    // exists only so that the assignment has somewhere to run.
    UiController::showToast = [](const engine::Ref<UiPopupNoti>& toast, const std::string& text) {
        if (toast) toast->Init(text);
    };
    return true;
}();

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// The member pointer is formed inside each Awake, so private handlers can be passed. A missing
// button is skipped and the others still work. Each call adds one more listener, so wiring a
// button twice would run its handler twice per tap.
template <class Screen>
void Wire(const engine::Ref<engine::Button>& button, Screen* screen, void (Screen::*onClick)()) {
    if (!button) return;
    button->onClick.AddListener(screen, [screen, onClick] { (screen->*onClick)(); });
}

// The popups only open once the merge game's scene exists; a late or stray tap must still spend nothing
// on a game that cannot load.
bool MergeGamePresent() {
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->IsLevelRegistered(ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE))) return true;
    engine::Log::Error("UIPopUpTryModeUnlock: the merge game is not in this build; nothing spent");
    return false;
}

// Both offers end here. It only asks for the level: taking stars, recording the unlock and closing
// the popup are left to the callers.
void StartMergeGame() {
    GameManager* controller = GameManager::Instance.get();
    if (!controller) {
        engine::Log::Error("UIPopUpTryModeUnlock: no game controller to start the merge game");
        return;
    }
    controller->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE));
}

}  // namespace

// ---------------- UiPopupNewMode ----------------

void UiPopupNewMode::Awake() {
    Wire(btnConfirm, this, &UiPopupNewMode::OnClickConfirm);
}

void UiPopupNewMode::OnClickConfirm() {
    PlayButtonSound();
    Show(false, false);
}

// ---------------- UIPopUpTryMode ----------------

void UIPopUpTryMode::Awake() {
    Wire(btnPlay, this, &UIPopUpTryMode::OnClickPlay);
    Wire(btnNoThanks, this, &UIPopUpTryMode::OnClickNoThanks);
}

// Nothing is charged and no unlock is recorded, so the merge game stays locked after this round.
void UIPopUpTryMode::OnClickPlay() {
    StartMergeGame();
    PlayButtonSound();
    Show(false, false);
    Analytics::LogEventByNameMKT("event_brain_merge_play_try");
}

void UIPopUpTryMode::OnClickNoThanks() {
    PlayButtonSound();
    Show(false, false);
    Analytics::LogEventByNameMKT("event_brain_merge_no_thanks");
}

// ---------------- UIPopUpTryModeUnlock ----------------

void UIPopUpTryModeUnlock::Awake() {
    Wire(btnUnlockStamp, this, &UIPopUpTryModeUnlock::OnClickUnlockStamp);
    Wire(btnTryVideo, this, &UIPopUpTryModeUnlock::OnClickTryVideo);
    Wire(btnNoThanks, this, &UIPopUpTryModeUnlock::OnClickNoThanks);
}

void UIPopUpTryModeUnlock::Init() {
    const int remotePrice =
        BrisvelRemoteConfig::GetIntConfig("config_number_stamp_unlock_brainrot", kDefaultStampPay);
    // A negative price would turn the unlock into a payout; the most a remote value can do is make it free.
    if (remotePrice < 0)
        engine::Log::Error("UIPopUpTryModeUnlock: remote price {} is negative; the unlock is free",
                           remotePrice);
    // A remote -5 becomes 0: the label reads "x0", and no star count from zero up is below the
    // price, so the stamp handler lets the player through.
    numStampPay = std::max(0, remotePrice);
    if (txtUnlockStamp) txtUnlockStamp->text = "x" + std::to_string(numStampPay);
}

// Closes first, then checks in order: player data, the game's presence, the balance. Every early
// return comes before the first change to the player's data, so a refused tap costs nothing.
void UIPopUpTryModeUnlock::OnClickUnlockStamp() {
    PlayButtonSound();
    Show(false, false);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) {
        engine::Log::Error("UIPopUpTryModeUnlock: no player data; nothing unlocked");
        return;
    }
    if (!MergeGamePresent()) return;
    // The price itself is enough: at a price of 10, 10 stars buy the unlock, while 9 open the
    // stamp shop, if there is one, and end the tap.
    if (data->GetStar() < numStampPay) {
        GameManager* controller = GameManager::Instance.get();
        UiController* ui = controller ? controller->uiController.get() : nullptr;
        if (ui && ui->PopupShopStamp) ui->PopupShopStamp->Show(true, true);
        return;
    }
    // The spent total goes first so the event carries the total including this price.
    data->SetTotalStampSpend(numStampPay);
    Analytics::LogEventSpendStamp(numStampPay, "unlock_brainrot_merge", data->GetTotalStampSpend());
    data->AddStar(-numStampPay, false);
    PlayGame();
    Analytics::LogEventByNameMKT("event_brain_merge_unlock_by_stamp");
}

void UIPopUpTryModeUnlock::OnClickTryVideo() {
    // Checked before the ad, so that nobody watches a video for a game that cannot load.
    if (!MergeGamePresent()) {
        PlayButtonSound();
        return;
    }
    // The callback may run after this popup is gone, so it holds a Ref and tests it instead of
    // capturing a bare pointer.
    engine::Ref<UIPopUpTryModeUnlock> self(this);
    auto onRewarded = [self] {
        if (!self) return;
        self->TryGame();
        self->Show(false, false);
        Analytics::LogEventByNameMKT("event_brain_merge_try_by_video");
    };
    TalmorAdManager::ShowAdsReward(onRewarded, "video_try_merge_brainrot", true);
    PlayButtonSound();
}

void UIPopUpTryModeUnlock::OnClickNoThanks() {
    PlayButtonSound();
    Show(false, false);
}

// Takes no stars itself: a caller must have charged the price already. The unlock is recorded
// before the level load is requested.
void UIPopUpTryModeUnlock::PlayGame() {
    if (PlayerDataManager* data = PlayerDataManager::Instance.get())
        data->SetUnlockLvl(LEVEL_NAME::LVL_BRAINROT_MERGE);
    TryGame();
}

void UIPopUpTryModeUnlock::TryGame() {
    StartMergeGame();
}

// ---------------- UiPopupNoti ----------------

namespace {
// Slide and fade-in end at 0.5 s and the stay at 1.25 s. Both fade-outs start there: the text is
// gone at 1.75 s, the background at 2 s, when the toast closes.
constexpr float kToastSlideSeconds = 0.5f;
constexpr float kToastStaySeconds = 0.75f;
constexpr float kToastBgFadeSeconds = 0.75f;
constexpr float kToastTextFadeSeconds = 0.5f;
}  // namespace

void UiPopupNoti::Awake() {
    if (!isStarted) BuildSequence();
}

// The slide starts from wherever the background was authored; the start values are read when the
// sequence first plays, and every rewind puts them back.
void UiPopupNoti::BuildSequence() {
    // Set before the check below, so a toast with missing parts is reported once and not again for
    // each text.
    isStarted = true;
    if (!imgBg || !txtDisplay) {
        engine::Log::Error("UiPopupNoti: the toast has no background or text; it shows without animation");
        return;
    }
    engine::Transform* bg = imgBg->transform();
    // Only the height changes: a background authored at y -200 slides up to 0 and keeps its x and
    // z.
    const engine::Vector3 rest{bg->localPosition().x, 0, bg->localPosition().z};
    animSequence = engine::Tweens::NewSequence();
    animSequence.Append(engine::DOLocalMove(bg, rest, kToastSlideSeconds).SetEase(engine::Ease::OutQuad))
        .Join(engine::DOFade(imgBg.get(), 1, kToastSlideSeconds).SetEase(engine::Ease::OutQuad))
        .Join(engine::DOFade(txtDisplay.get(), 1, kToastSlideSeconds).SetEase(engine::Ease::OutQuad))
        .AppendInterval(kToastStaySeconds)
        .Append(engine::DOFade(imgBg.get(), 0, kToastBgFadeSeconds).SetEase(engine::Ease::Linear))
        .Join(engine::DOFade(txtDisplay.get(), 0, kToastTextFadeSeconds).SetEase(engine::Ease::Linear));
    // Without SetAutoKill(false) the sequence would be discarded at its first completion and later
    // toasts would have nothing to replay.
    animSequence.SetTarget(this).SetAutoKill(false).OnComplete([this] { Show(false, false); });
    animSequence.Rewind();
}

// Also serves a toast that is still on screen: it is closed, rewound and given the new text, so
// the newest message replaces the old one and gets the full running time.
void UiPopupNoti::Init(const std::string& txtToDisplay) {
    if (!isStarted) BuildSequence();
    Show(false, false);
    animSequence.Rewind();
    if (txtDisplay) txtDisplay->text = txtToDisplay;
    Show(true, false);
    animSequence.PlayForward();
}
