#pragma once
// Frame time. Written by the frame loop only, except timeScale (the game sets it) and targetFrameRate.
#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0;          // scaled; 0 while timeScale is 0
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;      // held while the app is suspended
    static inline float timeScale = 1;
    static inline int64_t frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline int targetFrameRate = 60;
    static inline bool inFixedStep = false;
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = 0;
        timeScale = 1;
        frameCount = 0;
        fixedDeltaTime = 0.02f;
        targetFrameRate = 60;
        inFixedStep = false;
    }
};

}  // namespace engine
