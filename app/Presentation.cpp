#include "app/Presentation.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {
// Headless pictures are drawn only for screenshots; half the reference size keeps them quick to view.
constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;
// A stalled window (dragged, debugger) must not make the game jump ahead by seconds.
constexpr double kMaxFrameSeconds = 0.1;

std::chrono::steady_clock::time_point lastFrame;
}  // namespace

bool Presentation::Init(bool headless, int windowWidth, int windowHeight) {
    headless_ = headless;
    if (headless) {
        engine::Renderer::InitOffscreen(windowWidth > 0 ? windowWidth : kHeadlessWidth,
                                        windowHeight > 0 ? windowHeight : kHeadlessHeight);
        engine::Audio::InitRecording();
    } else {
        if (!engine::Renderer::InitWindow(windowWidth, windowHeight)) {
            std::fprintf(stderr, "serolin: no display to open a window on; use --headless\n");
            return false;
        }
        engine::Audio::InitDevice();
    }
    InstallUi();
    lastFrame = std::chrono::steady_clock::now();
    return true;
}

bool Presentation::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        FeedEvent(&event);
    }
    return true;
}

double Presentation::WaitForNextFrame() {
    // The window painter presents (and caps the rate) in the render phase; this only measures.
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - lastFrame).count();
    lastFrame = now;
    if (seconds > kMaxFrameSeconds) seconds = kMaxFrameSeconds;
    if (seconds <= 0) seconds = 1.0 / 60.0;
    return seconds;
}

void Presentation::Shutdown() {
    engine::Audio::Shutdown();
    engine::Renderer::Shutdown();
}
