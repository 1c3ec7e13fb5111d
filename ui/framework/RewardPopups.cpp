/*
 * Opens the two reward popups and settles the track step behind them. Showing PopupShowRewards
 * runs the track's Setup, which stores one more win. PopupRewardEndGame needs Init before it is
 * shown, as its buttons act on the reward stored there. Leaving it by video or by button can move
 * the track on through AdvanceTrack.
 */
#include "ui/framework/RewardPopups.h"

#include <fmt/format.h>

#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/UiBuild.h"

void PopupShowRewards::Show(bool _isShown, bool isShowAni) {
    UICanvas::Show(_isShown, isShowAni);
    // Each call with true counts a win, even if the popup is already open; hiding counts none.
    if (_isShown) SetupRewardEndGame();
}

void PopupRewardEndGame::Start() {
    if (bound_) return;
    bound_ = true;
    UiBuild::OnClick(btnClose, this, &PopupRewardEndGame::OnClickBtnClose);
    UiBuild::OnClick(btnClaim, this, &PopupRewardEndGame::OnClickBtnClose);
    UiBuild::OnClick(btnVideo, this, &PopupRewardEndGame::OnClickBtnVideo);
}

void PopupRewardEndGame::Init(const RewardEndGame& shown, TypeDialogReward type) {
    reward = shown;
    if (objParentRewards) objParentRewards->SetActive(false);
    if (txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
    bool owned = false;
    const std::string icon = RewardTrackView::IconOf(reward, owned);
    if (imgIcon) {
        imgIcon->sprite = icon;
        imgIcon->SetNativeSize();
    }
    if (owned && txtCoinReplace) {
        txtCoinReplace->text = fmt::format("+{}", reward.NumberCoinReplace);
        txtCoinReplace->gameObject()->SetActive(true);
    }
    // The end-game form offers video and close, the other form only claim, which shares the close
    // handler.
    const bool endGame = type == TypeDialogReward::END_GAME;
    if (btnClaim) btnClaim->gameObject()->SetActive(!endGame);
    if (btnVideo) btnVideo->gameObject()->SetActive(endGame);
    if (btnClose) btnClose->gameObject()->SetActive(endGame);
    // Undoes the gold text set above for an owned skin, as the claim form doesn't show it.
    if (!endGame && txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
}

void PopupRewardEndGame::AdvanceTrack() {
    PlayerDataManager* store = GoldScreens::Store();
    if (!store) return;
    store->SetProcessReceiveRewardEndGame(0);
    // The index is stored without a bound; CurrentReward wraps it on the next read.
    store->SetCurrentIndexRewardEndGame(store->GetCurrentIndexRewardEndGame() + 1);
}

void PopupRewardEndGame::OnClickBtnVideo() {
    engine::Ref<PopupRewardEndGame> self(this);
    auto onRewarded = [self] {
        if (!self || !self->IsShow()) return;
        PlayerDataManager* store = GoldScreens::Store();
        if (!store) return;
        const RewardEndGame& r = self->reward;
        // Ownership is read again when the video pays out, not taken from Init, so a skin unlocked
        // in between pays its gold.
        if (store->GetUnlockSkin(r.Type, r.Id)) {
            GoldScreens::Wallet().AddGold(r.NumberCoinReplace, "video_reward_end_game");
        } else {
            store->SetUnlockSkin(r.Type, r.Id);
            store->SetIdEquipSkin(r.Type, r.Id);
        }
        AdvanceTrack();
        // Closes through Show and not the close handler, which could advance the track a second
        // time.
        self->Show(false, true);
    };
    if (showAdsReward)
        showAdsReward(onRewarded, kPlacement);
    else
        GoldScreens::ShowAdsRewardWithDialogs(onRewarded, kPlacement);
}

void PopupRewardEndGame::OnClickBtnClose() {
    // When the setting is false, the index stays and the same reward is offered again.
    if (BrisvelRemoteConfig::GetBoolConfig(kLoseItKey, true)) AdvanceTrack();
    Show(false, true);
}

void PopupRewardEndGame::ActiveReward() {
    if (objParentRewards) objParentRewards->SetActive(true);
    GoldScreens::PlayReward();
}
