/*
 * Records vibrations in call order with their monotonic time, and passes the wish to keep the
 * screen awake on to SDL's screen saver switch.
 */
#include "platform/device/DeviceExtras.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/util/Log.h"

namespace platform {

void Haptics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine::Log::Info("haptics: initialised");
}

std::vector<int> Haptics::Lengths() const {
    std::vector<int> lengths;
    lengths.reserve(calls_.size());
    for (const VibrationCall& call : calls_) lengths.push_back(call.milliseconds);
    return lengths;
}

void Haptics::Vibrate(int milliseconds) {
    // A negative length is stored as 0, while the log line keeps the number asked for: Vibrate(-5)
    // records 0 and logs -5.
    calls_.push_back({engine::Clock::Monotonic(), std::max(0, milliseconds)});
    engine::Log::Info("haptics: vibrate {} ms", milliseconds);
}

void ScreenSleep::SetNeverSleep(bool never) {
    neverSleep_ = never;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform
