/*
 * Runs the lobby, whose buttons lead to the challenge campaign, the mini-game list or a search for
 * a rewarded video. Start binds play, settings and level choice once and decides whether the
 * tutorial hand shows; the first press of play ends the hand for good through a stored key. The
 * gift click puts up the waiting cover and starts a routine, held in gift_, which takes the cover
 * off again once it has an answer or runs out of time.
 */
#include "ui/framework/UiMainLobby.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/Profile.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/popups/PopupDialogCanvas.h"
#include "ui/popups/WaitingCanvas.h"

void UiMainLobby::Start() {
    // A repeated Start must not bind the clicks twice, or one press would run its handler twice.
    if (bound_) return;
    bound_ = true;
    UiBuild::OnClick(btnHide, this, &UiMainLobby::OnClickBtnPlay);
    UiBuild::OnClick(btnSetting, this, &UiMainLobby::OnClickBtnSetting);
    UiBuild::OnClick(btnChooseLevel, this, &UiMainLobby::OnClickBtnChooseLevel);
    if (objTut) objTut->SetActive(engine::Prefs::GetInt(kTutKey, 0) == 0);
    if (btnHide) btnHide->gameObject()->SetActive(true);
}

void UiMainLobby::Show(bool _isShown, bool isShowAni) {
    UICanvas::Show(_isShown, isShowAni);
    if (btnHide) btnHide->gameObject()->SetActive(_isShown);
    if (_isShown) TalmorAdManager::LoadBannerCollab(true);
}

void UiMainLobby::OnClickBtnPlay() {
    if (GameManager* game = GameManager::Instance.get()) {
        // Set before the load begins, so the mode is already in place for whatever the load reads.
        game->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        game->LoadLevelBeginChallenge();
    }
    ShowAniHide();
    if (objTut && objTut->activeSelf()) {
        engine::Prefs::SetInt(kTutKey, 1);
        objTut->SetActive(false);
    }
}

void UiMainLobby::OnClickBtnChooseLevel() {
    if (GameManager* game = GameManager::Instance.get(); game && game->uiController)
        game->uiController->OpenChooseLevel(true);
    TalmorAdManager::ShowInterstitial("inter_choose_level", true);
    ShowAniHide();
}

void UiMainLobby::OnClickBtnGift() {
    if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Show("", nullptr, kGiftCoverTimeout);
    // A second press ends the search still running, so two loops never ask for videos side by
    // side.
    gift_.Stop();
    gift_ = StartRoutine(LookForGiftVideo());
}

// Asks on the first frame and every half second after it, and gives up after two seconds without an
// answer; the first answer ends it.
engine::Routine UiMainLobby::LookForGiftVideo() {
    // This status doubles as "no answer yet": the loop goes on for as long as it stays.
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    // r starts above the retry interval, so the first pass asks at once. With frames of 0.25 s it
    // asks at t = 0.25, 1.0 and 1.75 (r must exceed 0.5, not just reach it) and gives up at t =
    // 2.0.
    float t = 0, r = 1;
    engine::Ref<UiMainLobby> self(this);
    const auto hideCover = [] {
        if (WaitingCanvas* cover = WaitingCanvas::Instance()) cover->Hide();
    };
    const auto say = [](const std::string& text) {
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
    };
    while (true) {
        t += engine::Time::deltaTime;
        r += engine::Time::deltaTime;
        if (r > kGiftRetrySeconds) {
            r = 0;
            auto onRewarded = [self] {
                if (self) self->OnRewardGift();
            };
            status = showAdsReward ? showAdsReward(onRewarded, kGiftPlacement)
                                   : GoldScreens::ShowAdsRewardDirect(onRewarded, kGiftPlacement, false);
        }
        // Tested before the time limit, so an answer in the last frame still counts. Only a
        // missing connection gets a dialog here; other answers just lift the cover.
        if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
            hideCover();
            if (status == RewardAdStatus::NoInternet) {
                say("No Internet!");
                Analytics::LogEventByName("Monetize_reward_no_internet");
                Analytics::LogEventByName("Monetize_interstitial_no_internet");
            }
            co_return;
        }
        if (t >= kGiftGiveUpSeconds) {
            hideCover();
            say("No Video!");
            Analytics::LogEventByName("Monetize_no_reward");
            Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
            co_return;
        }
        auto frame = engine::NextFrame();
        co_await frame;
    }
}

void UiMainLobby::Hack() {
    GoldScreens::Wallet().AddGold(kHackGold, "hack");
}
