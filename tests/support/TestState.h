#pragma once
// The engine and platform state that every test over the real master scene starts from and leaves
// behind. What a fixture adds on top (the event system, ad stand-ins, a screen size, templates, a log
// capture) stays in the fixture, so a reader sees there which services its tests get.
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"

namespace test_support {

// Everything reset as a fresh process finds it (Runtime::ResetAll), then the input installed, the
// recording audio back end, an empty in-memory store, the seeded random source, the wall clock at `now`,
// scene loads that take one frame, and recording platform back ends whose analytics answer at once (so
// frame counts repeat exactly).
inline platform::RecordingBackends ResetForTest(uint64_t seed, const engine::DateTime& now) {
    engine::Runtime::ResetAll();
    engine::Input::EnsureInstalled();
    engine::Audio::InitRecording();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Random::Seed(seed);
    engine::Clock::SetNow(now);
    platform::StandInSettings settings;
    settings.analytics.synchronous = true;
    return platform::Platform::UseRecording(settings);
}

// The runtime goes first (ResetAll's order): components may still reach the audio and platform back
// ends as they are destroyed.
inline void ResetAfterTest() {
    engine::Runtime::ResetAll();
}

}  // namespace test_support
