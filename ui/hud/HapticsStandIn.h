#pragma once
// Stand-in for the platform's haptics call (a short vibration), which the platform layer does not offer
// yet: each request is recorded with its length. Callers switch to the platform call once it exists.
#include <vector>

#include "engine/core/Runtime.h"

struct HapticsStandIn {
    static inline std::vector<int> vibrations;  // milliseconds, in order
    static void Vibrate(int milliseconds) { vibrations.push_back(milliseconds); }
};

// Back to a fresh process's state when the tests reset everything.
inline const engine::ResetHook kHapticsStandInReset{engine::ResetStage::Game, "haptics",
                                                    [] { HapticsStandIn::vibrations.clear(); }};
