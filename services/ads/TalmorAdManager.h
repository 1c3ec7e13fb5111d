#pragma once
// The ad policy: the one entry point through which the game asks for ads. The capping rules, the
// grace period and the rewarded fallback come with the ad layer; until then every request is recorded
// and no ad shows, so the flows around ads can be run and checked without one.
#include <functional>
#include <string>
#include <vector>

#include "services/ads/AdEnums.h"

class TalmorAdManager {
public:
    // Starts the ad facade; called once by the splash when consent is settled.
    static void Init();
    // Starts the capping clocks; called at the end of the splash fade.
    static void InitCappingTime();
    static void ResetCappingTimeAds();

    static void ShowInterstitial(const std::string& placement, bool isForceShow);
    static void ShowInterAdsEndGame(const std::string& placement, bool isForceShow);
    static void ShowInterstitialInGame(const std::string& placement);
    static void ShowInterstitialInGameFruit(const std::string& placement);
    // No video and no interstitial can run yet: the reward is never paid.
    static RewardAdStatus ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                        bool isAutoLog = true);
    static void LoadBannerCollab(bool isForceShow);
    static void ShowBannerMediation();

    struct RecordedCall {
        std::string operation;  // "Init", "ShowInterstitial" ...
        std::string argument;   // the placement, or empty
        bool operator==(const RecordedCall&) const = default;
    };
    static inline std::vector<RecordedCall> recordedCalls;
    static void ClearRecorded() { recordedCalls.clear(); }
    static int CountOf(const std::string& operation);
};
