#include "engine/render/WindowPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/util/Log.h"

namespace engine {

std::unique_ptr<WindowPainter> WindowPainter::Create(int windowWidth, int windowHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("window: cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("serolin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          windowWidth, windowHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error("window: cannot open a {}x{} window: {}", windowWidth, windowHeight, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warn("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("window: cannot make a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<WindowPainter>(new WindowPainter(window, renderer));
}

WindowPainter::WindowPainter(SDL_Window* window, SDL_Renderer* renderer)
    : SdlPainter(renderer, kDefaultWindowWidth, kDefaultWindowHeight), window_(window) {
    BeginWindowFrame();
}

WindowPainter::~WindowPainter() {
    SDL_Renderer* renderer = sdlRenderer();
    ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowPainter::BeginWindowFrame() {
    SDL_Renderer* renderer = sdlRenderer();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    if (outputWidth <= 0 || outputHeight <= 0) return false;
    Screen::SetWindowSize(outputWidth, outputHeight);
    Rect letterbox = Screen::Viewport();
    if (static_cast<int>(letterbox.width) != width() || static_cast<int>(letterbox.height) != height())
        SetSize(static_cast<int>(letterbox.width), static_cast<int>(letterbox.height));
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);  // the bars
    SDL_Rect viewport{static_cast<int>(letterbox.x), static_cast<int>(letterbox.y),
                      static_cast<int>(letterbox.width), static_cast<int>(letterbox.height)};
    SDL_RenderSetViewport(renderer, &viewport);
    BeginFrame();
    return true;
}

void WindowPainter::Present() {
    SDL_RenderPresent(sdlRenderer());
    // Vsync may be off (software renderer) or faster than the target: keep to the frame rate.
    int rate = Time::targetFrameRate > 0 ? std::min(Time::targetFrameRate, 60) : 60;
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t frameTicks = frequency / static_cast<uint64_t>(rate);
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresentTicks_ != 0 && now - lastPresentTicks_ < frameTicks) {
        uint64_t waitMs = (frameTicks - (now - lastPresentTicks_)) * 1000 / frequency;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    lastPresentTicks_ = now;
}

bool WindowPainter::SaveViewportPng(const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::Error("screenshot: {}", SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) Log::Error("screenshot: cannot read the window: {}", SDL_GetError());
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        Log::Error("screenshot: cannot write {}: {}", path, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
