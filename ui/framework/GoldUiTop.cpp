/*
 * Keeps the gold label in step with the wallet: a coin event from the store starts a count from
 * the number shown to the balance, while the coin icon pops. ShowNumber records each shown number
 * in tmpCoin, which is where the next count begins. Start subscribes and OnDestroy unsubscribes.
 */
#include "ui/framework/GoldUiTop.h"

#include <cmath>

#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UiBuild.h"
#include "ui/framework/GoldScreens.h"

namespace GoldEconomy {

void UiTop::Start() {
    UiBuild::OnClick(btnSetting, this, &UiTop::OnClickBtnSetting);
    if (PlayerDataManager* store = GoldScreens::Store())
        subscription_ =
            store->actionUITop.AddListener(this, [this](TypeItem type) { UpdateUIHaveAnim(type); });
}

void UiTop::OnDestroy() {
    if (tweenCoin.IsActive()) tweenCoin.Kill();
    if (PlayerDataManager* store = GoldScreens::Store(); store && subscription_ >= 0)
        store->actionUITop.RemoveListener(subscription_);
    // Below zero means no subscription, so a repeated call removes nothing.
    subscription_ = -1;
}

void UiTop::ShowNumber(int number) {
    tmpCoin = number;
    if (txtGold) txtGold->text = std::to_string(number);
}

void UiTop::UpdateUiGold(TypeItem /*type*/) {
    ShowNumber(GoldScreens::Wallet().GetGold());
}

// Restarted from the number shown, so a change during a count carries on from there.
void UiTop::UpdateUIHaveAnim(TypeItem type) {
    if (type != TypeItem::Coin) return;
    if (tweenCoin.IsActive()) tweenCoin.Kill();
    const int balance = GoldScreens::Wallet().GetGold();
    engine::Ref<UiTop> self(this);
    tweenCoin = engine::Tweens::To<float>(
                    gameObject(), [self] { return self ? static_cast<float>(self->tmpCoin) : 0.f; },
                    [self](float value) {
                        // Rounds to the nearest coin: 99.6 shows as 100, not 99.
                        if (self) self->ShowNumber(static_cast<int>(std::lround(value)));
                    },
                    static_cast<float>(balance), kCountSeconds)
                    .OnComplete([self] {
                        // Reads the wallet again, since a float cannot hold every integer above
                        // 16,777,216 exactly.
                        if (self) self->ShowNumber(GoldScreens::Wallet().GetGold());
                    });
    if (!transCoin) return;
    // Ends a pop still running, so two never scale the coin together.
    engine::Tweens::Kill(transCoin.get());
    engine::Sequence pop = engine::Tweens::NewSequence();
    // Lets the Kill above find this sequence next time.
    pop.SetTarget(transCoin.get());
    pop.Append(engine::DOScale(transCoin.get(), kPopScale, kPopSeconds));
    pop.Append(engine::DOScale(transCoin.get(), 1.f, kPopBackSeconds));
}

}  // namespace GoldEconomy
