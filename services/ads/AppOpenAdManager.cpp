#include "services/ads/AppOpenAdManager.h"

#include "engine/util/Log.h"

namespace {
// The app-open unit is a build setting; this one names our stand-in network's test unit.
constexpr const char* kAppOpenUnit = "collab-app-open-test";
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager manager;
    return manager;
}

void AppOpenAdManager::LoadAd() {
    LoadAd(kAppOpenUnit);
}

void AppOpenAdManager::LoadAd(const std::string& id) {
    appOpenAd = false;
    engine::Log::Info("Loading the app open ad.");
    recordedCalls.push_back("LoadAd:" + id);
}

void AppOpenAdManager::ShowAdIfAvailable() {
    recordedCalls.push_back("ShowAdIfAvailable");
    if (isShowingAd) return;
    if (!IsAdAvailable()) {
        numberRequest = 0;
        LoadAd();
    }
}
