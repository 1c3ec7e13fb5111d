/*
 * Holds at most one app-open ad and moves it through load, show and replacement. A load drops the
 * held ad and takes a new number; its answer is stored only while that number is still the latest.
 * A show request presents the held ad, or starts a load and shows nothing this time. From then on
 * the ad's own events drive the state: opening sets isShowingAd, and closing clears it and loads
 * the next ad.
 */
#include "services/ads/AppOpenAdManager.h"

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "services/analytics/AnalyticsRevenueAds.h"

namespace collab = platform::collab;

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager manager;
    return manager;
}

void AppOpenAdManager::ResetLaunchState() {
    AppOpenAdManager& manager = Instance();
    // The assignment below only releases the pointer, so the ad has to be destroyed explicitly
    // first.
    manager.DropAd();
    const uint64_t lastToken = manager.loadToken_;  // a load still on its way must not match a new one
    manager = AppOpenAdManager();
    manager.loadToken_ = lastToken;
}

void AppOpenAdManager::LoadAd() {
    LoadAd(kAppOpenUnit);
}

void AppOpenAdManager::LoadAd(const std::string& id) {
    recordedCalls.push_back("LoadAd:" + id);
    DropAd();
    engine::Log::Info("Loading the app open ad.");
    const uint64_t token = ++loadToken_;
    collab::AppOpenAd::Load(
        id, collab::AdRequest{},
        [this, token](std::shared_ptr<collab::AppOpenAd> ad, std::optional<collab::LoadAdError> error) {
            // The error is tested before the ad is touched. A failed load is not repeated here:
            // appOpenAd stays empty, so the next ShowAdIfAvailable asks again.
            if (error) {
                engine::Log::Warn("app open ad failed to load: {} {}", error->code, error->message);
                return;
            }
            // With two quick loads numbered 1 and 2, the answer to 1 finds loadToken_ at 2 and its
            // ad is destroyed, whichever answer comes first.
            if (token != loadToken_) {  // a newer load is under way
                ad->Destroy();
                return;
            }
            appOpenAd = std::move(ad);
        });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    recordedCalls.push_back("ShowAdIfAvailable");
    if (isShowingAd) return;
    if (!IsAdAvailable()) {
        numberRequest = 0;
        LoadAd();
        return;
    }
    isFirtShow = true;
    // The handlers go on before Show, so that an event raised while showing already finds them.
    RegisterCallbacks(*appOpenAd);
    appOpenAd->Show();
}

void AppOpenAdManager::RegisterCallbacks(collab::AppOpenAd& ad) {
    // The manager lives as long as the program: the handlers may keep `this`.
    ad.OnAdFullScreenContentClosed.AddListener([this] { OnAdClosed(); });
    ad.OnAdFullScreenContentFailed.AddListener(
        [this](const collab::AdError& error) { OnAdFailedToPresent(error); });
    ad.OnAdFullScreenContentOpened.AddListener([this] { isShowingAd = true; });
    ad.OnAdImpressionRecorded.AddListener([] { engine::Log::Info("app open ad impression recorded"); });
    // The network pays in micro-units.
    ad.OnAdPaid.AddListener([](const collab::AdValue& value) {
        // A valueMicros of 2,500,000 is reported as 2.5.
        AnalyticsRevenueAds::SendRevAOA(static_cast<double>(value.valueMicros) / 1e6);
    });
}

void AppOpenAdManager::OnAdClosed() {
    DropAd();
    isShowingAd = false;
    numberRequest = 0;
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresent(const collab::AdError& error) {
    engine::Log::Warn("app open ad failed to present: {} {}", error.code, error.message);
    DropAd();
    numberRequest = 0;
    LoadAd();
}

void AppOpenAdManager::DropAd() {
    if (appOpenAd && !appOpenAd->IsDestroyed()) appOpenAd->Destroy();
    appOpenAd = nullptr;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kAppOpenAdReset{engine::ResetStage::Game, "app open ad",
                                        [] { AppOpenAdManager::ResetLaunchState(); }};
}  // namespace
