/*
 * Shows the current step of the reward track and counts a win toward it. Setup picks the reward,
 * draws its picture, stores the new win count and starts the fills and the percent count. Calling
 * it is not a plain redraw: each successful call adds a win. The static helpers hold the rules for
 * the index, the wins needed and the picture, and the index and win count live in the player
 * store.
 */
#include "ui/framework/RewardTrackView.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/FrameworkData.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/Log.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/framework/GoldScreens.h"

namespace {

void SetPicture(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->SetNativeSize();
}

void FillOverASecond(engine::Image* image, float fill) {
    if (!image) return;
    // A fill still running from an earlier call would overwrite the reset to 0.
    engine::Tweens::Kill(image);
    image->fillAmount = 0;
    engine::DOFillAmount(image, fill, RewardTrackView::kFillSeconds);
}

}  // namespace

// The result points into data.Datas, so it holds only while that list is unchanged. With 5
// rewards, a stored index of 5 gives the first reward and is saved as 0.
const RewardEndGame* RewardTrackView::CurrentReward(const DataRewardEndGame& data) {
    PlayerDataManager* store = GoldScreens::Store();
    if (data.Datas.empty() || !store) return nullptr;
    int index = store->GetCurrentIndexRewardEndGame();
    if (index < 0 || index >= static_cast<int>(data.Datas.size())) {
        store->SetCurrentIndexRewardEndGame(0);
        index = 0;
    }
    return &data.Datas[static_cast<size_t>(index)];
}

int RewardTrackView::WinsNeeded(const RewardEndGame& reward) {
    if (reward.NumberWin > 0) return reward.NumberWin;
    engine::Log::Error("reward track: a reward needs {} wins; it counts as 1", reward.NumberWin);
    // At least 1, because Setup divides by this number.
    return 1;
}

std::string RewardTrackView::IconOf(const RewardEndGame& reward, bool& owned) {
    PlayerDataManager* store = GoldScreens::Store();
    // Always written, so the caller gets false when there is no store.
    owned = store && store->GetUnlockSkin(reward.Type, reward.Id);
    if (!store) return {};
    if (owned) return store->DataTexture ? store->DataTexture->IconCoin : std::string();
    return store->DataTextureSkin ? store->DataTextureSkin->GetIcon(reward.Type, reward.Id) : std::string();
}

bool RewardTrackView::Setup(engine::Behaviour& owner, bool isPopup) {
    PlayerDataManager* store = GoldScreens::Store();
    const DataRewardEndGame* data =
        dataRewards ? dataRewards : (store ? store->DataRewardEndGame.get() : nullptr);
    if (txtCoinReward) txtCoinReward->gameObject()->SetActive(false);
    // CurrentReward returns null without a store, so past the check below the store can be used
    // untested.
    const RewardEndGame* reward = data ? CurrentReward(*data) : nullptr;
    if (!reward) {
        // Nothing to earn: no block showing a reward that is not there.
        engine::Log::Error("reward track: no rewards to show");
        if (root) root->SetActive(false);
        return false;
    }
    if (root) root->SetActive(true);

    bool owned = false;
    const std::string icon = IconOf(*reward, owned);
    SetPicture(iconReward.get(), icon);
    // The background copy gets the same picture but no fill, so the whole shape shows behind the
    // filling icon.
    SetPicture(iconRewardBg.get(), icon);
    if (owned && txtCoinReward) {
        txtCoinReward->text = fmt::format("+{}", reward->NumberCoinReplace);
        txtCoinReward->gameObject()->SetActive(true);
    }

    const int needed = WinsNeeded(*reward);
    const int progress = store->GetProcessReceiveRewardEndGame() + 1;
    store->SetProcessReceiveRewardEndGame(progress);
    if (progress >= needed) {
        // Only the stored count goes back to 0. The local progress keeps its value, so a completed
        // 3 of 3 still shows as 100%.
        store->SetProcessReceiveRewardEndGame(0);
        // The completed step waits a second and opens nothing: the reward popup is its opener's to show.
        owner.Invoke(kCompletedWaitSeconds, [] {});
    } else if (isPopup && !GoldScreens::RateOffered() &&
               GoldScreens::DisplayLevel() >=
                   BrisvelRemoteConfig::GetIntConfig("config_show_rate_game", 1000)) {
        GoldScreens::MarkRateOffered();
    }

    // With 1 win stored and 3 needed, progress is 2, f is about 0.667 and the percent is cut to
    // 66. The cap holds f at 1 if the count is above the need.
    const float f = std::min(1.f, static_cast<float>(progress) / static_cast<float>(needed));
    FillOverASecond(imgProcessReward.get(), f);
    FillOverASecond(iconReward.get(), f);
    percentReward = static_cast<int>(f * 100);
    if (tweenCoin.IsActive()) tweenCoin.Kill();
    const int target = percentReward;
    // Counts from the number last shown, not from 0: after a finished step this view goes from 100
    // down to the new percent. The callbacks hold a plain pointer to this view, so it has to stay
    // in place while the tween runs.
    tweenCoin = engine::Tweens::To<float>(
                    owner.gameObject(), [this] { return static_cast<float>(tmpPercent); },
                    [this](float value) { ShowPercent(static_cast<int>(value)); }, static_cast<float>(target),
                    kFillSeconds)
                    .OnComplete([this, target] { ShowPercent(target); });
    return true;
}

void RewardTrackView::ShowPercent(int percent) {
    tmpPercent = percent;
    if (txtProcessReward) txtProcessReward->text = fmt::format("{}%", percent);
}
