#pragma once
// The facade's one back end: it drives the mediation SDK (platform/ads/MediationSdk) for app-open,
// interstitial, rewarded, banner and MREC ads. Full-screen units are loaded ahead of time and again
// after every show; a failed load is retried after 2, 4, 8, 16, 32 and then 64 s. It pays the pending
// reward of a rewarded video (or of the interstitial standing in for one), restarts the interstitial
// capping clocks after every full-screen ad, reports every paid impression, promotes the player's user
// type by the ads watched, and shows the app-open ad when the app comes back to the foreground.
//
// It lives on the first child of the facade's object (AdManager).
#include <string>

#include "engine/core/GameObject.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/IMediationManager.h"
#include "services/analytics/AnalyticsDeps.h"
#include "services/analytics/ImpressionData.h"

class MaxMediationController : public engine::Behaviour, public IMediationManager {
public:
    // Every format.
    static constexpr TypeAdsMax kAllFormats = static_cast<TypeAdsMax>(1 | 2 | 4 | 8 | 16);
    static bool Uses(TypeAdsMax set, TypeAdsMax format) {
        return (static_cast<int>(set) & static_cast<int>(format)) != 0;
    }
    // Seconds before the n-th consecutive failed load is retried: 2^min(6, n).
    static double RetryDelaySeconds(int attempt);

    bool isBannerLoaded = false;  // the banner has loaded once
    bool isMRecLoaded = false;    // the last MREC load succeeded
    bool isMrecShowing = false;   // the MREC is meant to be on screen
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    TypeAdsMax TypeAdsUse = kAllFormats;
    bool isAdsShowing = false;  // an interstitial or rewarded video was shown and not yet closed
    bool isBackupInter = false;  // the interstitial being shown stands in for a rewarded video
    int numberWatchInter = 0;    // paid impressions of this run
    int numberWatchReward = 0;
    bool isSetBackground = false;  // the banner background has been darkened

    // Build settings (settings.local.json); read when the object wakes.
    std::string sdkKey;
    std::string appOpenAdUnitId, interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId, mrecAdUnitId;
    // The rewarded interstitial is only ever loaded, under this placeholder unit.
    std::string rewardedInterstitialAdUnitId = "rewarded-interstitial-placeholder";

    void Awake() override;

    // ---- IMediationManager ----
    void Init() override;
    bool IsLoadInterstitial() override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsLoadRewardedAd() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd(const std::string& placement) override;
    void HideBanner() override;
    bool ShowBanner() override;
    void SetInterBackup() override;
    bool IsShowingAds() override { return isAdsShowing; }
    void ShowAdIfReady() override;
    void ShowMRecVisibility(bool isActive) override;
    bool IsShowingMrec() override { return isMrecShowing; }
    bool IsBannerLoaded() override { return isBannerLoaded; }

    // The banner's height in the SDK's layout units.
    float GetHeightBannerView();
    // The return to the foreground: the app-open ad, unless an interstitial or rewarded video was up
    // or a permission dialog was.
    void OnApplicationPause(bool paused) override;

    // Where the MREC goes (layout units from the top left) for a safe area in pixels and a density.
    struct MRecPosition {
        float x, y, margin;
    };
    static MRecPosition ComputeMRecPosition(float safeX, float safeY, float safeWidth, float safeHeight,
                                            float density);

private:
    void OnSdkInitialized(const platform::SdkConfiguration& configuration);
    void SetUpAppOpen();
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpBanner();
    void SetUpMRec();
    void RetryLater(engine::RoutineHandle& pending, int attempt, void (MaxMediationController::*load)());
    engine::Routine LoadAt(double monotonicDue, void (MaxMediationController::*load)());

    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    void OnRewardedReceived();
    void OnRewardedDisplayFailed();
    void OnAppOpenHidden();
    void OnFullScreenRevenuePaid(const std::string& unit, const platform::AdInfo& info);
    void OnBannerLoaded();
    ImpressionData Impression(const std::string& unit, const platform::AdInfo& info, std::string format) const;
    void PromoteUserType(const std::string& format);
    static void PayPendingReward();
    static void DropPendingReward();
    static void SendAttributionEvent(const std::string& name, const std::string& key);

    std::string countryCode_;
    bool initStarted_ = false;
    bool sdkReady_ = false;
    bool mrecCallbacksRegistered_ = false;
    engine::RoutineHandle interstitialReload_, rewardedReload_;
};
