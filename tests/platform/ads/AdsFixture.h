#pragma once
// A fresh headless engine with the simulated ad, consent and network stand-ins on settings the test
// chooses, and a recorder of what the game would hear (pause and resume notices, SDK callbacks) in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"

// Hears the notices every behaviour gets and counts the frames that updated it.
struct NoticeListener : engine::Behaviour {
    // Not owned, and used without a null check when a pause notice comes, so Start sets it right
    // after adding the component.
    std::vector<std::string>* journal = nullptr;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(platform::AdsStandInSettings{}); }
    void TearDown() override {
        platform::MediationSdk::Reset();
        platform::ConsentSdk::Reset();
        engine::Runtime::Reset();
        engine::Renderer::Shutdown();
        engine::Input::Reset();
        platform::Platform::Reset();
        platform::Network::Reset();
        platform::ResetAdsStandInSettings();
        platform::PlatformPaths::Reset();
    }

    // Everything of the previous run is reset before the new settings go in. Handlers recorded
    // earlier and the old listener pointer belong to that run, so call Record again after this.
    void Start(platform::AdsStandInSettings settings) {
        platform::MediationSdk::Reset();
        platform::ConsentSdk::Reset();
        engine::Runtime::Reset();
        engine::Input::Reset();
        platform::Network::Reset();
        platform::Platform::UseRecording();
        platform::UseAdsStandInSettings(std::move(settings));
        journal.clear();
        listener = engine::GameObject::Create("Listener")->AddComponent<NoticeListener>();
        listener->journal = &journal;
    }

    // The SDK started and its callbacks recorded into the journal.
    void StartSdk() {
        platform::MediationSdk::InitializeSdk();
        // A failed ASSERT leaves only this helper and the calling test runs on. The limit makes a
        // start that never comes a failure instead of an endless loop.
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return platform::MediationSdk::IsInitialized(); }, 600));
    }
    // The prefix tells formats apart: "inter" and an error code of 204 give "inter load failed
    // 204". The handlers hold a pointer to this fixture, which therefore has to outlive them.
    // Recording the same events twice doubles their entries.
    void Record(platform::FullScreenAdEvents& events, const std::string& prefix) {
        using platform::AdInfo;
        events.OnAdLoadedEvent.AddListener(
            [this, prefix](const std::string&, const AdInfo&) { journal.push_back(prefix + " loaded"); });
        events.OnAdLoadFailedEvent.AddListener(
            [this, prefix](const std::string&, const platform::AdError& e) {
                journal.push_back(prefix + " load failed " + std::to_string(e.code));
            });
        events.OnAdDisplayFailedEvent.AddListener(
            [this, prefix](const std::string&, const platform::AdError& e, const AdInfo&) {
                journal.push_back(prefix + " display failed " + std::to_string(e.code));
            });
        events.OnAdDisplayedEvent.AddListener(
            [this, prefix](const std::string&, const AdInfo&) { journal.push_back(prefix + " displayed"); });
        events.OnAdClickedEvent.AddListener(
            [this, prefix](const std::string&, const AdInfo&) { journal.push_back(prefix + " clicked"); });
        events.OnAdHiddenEvent.AddListener(
            [this, prefix](const std::string&, const AdInfo&) { journal.push_back(prefix + " hidden"); });
        events.OnAdRevenuePaidEvent.AddListener([this, prefix](const std::string&, const AdInfo& info) {
            // The only entry that carries the placement, so a test can check which one the revenue
            // was credited to.
            journal.push_back(prefix + " revenue " + info.placement);
        });
        events.OnAdReceivedRewardEvent.AddListener(
            [this, prefix](const std::string&, const platform::AdReward&, const AdInfo&) {
                journal.push_back(prefix + " reward");
            });
    }
    // Loads the unit and steps until it is ready.
    void LoadReady(platform::AdFormat format, const std::string& unit) {
        platform::MediationSdk::LoadAd(format, unit);
        ASSERT_TRUE(
            engine::Runtime::StepUntil([&] { return platform::MediationSdk::IsAdReady(format, unit); }, 600));
    }
    // Returns the outcome instead of asserting, so a test can also expect that no ad comes up.
    static bool StepUntilShowing() {
        return engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 120);
    }
    bool Journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    // Gives the first match only, or -1 when there is none. As -1 is below every real position, a
    // comparison such as "a before b" also holds when a never happened; check Journaled first.
    long IndexOf(const std::string& entry) const {
        auto found = std::find(journal.begin(), journal.end(), entry);
        return found == journal.end() ? -1 : found - journal.begin();
    }

    std::vector<std::string> journal;
    // Belongs to its game object in the engine, not to the fixture, and is replaced by each Start.
    NoticeListener* listener = nullptr;
};
