#pragma once
// The engine and platform state that every test over the real master scene starts from and leaves
// behind. What a fixture adds on top (the event system, ad stand-ins, a screen size, templates, a log
// capture) stays in the fixture, so a reader sees there which services its tests get.
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

namespace test_support {

// An empty runtime, UI and template registry with the input installed, the recording audio back end, an
// empty in-memory store, the seeded random source, the wall clock at `now`, scene loads that take one
// frame, the start-up services' per-launch state cleared, and recording platform back ends whose
// analytics answer at once (so frame counts repeat exactly).
inline platform::RecordingBackends ResetForTest(uint64_t seed, const engine::DateTime& now) {
    engine::Runtime::Reset();
    engine::Templates::Clear();
    engine::UISystem::Reset();
    engine::Input::EnsureInstalled();
    engine::Audio::Shutdown();
    engine::Audio::InitRecording();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Random::Seed(seed);
    engine::Clock::SetNow(now);
    engine::SceneManager::latencyFrames = 1;
    BrisvelRemoteConfig::ResetLaunchState();
    AnalyticsRevenueAds::ResetLaunchState();
    platform::StandInSettings settings;
    settings.analytics.synchronous = true;
    return platform::Platform::UseRecording(settings);
}

// The runtime goes first: components may still reach the audio and platform back ends as they are
// destroyed. The runtime reset also puts the time scale back.
inline void ResetAfterTest() {
    engine::Runtime::Reset();
    engine::UISystem::Reset();
    platform::Platform::Reset();
    engine::Audio::Shutdown();
    BrisvelRemoteConfig::ResetLaunchState();
    AnalyticsRevenueAds::ResetLaunchState();
}

}  // namespace test_support
