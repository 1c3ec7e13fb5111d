#include "services/ads/AdManager.h"

#include <algorithm>

AdManager& AdManager::Instance() {
    static AdManager facade;
    return facade;
}

void AdManager::Init() {
    recordedCalls.push_back({"Init", {}});
}

void AdManager::ShowAOA() {
    recordedCalls.push_back({"ShowAOA", {}});
}

void AdManager::ShowAd(const std::string& placement, AdEnums::ShowType type) {
    recordedCalls.push_back({"ShowAd", placement + "," + std::to_string(static_cast<int>(type))});
}

void AdManager::ShowBanner() {
    recordedCalls.push_back({"ShowBanner", {}});
}

void AdManager::HideBanner() {
    recordedCalls.push_back({"HideBanner", {}});
}

int AdManager::CountOf(const std::string& operation) const {
    return static_cast<int>(
        std::count_if(recordedCalls.begin(), recordedCalls.end(),
                      [&](const RecordedCall& call) { return call.operation == operation; }));
}
