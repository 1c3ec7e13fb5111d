#pragma once
// The ad facade's back end: one mediation SDK driven for every format.
#include <string>

class IMediationManager {
public:
    virtual ~IMediationManager() = default;
    virtual void Init() = 0;
    virtual bool IsLoadInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual bool IsLoadRewardedAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool ShowBanner() = 0;
    // The next interstitial stands in for a rewarded video and pays its reward when closed.
    virtual void SetInterBackup() = 0;
    virtual bool IsShowingAds() = 0;
    // The app-open ad when it is ready; otherwise it is loaded.
    virtual void ShowAdIfReady() = 0;
    virtual void ShowMRecVisibility(bool isActive) = 0;
    virtual bool IsShowingMrec() = 0;
    virtual bool IsBannerLoaded() = 0;
};
