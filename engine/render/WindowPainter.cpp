#include "engine/render/WindowPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "engine/core/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// The name of the CPU rasteriser behind an OpenGL renderer, or empty (a GPU, or not OpenGL).
std::string SoftwareGlRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return {};
    std::string rasteriser = reinterpret_cast<const char*>(text);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (rasteriser.find(cpu) != std::string::npos) return rasteriser;
    return {};
}

// Whether OpenGL might run on a GPU here. On Linux a GPU shows as a render node in /dev/dri; without
// one OpenGL can only run on the CPU, and trying it would load its whole stack (a shader compiler and
// its threads, tens of megabytes) only to put it aside. A renderer the player names in
// SDL_RENDER_DRIVER is left to SDL.
bool MayHaveGpu() {
#if defined(__linux__)
    if (SDL_getenv("SDL_RENDER_DRIVER")) return true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 &&
            ::access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    return false;
#else
    return true;
#endif
}
}  // namespace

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
    const bool gpu = MayHaveGpu();
    SDL_Renderer* renderer =
        gpu ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!gpu) {
        Log::Info("window: no GPU; drawing with SDL's software renderer");
    } else if (!renderer) {
        Log::Warn("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
    } else if (std::string rasteriser = SoftwareGlRasteriser(renderer); !rasteriser.empty()) {
        // OpenGL that is itself drawn by the CPU costs several times what SDL's own software
        // renderer does for our flat shapes and text (and draws a little differently from the
        // headless pictures): use that instead.
        Log::Info("window: OpenGL runs on {}; drawing with SDL's software renderer", rasteriser);
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        // The window's own pixels, shown as they are: else SDL would show them through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    SDL_RendererInfo info;
    keepsPicture_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Every pixel of the window written once now (not shown): the memory behind a large window is
    // then in place before the first frame, which would otherwise stall on it.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    BeginWindowFrame();
}

WindowPainter::~WindowPainter() {
    SDL_Renderer* renderer = sdlRenderer();
    ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowPainter::FollowWindowSize() {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(sdlRenderer(), &outputWidth, &outputHeight);
    if (outputWidth <= 0 || outputHeight <= 0) return false;
    Screen::SetWindowSize(outputWidth, outputHeight);
    Rect letterbox = Screen::Viewport();
    if (static_cast<int>(letterbox.width) != width() || static_cast<int>(letterbox.height) != height())
        SetSize(static_cast<int>(letterbox.width), static_cast<int>(letterbox.height));
    return true;
}

void WindowPainter::FollowVSync() {
    const bool wanted = QualitySettings::vSyncCount > 0;
    if (wanted == vSync_) return;
    vSync_ = wanted;
    // A renderer that cannot switch (the software one never waits) keeps drawing as it did.
    if (SDL_RenderSetVSync(sdlRenderer(), wanted ? 1 : 0) != 0)
        Log::Info("window: the renderer keeps its own vertical sync: {}", SDL_GetError());
}

bool WindowPainter::BeginWindowFrame() {
    if (!FollowWindowSize()) return false;
    SDL_Renderer* renderer = sdlRenderer();
    Rect letterbox = Screen::Viewport();
    SDL_Rect viewport{static_cast<int>(letterbox.x), static_cast<int>(letterbox.y),
                      static_cast<int>(letterbox.width), static_cast<int>(letterbox.height)};
    int windowWidth = Screen::windowWidth(), windowHeight = Screen::windowHeight();
    // Only the bars: the frame's own clear paints the letterbox, and a second full fill costs a
    // software renderer as much as the rest of a still screen.
    SDL_Rect bars[4] = {
        {0, 0, windowWidth, viewport.y},
        {0, viewport.y + viewport.h, windowWidth, windowHeight - viewport.y - viewport.h},
        {0, viewport.y, viewport.x, viewport.h},
        {viewport.x + viewport.w, viewport.y, windowWidth - viewport.x - viewport.w, viewport.h}};
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
    SDL_RenderSetViewport(renderer, &viewport);
    BeginFrame();
    return true;
}

SDL_Surface* WindowPainter::SoftwareTarget() {
    // The software renderer draws straight into the window's surface.
    return keepsPicture_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void WindowPainter::Present() {
    SDL_RenderPresent(sdlRenderer());
}

void WindowPainter::PresentAreas(const std::vector<Rect>& areas) {
    if (!keepsPicture_) {
        Present();
        return;
    }
    SDL_RenderFlush(sdlRenderer());
    Rect letterbox = Screen::Viewport();
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const Rect& area : areas) {
        int x = static_cast<int>(area.x), w = static_cast<int>(area.width), h = static_cast<int>(area.height);
        int top = height() - static_cast<int>(area.y) - h;
        rects.push_back({static_cast<int>(letterbox.x) + x, static_cast<int>(letterbox.y) + top, w, h});
    }
    if (rects.empty()) return;
    // Only those pixels go to the display; the rest of the window shows what it showed.
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(sdlRenderer());
}

void WindowPainter::WaitForNextFrame() {
    FollowVSync();
    using Clock = std::chrono::steady_clock;
    int rate = Time::targetFrameRate > 0 ? std::min(Time::targetFrameRate, 60) : 60;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    auto now = Clock::now();
    if (nextFrame_ == Clock::time_point{} || now > nextFrame_ + kMaxFramesBehind * period) {
        nextFrame_ = now + period;
        return;
    }
    if (now < nextFrame_) std::this_thread::sleep_until(nextFrame_);
    nextFrame_ += period;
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
