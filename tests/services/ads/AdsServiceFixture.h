#pragma once
// A launch with the analytics service ready (by-name events switched on), the simulated ad SDKs on
// settings the test picks, a fresh ad policy, and the ad facade started on demand. Launch again with
// other remote values or ad settings; the preferences stay, as across a real restart.
#include <algorithm>
#include <string>
#include <vector>

#include "core/helpers/Helper.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ServiceFixture.h"
#include "services/ads/AdManager.h"
#include "services/ads/GameFlowLink.h"
#include "services/ads/MaxMediationController.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/popups/PopupDialogCanvas.h"

class AdsServiceTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        LaunchAds();
    }
    void TearDown() override {
        ResetAds();
        engine::Input::Reset();
        ServiceTest::TearDown();
    }

    // Loads answer in the next frame and the SDK starts at once, so a test steps few frames.
    static platform::AdsStandInSettings Quick() {
        platform::AdsStandInSettings settings;
        settings.ads.initLatencySeconds = 0;
        settings.ads.defaults.latencySeconds = 0;
        return settings;
    }

    // A unit's behaviour in the settings, starting from the settings' defaults.
    static platform::AdUnitStandIn& Unit(platform::AdsStandInSettings& settings, const std::string& name) {
        return settings.ads.units.try_emplace(name, settings.ads.defaults).first->second;
    }

    void LaunchAds(platform::ConfigValues remote = {}, platform::AdsStandInSettings ads = Quick()) {
        ResetAds();
        back.remoteConfig->cache = {};  // a fetch within the cache's expiry would keep the last launch's values
        Restart();
        ResetAds();
        platform::UseAdsStandInSettings(std::move(ads));
        remote.emplace("config_off_fire_old_by_name_event", "false");
        SetRemote(std::move(remote));
        ASSERT_TRUE(StartAndSettle());
        ClearReports();
    }
    static void ResetAds() {
        platform::MediationSdk::Reset();
        platform::ConsentSdk::Reset();
        platform::Network::Reset();
        platform::ResetAdsStandInSettings();
        TalmorAdManager::ResetLaunchState();
        GameFlowLink::Reset();
        Helper::IsPausePermission = false;
        engine::Time::timeScale = 1;
    }
    void ClearReports() {
        back.analytics->records.clear();
        back.attribution->records.clear();
    }

    static AdManager& Facade() { return AdManager::Instance(); }
    static MaxMediationController& BackEnd() {
        return *static_cast<MaxMediationController*>(dynamic_cast<MaxMediationController*>(Facade().Mediation()));
    }
    // The facade started and every full-screen unit ready.
    void StartAds() {
        TalmorAdManager::Init();
        ASSERT_NE(Facade().Mediation(), nullptr);
        ASSERT_TRUE(engine::Runtime::StepUntil(
            [] {
                auto& m = BackEnd();
                return m.IsLoadInterstitial() && m.IsLoadRewardedAd() &&
                       platform::MediationSdk::IsAdReady(platform::AdFormat::AppOpen, m.appOpenAdUnitId);
            },
            600));
        engine::Runtime::StepFrames(3);  // the banner's first impression
        ClearReports();
    }
    static bool StepUntilAdOnScreen() {
        return engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600);
    }
    // Closes the ad on screen and lets its callbacks arrive.
    static void CloseAd() {
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        engine::Runtime::StepFrames(2);
    }
    static const std::vector<platform::ShowRequest>& Shows() { return platform::MediationSdk::ShowRequests(); }

    int CountEvents(const std::string& name) const { return static_cast<int>(EventsNamed(name).size()); }
    static void SetClock(double monotonic) { engine::Clock::SetMonotonic(monotonic); }
};
