/*
 * Runs a visit to the key chests. The popup's Init resets the visit and gives each chest the same
 * prize, so whichever chest meets the prize condition first takes it. Opening a chest pays out,
 * spends a key from the wallet and calls SetLayoutKey, which redraws the key icons and decides
 * whether the video or done button shows. The chests and the popup share NumberWatchVideo and
 * IsOpenPrize, so Init has to run before the chests are used.
 */
#include "ui/framework/PopupChestKey.h"

#include <fmt/format.h>

#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "engine/util/Random.h"
#include "ui/UiBuild.h"
#include "ui/framework/RewardTrackView.h"
#include "ui/popups/PopupDialogCanvas.h"

namespace {
void Say(const std::string& text) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
}
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
}  // namespace

// ---------------- a chest ----------------

void ItemChest::Start() {
    if (bound_) return;
    bound_ = true;
    UiBuild::OnClick(btnChest, this, &ItemChest::OnClickBtnChest);
}

// Keeps the first text found and stops there; with no text among the children, txtAmountCoin stays
// as it was.
void ItemChest::lit() {
    for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        txtAmountCoin = text;
        return;
    }
}

// Closes the chest again: the button comes back and what an earlier opening revealed is hidden.
void ItemChest::Init(PopupChestKey* popup, const RewardEndGame& shown) {
    popupChestKey = popup;
    reward = shown;
    SetActive(btnChest, true);
    if (objRewardCoin) objRewardCoin->SetActive(false);
    if (txtAmountCoin) txtAmountCoin->gameObject()->SetActive(false);
    if (imgIconReward) imgIconReward->gameObject()->SetActive(false);
    if (popup) popup->IsOpenPrize = false;
}

void ItemChest::OnClickBtnChest() {
    PopupChestKey* popup = popupChestKey.get();
    Profile& wallet = GoldScreens::Wallet();
    // The key is checked here but spent at the end, so a refused click changes nothing.
    if (wallet.GetKey() <= 0) {
        Say("Not Enough Key");
        return;
    }
    GoldScreens::PlayReward();
    // With its button hidden, this chest can't be clicked again until Init shows it.
    SetActive(btnChest, false);
    const auto showAmount = [this](int amount) {
        if (!txtAmountCoin) return;
        txtAmountCoin->text = fmt::format("+{}", amount);
        txtAmountCoin->gameObject()->SetActive(true);
    };
    // The prize needs a popup, at least one watched video and IsOpenPrize still false. With 0
    // videos watched, each chest pays gold; after the first video, one chest gives the prize and
    // later ones pay gold again.
    if (!popup || popup->NumberWatchVideo == 0 || popup->IsOpenPrize) {
        const int gold = engine::Random::Range(kGoldMin, kGoldMaxExclusive);
        if (objRewardCoin) objRewardCoin->SetActive(true);
        showAmount(gold);
        wallet.AddGold(gold, PopupChestKey::kSource);
    } else {
        popup->IsOpenPrize = true;
        bool owned = false;
        // Has to come before the unlock below: IconOf reads ownership from the store, so a skin
        // unlocked first would count as owned and show the coin.
        const std::string icon = RewardTrackView::IconOf(reward, owned);
        if (owned) {
            showAmount(reward.NumberCoinReplace);
            wallet.AddGold(reward.NumberCoinReplace, PopupChestKey::kSource);
        } else if (PlayerDataManager* store = GoldScreens::Store()) {
            store->SetUnlockSkin(reward.Type, reward.Id);  // owned, not equipped
        }
        if (imgIconReward) {
            imgIconReward->sprite = icon;
            imgIconReward->SetNativeSize();
            imgIconReward->gameObject()->SetActive(true);
        }
        // The index may run past the last reward here; RewardTrackView::CurrentReward wraps it to
        // 0 when it is next read. The chests keep their own copy of the prize, so this doesn't
        // change them.
        if (PlayerDataManager* store = GoldScreens::Store())
            store->SetCurrentIndexRewardEndGame(store->GetCurrentIndexRewardEndGame() + 1);
    }
    // The key goes before the layout is redrawn, since SetLayoutKey reads the wallet: opening with
    // 1 key left has to show the video button.
    wallet.AddKey(-1, PopupChestKey::kSource);
    if (popup) popup->SetLayoutKey();
}

// ---------------- the popup ----------------

void PopupChestKey::Start() {
    if (bound_) return;
    bound_ = true;
    UiBuild::OnClick(btnClose, this, &PopupChestKey::OnClickBtnClose);
    UiBuild::OnClick(btnVideo, this, &PopupChestKey::OnClickBtnVideo);
    UiBuild::OnClick(btnDone, this, &PopupChestKey::OnClickBtnDone);
}

void PopupChestKey::Init(const RewardEndGame& prize) {
    GoldScreens::PlayReward();
    IsOpenPrize = false;
    SetActive(btnDone, false);
    SetActive(btnVideo, false);
    reward = prize;
    NumberWatchVideo = 0;
    for (auto& key : listObjKeys)
        if (key) key->SetActive(true);
    bool owned = false;
    const std::string icon = RewardTrackView::IconOf(reward, owned);
    if (imgIconReward) {
        imgIconReward->sprite = icon;
        imgIconReward->SetNativeSize();
    }
    for (auto& chest : listChest)
        if (chest) chest->Init(this, reward);
}

// Hides the icons first, then lights one for each key held, up to the icons there are: 2 keys with
// 3 icons light the first two, and 5 keys light all three.
void PopupChestKey::SetLayoutKey() {
    for (auto& key : listObjKeys)
        if (key) key->SetActive(false);
    const int keys = GoldScreens::Wallet().GetKey();
    if (keys <= 0) {
        SetActive(btnVideo, true);
    } else {
        for (int i = 0; i < keys && i < static_cast<int>(listObjKeys.size()); ++i)
            if (listObjKeys[static_cast<size_t>(i)]) listObjKeys[static_cast<size_t>(i)]->SetActive(true);
    }
    // Comes last to override the offer above: after two videos, running out of keys shows done and
    // no further video.
    if (NumberWatchVideo >= kVideosForDone) {
        SetActive(btnDone, true);
        SetActive(btnVideo, false);
    }
}

void PopupChestKey::OnClickBtnVideo() {
    engine::Ref<PopupChestKey> self(this);
    auto onRewarded = [self] {
        // The reward can arrive after the popup is gone or closed; then no keys are added.
        if (!self || !self->IsShow()) return;
        GoldScreens::Wallet().AddKey(kKeysPerVideo, kSource);
        for (auto& key : self->listObjKeys)
            if (key) key->SetActive(true);
        ++self->NumberWatchVideo;
        // The button stays hidden until SetLayoutKey finds the wallet out of keys.
        SetActive(self->btnVideo, false);
    };
    const RewardAdStatus status = showAdsReward
                                      ? showAdsReward(onRewarded, kPlacement)
                                      : GoldScreens::ShowAdsRewardDirect(onRewarded, kPlacement, true);
    if (status == RewardAdStatus::NoVideoNoInterstitialReward)
        Say("No Video!");
    else if (status == RewardAdStatus::NoInternet)
        Say("No Internet!");
}

void PopupChestKey::OnClickBtnClose() {
    Profile& wallet = GoldScreens::Wallet();
    // Adding the negative of the balance brings it to 0: with 2 keys left it adds -2.
    wallet.AddKey(-wallet.GetKey(), kSource);
    Show(false, true);
}

void PopupChestKey::OnClickBtnDone() {
    Show(false, true);
}
