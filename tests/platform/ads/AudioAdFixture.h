/*
 * Resets the SDK, the runtime and the UI, installs the test's settings, and writes a placement's
 * callbacks to a journal as they are raised. SetUp runs Start with the quick settings; a test with
 * other settings calls Start again before it starts the SDK. ReadyIcon goes the whole way to an
 * icon ad that can be shown and then empties the journal, so a test using it sees only what it
 * causes itself.
 */
#pragma once
// A fresh headless engine with the audio-ad SDK on settings the test chooses, and a journal of the
// callbacks a placement raises, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "platform/Platform.h"
#include "platform/ads/AudioAdSdk.h"
#include "platform/ads/AudioAdStandInSettings.h"

class AudioAdTest : public ::testing::Test {
public:
    // Public because parameter lists outside the class name it. Its groups of 8-4-4-4-12 hex
    // digits are the form a start accepts.
    static constexpr const char* kKey = "0b6e2f4a-93d1-4c8e-b7a5-1f2d3c4e5a6b";
    static constexpr const char* kIcon = "icon-test";

protected:
    void SetUp() override { Start(Quick()); }
    void TearDown() override {
        platform::AudioAdSdk::Reset();
        engine::Runtime::Reset();
        engine::Renderer::Shutdown();
        engine::UISystem::Reset();
        platform::Platform::Reset();
        platform::ResetAudioAdsStandIn();
    }

    // Start and fills answer in the next frame; an ad plays 10 s.
    static platform::AudioAdsStandIn Quick() {
        platform::AudioAdsStandIn settings;
        settings.initLatencySeconds = 0;
        settings.fillLatencySeconds = 0;
        settings.audioSeconds = 10;
        return settings;
    }

    // Also serves as a restart. The settings go in after the SDK reset and before Initialize is
    // called, and the anchor is made after the runtime reset so that it belongs to the new run.
    void Start(platform::AudioAdsStandIn settings) {
        platform::AudioAdSdk::Reset();
        engine::Runtime::Reset();
        engine::UISystem::Reset();
        engine::Clock::SetNow({2026, 12, 14, 10, 0, 0});
        platform::Platform::UseRecording();
        platform::UseAudioAdsStandIn(std::move(settings));
        journal.clear();
        anchor = engine::GameObject::Create("Anchor")->transform();
    }

    // The SDK started with the test key.
    static void StartSdk() {
        platform::AudioAdSdk::Initialize(kKey);
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return platform::AudioAdSdk::IsInitialized(); }, 60));
    }

    // Records the placement's callbacks into the journal.
    void Record(const std::string& id) {
        // Events throws for an unknown id, so the placement must have been created first.
        auto& events = platform::AudioAdSdk::Events(id);
        events.OnAvailabilityChanged.AddListener(
            [this](bool available) { journal.push_back(available ? "available" : "unavailable"); });
        events.OnShow.AddListener([this] { journal.push_back("show"); });
        events.OnClose.AddListener([this](platform::AudioAdCloseReason reason) {
            journal.push_back(std::string("close ") + platform::AudioAdCloseReasonName(reason));
        });
        events.OnImpression.AddListener([this](const platform::AudioImpressionData& data) {
            journal.push_back("impression " + data.placementType);
            impressions.push_back(data);
        });
        // std::to_string writes a float with six decimals, so an amount of 1 becomes "reward
        // 1.000000".
        events.OnReward.AddListener(
            [this](float amount) { journal.push_back("reward " + std::to_string(amount)); });
    }

    // An icon placement, recorded, with its ad ready and linked to the anchor.
    void ReadyIcon() {
        // The order matters: a placement can be created only once the SDK has started, its events
        // exist only once it is created, and a show throws without a linked anchor.
        StartSdk();
        platform::AudioAdSdk::CreateAudioIconAd(kIcon);
        Record(kIcon);
        ASSERT_TRUE(
            engine::Runtime::StepUntil([] { return platform::AudioAdSdk::IsAdAvailable(kIcon); }, 60));
        platform::AudioAdSdk::LinkToAnchor(kIcon, anchor);
        journal.clear();
    }

    static platform::AudioAdStatus StatusOf(const std::string& id) {
        // Dereferenced unchecked, so ask only about placements that exist.
        return platform::AudioAdSdk::Placement(id)->status;
    }

    std::vector<std::string> journal;
    // Gathers over the whole test; clearing the journal leaves it alone.
    std::vector<platform::AudioImpressionData> impressions;
    // A raw pointer into the engine, replaced by each Start.
    engine::Transform* anchor = nullptr;
};
