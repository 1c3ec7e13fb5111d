/*
 * Pays out the gold of a finished level, either plain or multiplied by the bar, and then closes
 * itself. Init prepares a visit and clears granted_, which both payments test and set, so
 * whichever comes first shuts out the other. Update keeps the bonus preview in step with the
 * moving bar. The display level decides whether the multiplier costs a video and whether
 * collecting plainly is offered.
 */
#include "ui/framework/UiWin.h"

#include <fmt/format.h>

#include "core/player_data/Profile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "ui/UiBuild.h"
#include "ui/popups/PopupRateGame.h"

void UiWin::Start() {
    if (bound_) return;
    bound_ = true;
    UiBuild::OnClick(btnCollectGold, this, &UiWin::OnClickBtnNoThank);
    UiBuild::OnClick(btnX3Coin, this, &UiWin::OnClickBtnX3Coin);
}

int UiWin::Level() const {
    return displayLevel ? displayLevel() : GoldScreens::DisplayLevel();
}

void UiWin::Init(int gold) {
    granted_ = false;
    if (objFx) objFx->SetActive(false);
    // Goes before the label below, which reads Gold; a subclass may override how Gold is worked
    // out.
    CalculateGold(gold);
    if (txtCoin) txtCoin->text = fmt::format("COLLECT {}", Gold);
    if (btnX3Coin) btnX3Coin->gameObject()->SetActive(true);
    if (btnCollectGold) btnCollectGold->SetInteractable(false);

    const int level = Level();
    // Level 2 gets no offer, level 3 does. It is marked as soon as it is scheduled, so another
    // Init within the delay cannot schedule a second one.
    if (!GoldScreens::RateOffered() && level > 2) {
        StartRoutine(OpenRateAfterDelay());
        GoldScreens::MarkRateOffered();
    }
    engine::Ref<engine::GameObject> fx = objFx;
    Invoke(kFxDelay, [fx] {
        if (fx) fx->SetActive(true);
    });

    isShowAd = level > 1;
    if (btnX3Coin) {
        engine::Transform* offer = btnX3Coin->transform();
        // Level 1 shows child 1 and hides child 0; from level 2 on it is the reverse. The counts
        // let a button without these children pass.
        if (offer->childCount() > 0) offer->GetChild(0)->gameObject()->SetActive(level > 1);
        if (offer->childCount() > 1) offer->GetChild(1)->gameObject()->SetActive(level < 2);
    }
    // On the first level only the free multiplier is offered.
    if (btnCollectGold) btnCollectGold->gameObject()->SetActive(level > 1);
}

engine::Routine UiWin::OpenRateAfterDelay() {
    auto wait = engine::WaitForSeconds(kRateDelay);
    co_await wait;
    if (PopupRateGame* popup = PopupRateGame::Instance()) popup->Show();
}

void UiWin::Update() {
    if (!forceBar) return;
    // With 40 gold and the handle over a 3 this reads "+120".
    const std::string bonus = fmt::format("+{}", forceBar->GetValue() * Gold);
    if (txtCoinBonus) txtCoinBonus->text = bonus;
    if (txtCoinBonusFree) txtCoinBonusFree->text = bonus;
}

void UiWin::OnClickBtnNoThank() {
    if (granted_ || !isShow) return;
    // Set before the gold is added, so another click during the close delay pays nothing.
    granted_ = true;
    GoldScreens::PlayRewardClick();
    if (btnCollectGold) btnCollectGold->SetInteractable(false);
    GoldScreens::Wallet().AddGold(Gold, "end_game");
    engine::Ref<UiWin> self(this);
    Invoke(kCloseDelay, [self] {
        if (self) self->OnBackPressed();
    });
}

void UiWin::OnClickBtnX3Coin() {
    if (granted_) return;
    // isShowAd is false on level 1, so the grant comes straight from the click.
    if (!isShowAd) return GrantMultiplied();
    engine::Ref<UiWin> self(this);
    auto onRewarded = [self] {
        if (self) self->GrantMultiplied();
    };
    if (showAdsReward)
        showAdsReward(onRewarded, kPlacement);
    else
        GoldScreens::ShowAdsRewardWithDialogs(onRewarded, kPlacement);
}

// The multiplier is read now: the bar kept moving during the video.
void UiWin::GrantMultiplied() {
    // Tested again because time passes between click and reward: collect may have paid meanwhile,
    // or the screen may have closed.
    if (!isShow || granted_) return;
    granted_ = true;
    if (btnX3Coin) btnX3Coin->gameObject()->SetActive(false);
    if (btnCollectGold) btnCollectGold->SetInteractable(false);
    if (forceBar) forceBar->StopRunning();
    // Without a bar the gold is paid once, unmultiplied.
    const int multiplier = forceBar ? forceBar->GetValue() : 1;
    GoldScreens::Wallet().AddGold(Gold * multiplier, "video_reward_end_game");
    GoldScreens::PlayReward();
    engine::Ref<UiWin> self(this);
    Invoke(kCloseDelay, [self] {
        if (self) self->OnBackPressed();
    });
}
