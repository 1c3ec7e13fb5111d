#pragma once
// Ad request kinds and the answer to a rewarded-video request. Values are fixed: callers compare them.

// What a rewarded-video request could do.
enum class RewardAdStatus : int {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitialReward = 2,
    NoVideoNoInterstitialReward = 3,
};

// The holder of the show-request kinds.
class AdEnums {
public:
    enum class ShowType : int { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3, INTERSTITIAL_REWARD = 4 };
};
