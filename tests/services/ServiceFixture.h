#pragma once
// A headless launch of the analytics and remote-configuration services over recording back ends and an
// in-memory preferences store. Restart() is a new launch that keeps the stored preferences and what the
// back ends hold (the remote-configuration cache, the logs), as a real restart does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/TestSupport.h"
#include "core/player_data/PlayerDataManager.h"
#include "platform/Platform.h"
#include "platform/settings/PlatformSettings.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        platform::PlatformSettings::UseValues({});
        Launch();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        platform::Platform::Reset();
        platform::PlatformSettings::Reset();
        BrisvelRemoteConfig::ResetLaunchState();
        AnalyticsRevenueAds::ResetLaunchState();
    }

    // The wall clock at the start of each launch unless a test moves it.
    static constexpr int64_t kStartUnix = 1796205600;  // early December 2026

    // The dependency check completes at once, so frame counts and clock readings repeat exactly. Tests of
    // the worker thread ask for it with a latency instead.
    static platform::StandInSettings Deterministic() {
        platform::StandInSettings settings;
        settings.analytics.synchronous = true;
        return settings;
    }
    static platform::StandInSettings Threaded(double latencySeconds) {
        platform::StandInSettings settings;
        settings.analytics.dependencyLatencySeconds = latencySeconds;
        return settings;
    }

    void Launch(platform::StandInSettings settings = Deterministic()) {
        engine::Runtime::Reset();
        engine::Clock::SetNowUnix(nowUnix);
        BrisvelRemoteConfig::ResetLaunchState();
        AnalyticsRevenueAds::ResetLaunchState();
        back = platform::Platform::UseRecording(settings, back);
        // The master scene's player data store, which the start-up's day count reads.
        engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }
    void Restart(platform::StandInSettings settings = Deterministic()) { Launch(settings); }

    static GameService& Service() { return *GameService::Instance(); }

    // Starts the service and steps frames until its dependency check is over and its start-up ran.
    bool StartService() {
        GameService::Instance();
        const bool over = engine::Runtime::StepUntil([] {
            const VerifyFirebase state = Service().firebaseReady();
            return state == VerifyFirebase::Error ||
                   (state == VerifyFirebase::Done && Service().FirebaseInitialized);
        });
        // The service polls the state once a frame: it acts on an error in the frame after the flip.
        engine::Runtime::StepFrames(1);
        return over;
    }
    // Steps until every pending SDK completion (defaults, fetch, activation, instance id) has run.
    static bool Settle() {
        return engine::Runtime::StepUntil(
            [] { return platform::Platform::MainThread().PendingCount() == 0; });
    }
    bool StartAndSettle() { return StartService() && Settle(); }

    void SetRemote(platform::ConfigValues values) { back.remoteConfig->remote = std::move(values); }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& record : back.analytics->Events()) names.push_back(record.name);
        return names;
    }
    std::vector<platform::AnalyticsRecord> EventsNamed(const std::string& name) const {
        return back.analytics->Events(name);
    }

    int64_t nowUnix = kStartUnix;
    platform::RecordingBackends back;
};
