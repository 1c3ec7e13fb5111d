#include "services/ads/TalmorAdManager.h"

#include <algorithm>

#include "services/ads/AdManager.h"

namespace {
void Record(const std::string& operation, const std::string& argument = {}) {
    TalmorAdManager::recordedCalls.push_back({operation, argument});
}
}  // namespace

void TalmorAdManager::Init() {
    Record("Init");
    AdManager::Instance().Init();
}

void TalmorAdManager::InitCappingTime() {
    Record("InitCappingTime");
}

void TalmorAdManager::ResetCappingTimeAds() {
    Record("ResetCappingTimeAds");
}

void TalmorAdManager::ShowInterstitial(const std::string& placement, bool isForceShow) {
    Record("ShowInterstitial", placement + (isForceShow ? ",force" : ""));
}

void TalmorAdManager::ShowInterAdsEndGame(const std::string& placement, bool isForceShow) {
    Record("ShowInterAdsEndGame", placement + (isForceShow ? ",force" : ""));
}

void TalmorAdManager::ShowInterstitialInGame(const std::string& placement) {
    Record("ShowInterstitialInGame", placement);
}

void TalmorAdManager::ShowInterstitialInGameFruit(const std::string& placement) {
    Record("ShowInterstitialInGameFruit", placement);
}

RewardAdStatus TalmorAdManager::ShowAdsReward(std::function<void()> /*onRewarded*/,
                                              const std::string& placement, bool /*isAutoLog*/) {
    Record("ShowAdsReward", placement);
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

void TalmorAdManager::LoadBannerCollab(bool isForceShow) {
    Record("LoadBannerCollab", isForceShow ? "force" : "");
}

void TalmorAdManager::ShowBannerMediation() {
    Record("ShowBannerMediation");
}

int TalmorAdManager::CountOf(const std::string& operation) {
    return static_cast<int>(
        std::count_if(recordedCalls.begin(), recordedCalls.end(),
                      [&](const RecordedCall& call) { return call.operation == operation; }));
}
