#pragma once
// The second ad network's app-open ad. Nothing in the running game starts it (the splash's loader for
// it is never called); it comes with the ads issue. Until then it records its requests and never holds
// an ad.
#include <string>
#include <vector>

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();

    bool appOpenAd = false;  // an ad is held
    bool isShowingAd = false;
    int numberRequest = 0;
    bool isFirtShow = false;
    bool IsShowAds = true;

    bool IsAdAvailable() const { return appOpenAd; }
    void LoadAd();
    void LoadAd(const std::string& id);
    void ShowAdIfAvailable();

    std::vector<std::string> recordedCalls;  // "LoadAd:<unit>", "ShowAdIfAvailable"

private:
    AppOpenAdManager() = default;
};
