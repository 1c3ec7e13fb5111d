#pragma once
// What the framework's gold-and-key screens share: the rewarded-video request they make (replaceable, so
// a screen can be walked without the ad layer), the level record's display level, the wallet and the
// sounds they play.
#include <functional>
#include <string>

#include "services/ads/AdEnums.h"

class PlayerDataManager;
class Profile;

namespace GoldScreens {

// Asks for a rewarded video under a placement; the callback runs once the player earned it.
using RewardRequest =
    std::function<RewardAdStatus(std::function<void()> onRewarded, const std::string& placement)>;

// Through the ad policy, which shows "No Internet!" or "No Video!" itself.
RewardAdStatus ShowAdsRewardWithDialogs(std::function<void()> onRewarded, const std::string& placement);
// Straight to the ad facade: the caller tells the player itself.
RewardAdStatus ShowAdsRewardDirect(std::function<void()> onRewarded, const std::string& placement,
                                   bool isAutoLog);

// The level record's display level; 1 without a game controller or record.
int DisplayLevel();

// The store, null (logged by the wallet) without one.
PlayerDataManager* Store();
// The controller's wallet, or a stand-alone one over the same store.
Profile& Wallet();

void PlayClick();
void PlayReward();
void PlayRewardClick();

// "showRate" is shared by every win screen: the rate offer comes once per install.
bool RateOffered();
void MarkRateOffered();

}  // namespace GoldScreens
