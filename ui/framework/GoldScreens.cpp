/*
 * Gives the gold screens one way to reach ads, player data, sounds and the rate flag. The game and
 * sound managers are looked up on each call and may be absent: the level then falls back to 1, the
 * wallet to a stand-alone Profile, and sounds are skipped.
 */
#include "ui/framework/GoldScreens.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"

namespace GoldScreens {

namespace {
// The same key as UIGameWin::kShowRateKey, so an offer made by either screen counts for both;
// change them together.
constexpr const char* kShowRateKey = "showRate";
}

RewardAdStatus ShowAdsRewardWithDialogs(std::function<void()> onRewarded, const std::string& placement) {
    return TalmorAdManager::ShowAdsReward(std::move(onRewarded), placement, true);
}

RewardAdStatus ShowAdsRewardDirect(std::function<void()> onRewarded, const std::string& placement,
                                   bool isAutoLog) {
    return AdManager::Instance().ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
}

int DisplayLevel() {
    GameManager* game = GameManager::Instance.get();
    // The cast gives null both for unset level data and for data that is not an ILevelInfo.
    const auto* info = game ? dynamic_cast<const ILevelInfo*>(game->dataLevel.get()) : nullptr;
    return info ? info->GetDisplayLevel() : 1;
}

PlayerDataManager* Store() {
    return PlayerDataManager::Instance.get();
}

Profile& Wallet() {
    // Fetch the wallet anew rather than keeping the reference, since which object it names depends
    // on whether the game has a Profile at that moment.
    if (GameManager* game = GameManager::Instance.get(); game && game->Profile) return *game->Profile;
    static Profile standAlone;  // the wallet keeps nothing of its own: every value is in the store
    return standAlone;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void PlayReward() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

void PlayRewardClick() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(SoundManager::GameSound::RewardClick);
}

bool RateOffered() {
    return engine::Prefs::GetInt(kShowRateKey, 0) != 0;
}

void MarkRateOffered() {
    engine::Prefs::SetInt(kShowRateKey, 1);
}

}  // namespace GoldScreens
