#pragma once
// The second ad network's app-open ad. Nothing in the running game starts it: the splash's loader for
// it is never called and nothing asks to show it. A closed or failed ad is replaced by a fresh load;
// a paid impression is reported as app-open revenue.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/CollabBannerSdk.h"

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();
    static constexpr const char* kAppOpenUnit = "collab-app-open";

    std::shared_ptr<platform::collab::AppOpenAd> appOpenAd;  // the loaded ad, or none
    bool isShowingAd = false;
    int numberRequest = 0;
    bool isFirtShow = false;
    bool IsShowAds = true;

    bool IsAdAvailable() const { return appOpenAd != nullptr; }
    void LoadAd();
    void LoadAd(const std::string& id);
    void ShowAdIfAvailable();

    // The requests made of it, in order: "LoadAd:<unit>", "ShowAdIfAvailable".
    std::vector<std::string> recordedCalls;

    // Tests: a new launch (no ad, fresh flags, empty journal).
    static void ResetLaunchState();

private:
    AppOpenAdManager() = default;
    void RegisterCallbacks(platform::collab::AppOpenAd& ad);
    void OnAdClosed();
    void OnAdFailedToPresent(const platform::collab::AdError& error);
    void DropAd();

    uint64_t loadToken_ = 0;  // only the newest load's answer is kept
};
