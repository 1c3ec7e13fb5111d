/*
 * Turns a tap on a chooser cell into equipping, a video, a payment in stars or a notice. Tap
 * settles owned items first, then goes by the unlock kind; the granting itself is left to the
 * offer's callbacks.
 */
#include "lobby/profile/ProfileUnlock.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "lobby/level_reward/LevelRewards.h"
#include "lobby/top_bar/UiTop.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"

namespace ProfileUnlock {

void Notice(const std::string& text) {
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->uiController) controller->uiController->PopupText(text);
}

void RefreshTopBarAvatar() {
    GameManager* controller = GameManager::Instance.get();
    UiController* ui = controller ? controller->uiController.get() : nullptr;
    if (ui && ui->UiTop) ui->UiTop->RefreshAvatar();
}

namespace {
bool PayWithStars(const Offer& offer) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return false;
    // A negative price is refused when the table loads; this guards a table built in code.
    const int price = std::max(0, offer.numberOfStar);
    if (data->GetStar() < price) {
        Notice(kNotEnoughStars);
        return false;
    }
    // The stars are taken before the reward is given, and the spend is recorded before the total
    // is read for the report.
    data->AddStar(-price, true);
    data->SetTotalStampSpend(price);
    Analytics::LogEventSpendStamp(price, kSpendPosition, data->GetTotalStampSpend());
    if (offer.onRewardVideo) offer.onRewardVideo();
    return true;
}
}  // namespace

bool Tap(const Offer& offer) {
    // Ownership goes before the kind, so an owned item can't be paid for twice; tapping the
    // equipped one changes nothing.
    if (offer.isOwned) {
        if (!offer.isEquipped && offer.equip) offer.equip();
        return true;
    }
    switch (offer.typeUnlock) {
        case TypeAvatarUnlock::VIDEO: {
            // Copied because the video's callback may run after the offer is gone; TapCell's offer
            // is a local.
            auto onRewardVideo = offer.onRewardVideo;
            auto afterVideo = offer.afterVideo;
            TalmorAdManager::ShowAdsReward(
                [onRewardVideo, afterVideo] {
                    if (onRewardVideo) onRewardVideo();
                    if (afterVideo) afterVideo();
                },
                kVideoPlacement, true);
            // Says only that the tap was handled, not that the video paid.
            return true;
        }
        case TypeAvatarUnlock::GIFT:
            Notice(LevelRewards::ToUpper(offer.unlockConditionText));
            return true;
        case TypeAvatarUnlock::STAR:
            return PayWithStars(offer);
        case TypeAvatarUnlock::BUNDLE:
        case TypeAvatarUnlock::FREE:
            Notice(kUpcomingPatch);
            return true;
    }
    return true;
}

}  // namespace ProfileUnlock
