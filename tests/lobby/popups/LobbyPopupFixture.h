#pragma once
// The real master scene over the game-flow fixture with the simulated ad SDK started (loads answer at
// once, a rewarded video pays after 5 s on screen), the analytics service running and, unless a test
// says otherwise, a stand-in scene registered for the merge mini-game. Buttons are pressed through the
// input, as a finger does.
#include <string>
#include <vector>

#include "core/game_manager/GameFlowFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ads/AdManager.h"
#include "services/ads/GameFlowLink.h"
#include "services/ads/TalmorAdManager.h"
#include "support/AnalyticsParameters.h"

inline constexpr int kMergeGame = static_cast<int>(LEVEL_NAME::LVL_BRAINROT_MERGE);

class LobbyPopupTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        engine::EventSystem::EnsureInstalled();
        ResetAds();
        platform::AdsStandInSettings ads;
        ads.ads.initLatencySeconds = 0;
        ads.ads.defaults.latencySeconds = 0;
        platform::UseAdsStandInSettings(ads);
    }
    void TearDown() override {
        ResetAds();
        engine::Input::Reset();
        GameFlowTest::TearDown();
    }
    static void ResetAds() {
        platform::MediationSdk::Reset();
        platform::ConsentSdk::Reset();
        platform::Network::Reset();
        platform::ResetAdsStandInSettings();
        TalmorAdManager::ResetLaunchState();
        GameFlowLink::Reset();
    }

    // waitForVideo: until the first rewarded video is ready (a test without fill does not wait).
    void Launch(platform::ConfigValues remote = {}, bool withMergeGame = true, bool waitForVideo = true) {
        if (withMergeGame) RegisterGame(kMergeGame);
        remote.emplace("config_off_fire_old_by_name_event", "false");
        back.remoteConfig->remote = remote;
        StartAnalytics();
        ASSERT_NE(LaunchMaster(), nullptr);
        SoundManager::Instance();
        TalmorAdManager::Init();
        ASSERT_TRUE(!waitForVideo || engine::Runtime::StepUntil(
                                         [] {
                                             auto* mediation = AdManager::Instance().Mediation();
                                             return mediation && mediation->IsLoadRewardedAd();
                                         },
                                         600));
        Frames(10);  // the top bar's set-up slides are over
        back.analytics->records.clear();
        engine::Audio::ClearRecorded();
        TalmorAdManager::ClearRecorded();
    }

    // The rewarded video asked for last: watched until it pays, or closed after 2 s.
    static void WatchVideo(bool toTheEnd) {
        ASSERT_TRUE(
            engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600))
            << "no video came up";
        engine::Runtime::StepSeconds(toTheEnd ? 6 : 2);
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        Frames(2);
    }

    // Presses and releases on the centre of a button: one frame down, one up.
    static void Tap(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is hidden";
        engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    static int Clicks() {
        int count = 0;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip == "sfx_click") ++count;
        return count;
    }
    std::vector<std::string> EventNamesNow() const {
        std::vector<std::string> names;
        for (const auto& record : back.analytics->Events()) names.push_back(record.name);
        return names;
    }
    int EventCount(const std::string& name) const { return static_cast<int>(Events(name).size()); }
    static int RewardRequests(const std::string& placement) {
        int count = 0;
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowAdsReward" && call.argument == placement) ++count;
        return count;
    }
};
